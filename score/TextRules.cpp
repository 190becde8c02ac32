#include "score/TextRules.h"

#include "score/ScoreError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zuvex::score {

void failWith(const char* what, int err) {
    throw ScoreError(std::string(what) + ": " + std::strerror(err));
}

int openForReading(const std::filesystem::path& path) {
    int fd;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        failWith("cannot open the file", errno);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        failWith("cannot open the file", EISDIR);
    }
    return fd;
}

} // namespace zuvex::score
