#pragma once
// A file opened for reading by its descriptor, for the index pass: sequential reads, reads at an
// offset that leave the position alone, and the size where there is one. Failures throw
// ScoreError with the system's reason.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sys/types.h>

namespace zuvex::score {

class ReadOnlyFile {
public:
    // Opens path (throws ScoreError when it cannot) and tells the system it is read in order.
    explicit ReadOnlyFile(const std::filesystem::path& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    int get() const { return fd_; }

    // The file's size now; 0 where it has none (a pipe).
    std::int64_t size() const;

    // Moves the read position to offset; throws when the file cannot seek there.
    void seek(std::int64_t offset);

    // Bytes read into buf (0 at the end of the file), or -1 with err set.
    ssize_t read(char* buf, std::size_t size, int& err);

    // Reads exactly size bytes at offset without moving the file position; throws when they
    // cannot be read (also when the file ends before).
    void readAt(char* out, std::size_t size, std::int64_t offset);

private:
    int fd_ = -1;
};

} // namespace zuvex::score
