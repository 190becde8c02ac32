#pragma once
// Reading a file through a memory mapping, one window at a time, without dying when the file
// shrinks meanwhile.
//
// The pass over a large score text maps it window by window instead of copying it through
// read(): the copy alone took longer than the whole pass otherwise. A mapping has one hazard:
// when another program truncates the file, touching the lost pages raises SIGBUS.
// readGuarded() turns that into an ordinary failure.
#include <cstddef>
#include <cstdint>

namespace zuvex::score {

// A read-only mapping of bytes [offset, offset + size) of an open file.
class MappedWindow {
public:
    MappedWindow() = default;
    ~MappedWindow() { unmap(); }
    MappedWindow(const MappedWindow&) = delete;
    MappedWindow& operator=(const MappedWindow&) = delete;

    // Maps the window (offset a multiple of pageSize()) with its pages set up at once, which
    // costs less than taking them one fault at a time; false where the system will not map this
    // file (a pipe, some special file systems): read it the plain way instead.
    bool map(int fd, std::int64_t offset, std::size_t size);
    void unmap();

    const char* data() const { return data_; }
    std::size_t size() const { return size_; }

    static std::size_t pageSize();

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

// Calls fn(arg) and returns true; returns false instead when fn touched a mapped page that the
// file no longer has. The return then jumps straight out of fn: fn, and whatever it calls while
// it reads mapped memory, must own nothing that needs a destructor or a cleanup. Safe to use
// from several threads.
bool readGuarded(void (*fn)(void*), void* arg);

} // namespace zuvex::score
