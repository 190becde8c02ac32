#include "score/OutputFile.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace zuvex::score {

namespace {

constexpr std::size_t kBufferBytes = 256 * 1024;
constexpr int kMaxLinks = 40; // as the system's own limit on a chain of links

// The temporary files being written, for the signal handler: it may only read plain memory, so
// each name lives in a fixed slot. A slot is free (0), being filled or emptied (1), or names a
// file (2).
struct TempSlot {
    std::atomic<int> state{0};
    char path[PATH_MAX];
};
std::array<TempSlot, 64> tempSlots;
std::array<int, 3> handledSignals = {SIGINT, SIGTERM, SIGHUP};

extern "C" void removeTempsAndDie(int sig) {
    for (auto& slot : tempSlots)
        if (slot.state.load() == 2)
            ::unlink(slot.path);
    ::signal(sig, SIG_DFL);
    ::raise(sig); // delivered once the handler returns: the process ends by its own signal
}

// Installs the handler for the signals that would end the process with their default action;
// a signal the program ignores or handles itself is left to it.
void installHandler() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int sig : handledSignals) {
            struct sigaction old {};
            if (::sigaction(sig, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 ||
                old.sa_handler != SIG_DFL)
                continue;
            struct sigaction sa {};
            sa.sa_handler = removeTempsAndDie;
            sigemptyset(&sa.sa_mask);
            ::sigaction(sig, &sa, nullptr);
        }
    });
}

int claimSlot(const std::string& path) {
    if (path.size() >= PATH_MAX)
        return -1;
    installHandler();
    for (std::size_t i = 0; i < tempSlots.size(); ++i) {
        int expected = 0;
        if (tempSlots[i].state.compare_exchange_strong(expected, 1)) {
            std::memcpy(tempSlots[i].path, path.c_str(), path.size() + 1);
            tempSlots[i].state.store(2);
            return static_cast<int>(i);
        }
    }
    return -1; // more files at once than slots: only the signal cleanup is missed
}

void freeSlot(int slot) {
    if (slot >= 0) {
        tempSlots[static_cast<std::size_t>(slot)].state.store(1);
        tempSlots[static_cast<std::size_t>(slot)].state.store(0);
    }
}

// The file a chain of symbolic links ends at (path itself when it is none). A name that does
// not exist is returned as it is: the file is made there.
bool followLinks(std::filesystem::path& path, int& err) {
    for (int n = 0; n < kMaxLinks; ++n) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::array<char, PATH_MAX> buf{};
        const ssize_t len = ::readlink(path.c_str(), buf.data(), buf.size() - 1);
        if (len < 0) {
            err = errno;
            return false;
        }
        const std::filesystem::path to(std::string(buf.data(), static_cast<std::size_t>(len)));
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    err = ELOOP;
    return false;
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const char* data, std::size_t size, int& err) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            err = n == 0 ? EIO : errno;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Syncs the folder so that the rename itself is on the disk; a folder that cannot be synced
// loses nothing written.
void syncFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

OutputFile::~OutputFile() {
    abandon();
}

void OutputFile::releaseTemp() {
    if (!temp_.empty())
        ::unlink(temp_.c_str());
    freeSlot(slot_);
    slot_ = -1;
    temp_.clear();
}

void OutputFile::abandon() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    releaseTemp();
    buffer_.clear();
}

void OutputFile::fail(int err) {
    if (err_ == 0)
        err_ = err != 0 ? err : EIO;
}

bool OutputFile::open(const std::filesystem::path& path, std::string& error) {
    abandon();
    err_ = 0;
    inPlace_ = false;
    target_ = path;
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        error = std::strerror(EISDIR);
        return false;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        // A device, a FIFO: written where it is, opened by the name given (a link such as
        // /dev/stdout may name no file a path can reach).
        fd_ = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) {
            error = std::strerror(errno);
            return false;
        }
        inPlace_ = true;
        buffer_.reserve(kBufferBytes);
        return true;
    }
    // A file (or a new name) is replaced where the links end.
    int err = 0;
    if (!followLinks(target_, err)) {
        error = std::strerror(err);
        return false;
    }
    std::string pattern = target_.string() + ".part-XXXXXX";
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error = std::strerror(errno);
        return false;
    }
    temp_ = pattern;
    slot_ = claimSlot(pattern);
    if (exists) {
        // As the old file was: its permission bits, and its owner where this process may give it.
        if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
            ::fchown(fd_, st.st_uid, st.st_gid) != 0) {
            // Not allowed (only root may give a file away): the file becomes this user's.
        }
        ::fchmod(fd_, st.st_mode & 07777);
    } else {
        // A mask that takes the owner's own reading and writing is none a user means (emscripten's
        // umask() answers 0777): then the file is the writer's own, 0600, so it can be read back.
        const mode_t mode = newFileMode();
        ::fchmod(fd_, (mode & 0600) == 0600 ? mode : 0600);
    }
    buffer_.reserve(kBufferBytes);
    return true;
}

bool OutputFile::flushBuffer() {
    int err = 0;
    if (err_ == 0 && !buffer_.empty() && !writeAll(fd_, buffer_.data(), buffer_.size(), err))
        fail(err);
    buffer_.clear();
    return err_ == 0;
}

bool OutputFile::write(std::string_view bytes) {
    if (fd_ < 0) {
        fail(EBADF);
        return false;
    }
    if (err_ != 0)
        return false;
    if (buffer_.size() + bytes.size() > kBufferBytes && !flushBuffer())
        return false;
    if (bytes.size() >= kBufferBytes) {
        int err = 0;
        if (!writeAll(fd_, bytes.data(), bytes.size(), err))
            fail(err);
        return err_ == 0;
    }
    buffer_.append(bytes);
    return true;
}

bool OutputFile::commit(std::string& error) {
    if (fd_ < 0) {
        error = "the file was not opened";
        return false;
    }
    flushBuffer();
    // A device or a FIFO cannot always be synced (EINVAL); a file must be.
    if (err_ == 0 && ::fsync(fd_) != 0 && !(inPlace_ && (errno == EINVAL || errno == EROFS)))
        fail(errno);
    if (::close(fd_) != 0)
        fail(errno);
    fd_ = -1;
    if (err_ == 0 && !inPlace_) {
        if (::rename(temp_.c_str(), target_.c_str()) != 0) {
            fail(errno);
        } else {
            temp_.clear();
            freeSlot(slot_);
            slot_ = -1;
            syncFolder(target_);
        }
    }
    if (err_ != 0) {
        error = std::strerror(err_);
        abandon();
        return false;
    }
    return true;
}

bool OutputFile::replace(const std::filesystem::path& path, std::string_view bytes,
                         std::string& error) {
    OutputFile file;
    if (!file.open(path, error))
        return false;
    file.write(bytes);
    return file.commit(error);
}

} // namespace zuvex::score
