/*
 * Wraps a POSIX descriptor held from construction to destruction. Calls to seek and read share the
 * kernel's file position, while readAt hands its own offset to pread, so the two ways of reading
 * can be mixed.
 */
#include "score/ReadOnlyFile.h"

#include "score/TextRules.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zuvex::score {

ReadOnlyFile::ReadOnlyFile(const std::filesystem::path& path) : fd_(openForReading(path)) {
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
}

ReadOnlyFile::~ReadOnlyFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::int64_t ReadOnlyFile::size() const {
    struct stat st {};
    return ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size)
                                                         : 0;
}

void ReadOnlyFile::seek(std::int64_t offset) {
    // Offset 0 makes no lseek call, so a pipe, on which lseek fails, passes here.
    if (offset != 0 && ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)
        failWith("cannot read the file", errno);
}

ssize_t ReadOnlyFile::read(char* buf, std::size_t size, int& err) {
    ssize_t n;
    do
        n = ::read(fd_, buf, size);
    while (n < 0 && errno == EINTR);
    err = n < 0 ? errno : 0;
    return n;
}

void ReadOnlyFile::readAt(char* out, std::size_t size, std::int64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        // A short read is continued: if 60 of 100 bytes wanted at offset 500 arrive, the next call
        // asks for 40 at 560.
        const ssize_t n = ::pread(fd_, out + done, size - done,
                                  static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (n < 0 && errno == EINTR)
            continue;
        // End of file returns 0 without setting errno, so EIO is reported instead.
        if (n <= 0)
            failWith("cannot read the file", n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
}

} // namespace zuvex::score
