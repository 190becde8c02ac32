#include "score/MappedRead.h"

#include <algorithm>
#include <csetjmp>
#include <csignal>
#include <sys/mman.h>
#include <system_error>
#include <unistd.h>

namespace zuvex::score {

bool MappedWindow::map(int fd, std::int64_t offset, std::size_t size) {
    unmap();
    if (size == 0)
        return false;
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd,
                     static_cast<off_t>(offset));
    if (p == MAP_FAILED)
        return false;
    data_ = static_cast<const char*>(p);
    size_ = size;
    return true;
}

void MappedWindow::unmap() {
    if (data_ != nullptr)
        ::munmap(const_cast<char*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
}

std::size_t MappedWindow::pageSize() {
    static const std::size_t size = [] {
        const long s = ::sysconf(_SC_PAGESIZE);
        return s > 0 ? static_cast<std::size_t>(s) : std::size_t{4096};
    }();
    return size;
}

MapAhead::MapAhead(int fd, std::int64_t size, std::size_t window)
    : fd_(fd), size_(size), window_(window) {
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // No thread to be had: next() maps each window itself.
    }
}

MapAhead::~MapAhead() {
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
}

std::unique_ptr<MappedWindow> MapAhead::mapNext() {
    if (at_ >= size_)
        return nullptr;
    const auto want = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(window_), size_ - at_));
    auto w = std::make_unique<MappedWindow>();
    if (!w->map(fd_, at_, want))
        return nullptr;
    at_ += static_cast<std::int64_t>(want);
    return w;
}

void MapAhead::run() {
    std::vector<std::unique_ptr<MappedWindow>> spent;
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(lock_);
            changed_.wait(hold, [this] { return stop_ || ready_ == nullptr; });
            if (stop_)
                return;
            spent.swap(spent_);
        }
        spent.clear(); // unmapped here, off the reader's way
        auto w = mapNext();
        std::lock_guard<std::mutex> hold(lock_);
        if (w == nullptr) {
            noMore_ = true;
            changed_.notify_all();
            return;
        }
        ready_ = std::move(w);
        changed_.notify_all();
    }
}

const MappedWindow* MapAhead::next() {
    if (!thread_.joinable()) {
        current_ = mapNext();
        return current_.get();
    }
    std::unique_lock<std::mutex> hold(lock_);
    if (current_ != nullptr)
        spent_.push_back(std::move(current_));
    changed_.wait(hold, [this] { return ready_ != nullptr || noMore_; });
    current_ = std::move(ready_);
    changed_.notify_all();
    return current_.get();
}

namespace {

thread_local sigjmp_buf* tRecover = nullptr;

// The handler is in place while any thread reads guarded; the one found before comes back
// after the last.
std::mutex gLock;
int gUsers = 0;
struct sigaction gPrevious {};

void onBusError(int sig, siginfo_t* info, void* context) {
    if (sigjmp_buf* recover = tRecover) {
        tRecover = nullptr;
        siglongjmp(*recover, 1);
    }
    // Not a guarded read: the fault must do what it did before. The previous handler runs
    // directly; with none, the default action comes back and the faulting access, run again on
    // return, raises the signal once more.
    if ((gPrevious.sa_flags & SA_SIGINFO) != 0 && gPrevious.sa_sigaction != nullptr) {
        gPrevious.sa_sigaction(sig, info, context);
        return;
    }
    if (gPrevious.sa_handler != SIG_DFL && gPrevious.sa_handler != SIG_IGN &&
        gPrevious.sa_handler != nullptr) {
        gPrevious.sa_handler(sig);
        return;
    }
    ::signal(SIGBUS, SIG_DFL);
}

void install() {
    std::lock_guard<std::mutex> hold(gLock);
    if (gUsers++ > 0)
        return;
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &gPrevious);
}

void uninstall() {
    std::lock_guard<std::mutex> hold(gLock);
    if (--gUsers == 0)
        ::sigaction(SIGBUS, &gPrevious, nullptr);
}

} // namespace

bool readGuarded(void (*fn)(void*), void* arg) {
    install();
    sigjmp_buf recover;
    bool ok = true;
    // The signal mask is saved and restored with the jump: the handler leaves from inside the
    // signal's delivery.
    if (sigsetjmp(recover, 1) == 0) {
        tRecover = &recover;
        fn(arg);
    } else {
        ok = false;
    }
    tRecover = nullptr;
    uninstall();
    return ok;
}

} // namespace zuvex::score
