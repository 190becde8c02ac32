#include "score/TempBeside.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zuvex::score {

int openTempBeside(const std::filesystem::path& target, std::filesystem::path& temp) {
    std::string pattern = target.string() + ".part-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return -1;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    temp = pattern;
    return fd;
}

} // namespace zuvex::score
