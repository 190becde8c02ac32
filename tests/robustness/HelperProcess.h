#pragma once
// Runs robust_settings_writer in a process of its own: as another user (so a folder can be
// unwritable even when the tests run as root), with a file-size limit (a full disk), or to be
// killed part way through, with its progress reports read from its stdout.
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zuvex::test {

// The child's side of a fork: the file-size limit (a full disk) and the user, then argv. Only
// async-signal-safe calls: it runs between fork and exec. Exits 126 when the user cannot be taken,
// 127 when argv cannot be run.
[[noreturn]] inline void execLimited(char* const* argv, rlim_t fileSizeLimit, uid_t user) {
    if (fileSizeLimit != 0) {
        ::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of killing
        const rlimit lim{fileSizeLimit, fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    if (user != 0 && (::setgid(user) != 0 || ::setuid(user) != 0))
        ::_exit(126);
    ::execv(argv[0], argv);
    ::_exit(127);
}

class HelperProcess {
public:
    struct Options {
        uid_t user = 0;           // 0: run as we are; otherwise setgid/setuid to this id first
        rlim_t fileSizeLimit = 0; // 0: none; otherwise writes past this many bytes fail
        std::string errorFile;    // where the helper's stderr goes; empty: ours
        bool readOutput = false;  // its stdout goes to a pipe that readUntil reads
    };

    // Starts the helper with args; false when it could not be started.
    bool start(const std::vector<std::string>& args, const Options& options) {
        std::vector<std::string> all{ZUVEX_ROBUST_HELPER};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int pipeFds[2] = {-1, -1};
        if (options.readOutput && ::pipe(pipeFds) != 0)
            return false;
        pid_ = ::fork();
        if (pid_ < 0)
            return false;
        if (pid_ == 0) {
            // Only async-signal-safe calls between fork and exec.
            if (options.readOutput) {
                ::dup2(pipeFds[1], 1);
                ::close(pipeFds[0]);
                ::close(pipeFds[1]);
            }
            if (!options.errorFile.empty()) {
                const int fd =
                    ::open(options.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (fd >= 0)
                    ::dup2(fd, 2);
            }
            execLimited(argv.data(), options.fileSizeLimit, options.user);
        }
        if (options.readOutput) {
            ::close(pipeFds[1]);
            out_ = pipeFds[0];
        }
        return true;
    }

    // Reads the helper's stdout until what it read ends with text (with text empty: until the
    // helper closes its end, exited or killed); returns everything read since the last call.
    std::string readUntil(const std::string& text) {
        std::string got;
        char c;
        while (out_ >= 0 && (text.empty() || !got.ends_with(text))) {
            const ssize_t n = ::read(out_, &c, 1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += c;
        }
        return got;
    }
    // The rest of the helper's stdout, once it has ended.
    std::string readRest() { return readUntil({}); }

    // Waits for the end; the exit status, or 128 + signal.
    int wait() {
        int status = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_)
            return -1;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    void kill(int sig = SIGKILL) {
        if (pid_ > 0)
            ::kill(pid_, sig);
    }

    ~HelperProcess() {
        kill();
        wait();
        if (out_ >= 0)
            ::close(out_);
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

} // namespace zuvex::test
