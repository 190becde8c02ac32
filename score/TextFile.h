#pragma once
// A score text opened for reading through one fixed-size buffer, read line by line.
//
// Line rules: a line ends at CR, at CR LF, or at a lone LF; the line end is not part of the line.
// A byte 0x1A (Ctrl-Z) ends the text as if the file ended there. A last line without a line end
// is still a line; a line may be of any length. Offsets are 64-bit byte offsets from the start of
// the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace zuvex::score {

class TextFile {
public:
    static constexpr std::size_t kBufferSize = 8192;

    // A closed file with a read buffer of bufferSize bytes (at least 1).
    explicit TextFile(std::size_t bufferSize = kBufferSize);
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Opens path for reading at offset 0, closing any file opened before. Throws ScoreError
    // when the file cannot be opened (or is a directory).
    void open(const std::filesystem::path& path);
    // Closes the file; harmless when closed. The destructor closes it too.
    void close();
    bool isOpen() const { return fd_ >= 0; }

    // Which file, how big and how new, as the system tells it: what an index compares to tell
    // whether the text it was built from is still there. All zero for a file that cannot be
    // asked.
    struct Stamp {
        std::uint64_t device = 0, inode = 0;
        std::int64_t size = 0, modifiedNs = 0;
        bool regular = false;
    };
    // Of the open file (all zero when none is open).
    Stamp stamp() const;
    // Of the file at path.
    static Stamp stampOf(const std::filesystem::path& path);

    // TextFilePos: the offset of the byte the next read returns (taken before a line is read,
    // that line's offset).
    std::int64_t pos() const { return bufferStart_ + static_cast<std::int64_t>(cur_); }

    // TextFileSeek: the next read starts at offset (>= 0). Throws ScoreError when the system
    // refuses the seek.
    void seek(std::int64_t offset);

    // True when no further line can be read: the end of the file, or a 0x1A byte next. Throws
    // ScoreError on a read error.
    bool atEnd();

    // Reads the next line into line (without its line end). Returns false, with line empty, when
    // the text is at its end. Throws ScoreError on a read error.
    bool readLine(std::string& line);

    // As readLine(std::string&), without a copy where the line lies inside the buffer. The view
    // stays valid until the next call of any member of this file.
    bool readLine(std::string_view& line);

    // Which line of which index the next read returns, as that index noted after reading the
    // line before it (index 0: nobody noted anything). Open, close, seek and every read forget
    // the note, so it is never stale; it spares an index finding consecutive lines again.
    void noteNextLine(std::uint64_t index, std::int64_t line) {
        noteIndex_ = index;
        noteLine_ = line;
    }
    bool nextLineIs(std::uint64_t index, std::int64_t line) const {
        return index != 0 && noteIndex_ == index && noteLine_ == line;
    }

private:
    bool fill(); // false at the end of the file
    std::size_t findLineEnd(std::size_t from) const;

    int fd_ = -1;
    std::unique_ptr<char[]> buf_;
    std::size_t size_;
    std::size_t len_ = 0;          // bytes valid in buf_
    std::size_t cur_ = 0;          // next byte to hand out
    std::int64_t bufferStart_ = 0; // file offset of buf_[0]
    std::string carry_;            // a line that crosses the end of the buffer
    std::uint64_t noteIndex_ = 0;
    std::int64_t noteLine_ = 0;
};

} // namespace zuvex::score
