#pragma once
// Reading a file through a memory mapping, one window at a time, without dying when the file
// shrinks meanwhile.
//
// The pass over a large score text maps it window by window instead of copying it through
// read(): the copy alone took longer than the whole pass otherwise. A mapping has one hazard:
// when another program truncates the file, touching the lost pages raises SIGBUS.
// readGuarded() turns that into an ordinary failure.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zuvex::score {

// A read-only mapping of bytes [offset, offset + size) of an open file.
class MappedWindow {
public:
    MappedWindow() = default;
    ~MappedWindow() { unmap(); }
    MappedWindow(const MappedWindow&) = delete;
    MappedWindow& operator=(const MappedWindow&) = delete;

    // Maps the window (offset a multiple of pageSize()); false where the system will not map
    // this file (a pipe, some special file systems): read it the plain way instead.
    bool map(int fd, std::int64_t offset, std::size_t size);
    void unmap();

    const char* data() const { return data_; }
    std::size_t size() const { return size_; }

    static std::size_t pageSize();

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

// The windows of bytes [0, size) of an open file, in order, each mapped on a thread of its own
// while the one before is being read: setting up a window's pages costs about a third of
// scanning it, and the two then run side by side. Windows handed back are unmapped there too.
class MapAhead {
public:
    // window: a multiple of MappedWindow::pageSize().
    MapAhead(int fd, std::int64_t size, std::size_t window);
    ~MapAhead();
    MapAhead(const MapAhead&) = delete;
    MapAhead& operator=(const MapAhead&) = delete;

    // The next window, valid until the next call; nullptr after the last one, or where the
    // system would not map it (the caller then reads the rest).
    const MappedWindow* next();

private:
    std::unique_ptr<MappedWindow> mapNext(); // nullptr at the end or on failure
    void run();

    const int fd_;
    const std::int64_t size_;
    const std::size_t window_;
    std::int64_t at_ = 0; // the next window's offset (the mapping thread's)

    std::mutex lock_;
    std::condition_variable changed_;
    std::unique_ptr<MappedWindow> ready_;              // mapped, not yet handed out
    bool noMore_ = false;                              // nothing follows ready_
    std::vector<std::unique_ptr<MappedWindow>> spent_; // handed back, to be unmapped
    bool stop_ = false;
    std::unique_ptr<MappedWindow> current_; // handed out
    std::thread thread_;                    // not started where threads cannot be had
};

// Calls fn(arg) and returns true; returns false instead when fn touched a mapped page that the
// file no longer has. The return then jumps straight out of fn: fn, and whatever it calls while
// it reads mapped memory, must own nothing that needs a destructor or a cleanup. Safe to use
// from several threads.
bool readGuarded(void (*fn)(void*), void* arg);

} // namespace zuvex::score
