#include "score/MappedRead.h"

#include <csetjmp>
#include <csignal>
#include <mutex>
#include <sys/mman.h>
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
