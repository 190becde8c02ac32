#pragma once
// While it lives, files this process writes cannot grow beyond a limit: writes past it fail with
// EFBIG (the SIGXFSZ that would stop the process is ignored meanwhile). For tests of write
// failures.
#include <sys/resource.h>

#include <csignal>

namespace zuvex::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : previous_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit small = old_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*previous_)(int);
};

} // namespace zuvex::test
