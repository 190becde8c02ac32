/*
 * Carries a file through open, write and commit. The first failure stays in errno_, which makes
 * later steps skip their work and lets commit report the original cause. abandon clears up
 * whatever file_ and temp_ still hold, for the destructor, a reopening and a failed commit alike.
 */
#include "export/OutputFile.h"

#include "score/TempBeside.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace zuvex::exporter {

OutputFile::~OutputFile() {
    abandon();
}

void OutputFile::abandon() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temp_, ignored);
        temp_.clear();
    }
}

bool OutputFile::open(const std::filesystem::path& path, std::string& error) {
    abandon();
    path_ = path;
    errno_ = 0;
    const int fd = score::openTempBeside(path, temp_);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        // Closed by hand, since no stream has taken over the descriptor and abandon would not know
        // of it.
        error = std::strerror(errno);
        ::close(fd);
        abandon();
        return false;
    }
    return true;
}

void OutputFile::write(std::string_view text) {
    if (file_ && errno_ == 0 && std::fwrite(text.data(), 1, text.size(), file_) != text.size())
        errno_ = errno ? errno : EIO;
}

bool OutputFile::commit(std::string& error) {
    if (!file_) {
        error = "the file was not opened";
        return false;
    }
    if (errno_ == 0 && std::fflush(file_) != 0)
        errno_ = errno;
    // fflush only hands the bytes to the system; they must reach the disk before the rename
    // exposes them.
    if (errno_ == 0 && ::fsync(::fileno(file_)) != 0)
        errno_ = errno;
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (errno_ == 0 && closed != 0)
        errno_ = errno;
    if (errno_ == 0) {
        std::error_code ec;
        std::filesystem::rename(temp_, path_, ec);
        if (!ec) {
            temp_.clear();
            return true;
        }
        error = ec.message();
    } else {
        error = std::strerror(errno_);
    }
    abandon();
    return false;
}

} // namespace zuvex::exporter
