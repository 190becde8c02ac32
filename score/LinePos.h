#pragma once
// LinePos: the byte offset of every line of the current score text, entry k-1 for line k.
//
// Offsets are 64-bit, and there is no cap on the number of lines. Storage is compact and never
// reallocates what it already holds: offsets go into fixed chunks of 32-bit distances from a
// 64-bit chunk start, about 4 bytes per line.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zuvex::score {

class LinePos {
public:
    // Appends the offset of the next line. Offsets must not decrease.
    void append(std::int64_t offset);

    // Number of entries (LineCount).
    std::int64_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // Offset of entry index (0-based: the line index + 1). Precondition: 0 <= index < size().
    std::int64_t at(std::int64_t index) const;

    // Bytes of memory held, for the memory figures.
    std::size_t memoryBytes() const;

    void clear();

private:
    struct Chunk {
        std::int64_t firstIndex = 0; // entry index of deltas[0]
        std::int64_t base = 0;       // offset that the deltas count from
        std::unique_ptr<std::uint32_t[]> deltas;
        std::size_t used = 0;
    };
    static constexpr std::size_t kChunkEntries = 65536;

    std::vector<Chunk> chunks_;
    std::int64_t count_ = 0;
};

} // namespace zuvex::score
