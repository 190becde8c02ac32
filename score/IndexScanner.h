#pragma once
// The one pass over a score file that builds its line index: the offset of every line, and the
// text of the few lines that may be game headers. Same line rules as TextFile (CR, CR LF, LF;
// 0x1A ends the text), but it walks whole buffers at once instead of handing out lines: the pass
// over a file of ten million lines must cost little more than counting its line ends.
#include "score/LinePos.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace zuvex::score {

class IndexScanner {
public:
    // Read size where the file is read rather than mapped. Larger than TextFile's buffer: fewer
    // system calls on big files, and still small enough to be scanned from the processor's
    // cache right after the copy.
    static constexpr std::size_t kBufferSize = 128 * 1024;
    // The text is mapped this much at a time where the system allows: no copy at all, and only
    // one window of it in memory at once.
    static constexpr std::size_t kWindowSize = 4 * 1024 * 1024;

    // Called for each line (1-based number, text without its line end) that holds the mark byte.
    using MarkedLine = std::function<void(std::int64_t line, std::string_view text)>;

    // A line holding the mark, with where it lies in the file: the offset of its first byte, and
    // where the line after it starts (or the text ends).
    struct Marked {
        std::int64_t line;
        std::int64_t offset;
        std::int64_t next;
        std::string_view text;
    };
    using MarkedAt = std::function<void(const Marked& marked)>;
    // The text of a block just scanned, at file offset `offset`, up to where the text ends; valid
    // during the call only.
    using Scanned = std::function<void(std::string_view text, std::int64_t offset)>;

    // The vector instructions the pass uses: the widest the processor has, or one kind for the
    // tests of each (one the processor lacks falls back to Portable: 16-byte vectors, which
    // every x86-64 processor has).
    enum class Kernel { Best, Avx2, Portable };
    static bool supports(Kernel kernel);

    // windowSize 0 reads instead of mapping; other sizes are rounded up to whole pages.
    explicit IndexScanner(std::size_t bufferSize = kBufferSize, Kernel kernel = Kernel::Best,
                          std::size_t windowSize = kWindowSize);

    // Reads path from its start to the end of its text, appending the offset of every line to
    // linePos and calling onMarked for every line that contains the byte mark. Throws ScoreError
    // when the file cannot be opened or read (also when it shrinks while being read); linePos
    // then holds the lines read before.
    void scan(const std::filesystem::path& path, LinePos& linePos, char mark,
              const MarkedLine& onMarked);

    // The same pass, reading the file a buffer at a time (never mapping it), that also hands on
    // each buffer's text to onScanned right after the marked lines that end in it went to
    // onMarked: a reader that keeps parts of the text needs no second reading of the file.
    void scan(const std::filesystem::path& path, LinePos& linePos, char mark,
              const MarkedAt& onMarked, const Scanned& onScanned);

    // The same pass over text handed over in pieces as it arrives (a page reads a chosen file
    // so): each piece is scanned at once, with what is needed of earlier pieces kept (the line
    // still open). Pieces after a 0x1A are not read.
    class Feed {
    public:
        Feed(LinePos& linePos, char mark, MarkedLine onMarked, Kernel kernel = Kernel::Best);
        ~Feed();
        Feed(const Feed&) = delete;
        Feed& operator=(const Feed&) = delete;
        // The next len bytes of the text.
        void add(const char* bytes, std::size_t len);
        // The end of the text: the marked line still open ends there.
        void finish();

    private:
        struct State;
        std::unique_ptr<State> state_;
    };

private:
    std::size_t bufferSize_;
    Kernel kernel_;
    std::size_t windowSize_;
};

} // namespace zuvex::score
