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
    void append(std::int64_t offset) {
        if (!chunks_.empty()) {
            Chunk& c = chunks_.back();
            const auto delta = static_cast<std::uint64_t>(offset - c.base);
            if (c.used < kChunkEntries && delta <= 0xFFFFFFFFu) {
                c.deltas[c.used++] = static_cast<std::uint32_t>(delta);
                ++count_;
                return;
            }
        }
        appendToNewChunk(offset);
    }

    // Appends many offsets in a row with little more than a store each: the index pass keeps
    // one of these open while it walks a buffer. Offsets must not decrease; no other append may
    // run while an Appender is alive.
    class Appender {
    public:
        explicit Appender(LinePos& pos) : pos_(pos) { reload(); }
        ~Appender() { commit(); }
        Appender(const Appender&) = delete;
        Appender& operator=(const Appender&) = delete;

        void append(std::int64_t offset) {
            const auto delta = static_cast<std::uint64_t>(offset - base_);
            if (next_ != end_ && delta <= 0xFFFFFFFFu) {
                *next_++ = static_cast<std::uint32_t>(delta);
                return;
            }
            commit();
            pos_.append(offset);
            reload();
        }

        // Appends base + i for every bit i set in bits, in increasing order. Branch-free for
        // the usual handful of bits: line ends come at random, so a loop over them would
        // mispredict about once per line.
        void appendBits(std::int64_t base, std::uint64_t bits) {
            const auto delta = static_cast<std::uint64_t>(base - base_);
            if (end_ - next_ >= 64 && delta <= 0xFFFFFFFFu - 64) {
                const auto d = static_cast<std::uint32_t>(delta);
                const int count = bitCount(bits);
                std::uint32_t* out = next_;
                // Stores past count are overwritten later; the top bit keeps ctz defined.
                for (int k = 0; k < 4; ++k) {
                    out[k] = d + static_cast<std::uint32_t>(
                                     __builtin_ctzll(bits | (std::uint64_t{1} << 63)));
                    bits &= bits - 1;
                }
                for (int k = 4; k < count; ++k) {
                    out[k] = d + static_cast<std::uint32_t>(__builtin_ctzll(bits));
                    bits &= bits - 1;
                }
                next_ += count;
                return;
            }
            for (; bits != 0; bits &= bits - 1)
                append(base + __builtin_ctzll(bits));
        }

        // Direct writes: where offsets from..to can be stored in the current chunk, the next free
        // entry (room entries are free there, first is from's distance in it); else nullptr.
        // Entries written go in as first + (offset - from) and count after wrote().
        std::uint32_t* room(std::int64_t from, std::int64_t to, std::size_t& room,
                            std::uint32_t& first) const {
            if (next_ == nullptr || from < base_ || to - base_ > 0xFFFFFFFF)
                return nullptr;
            room = static_cast<std::size_t>(end_ - next_);
            first = static_cast<std::uint32_t>(from - base_);
            return next_;
        }
        void wrote(std::uint32_t* next) { next_ = next; }

        // Makes the entries appended so far visible to size() and at().
        void commit();

    private:
        // Population count without relying on the POPCNT instruction (or a library call).
        static int bitCount(std::uint64_t x) {
            x = x - ((x >> 1) & 0x5555555555555555u);
            x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
            x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
            return static_cast<int>((x * 0x0101010101010101u) >> 56);
        }

        void reload();

        LinePos& pos_;
        std::uint32_t* begin_ = nullptr;
        std::uint32_t* next_ = nullptr;
        std::uint32_t* end_ = nullptr;
        std::int64_t base_ = 0;
    };

    // Number of entries (LineCount).
    std::int64_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // Offset of entry index (0-based: the line index + 1). Precondition: 0 <= index < size().
    std::int64_t at(std::int64_t index) const;

    // Bytes of memory held, for the memory figures.
    std::size_t memoryBytes() const;

    void clear();

private:
    void appendToNewChunk(std::int64_t offset);

    struct Chunk {
        std::int64_t firstIndex = 0; // entry index of deltas[0]
        std::int64_t base = 0;       // offset that the deltas count from
        struct Free {
            void operator()(std::uint32_t* p) const;
        };
        std::unique_ptr<std::uint32_t[], Free> deltas;
        std::size_t used = 0;
    };
    // 2 MiB of distances per chunk: one huge page where the system offers them, so filling
    // ten million entries takes a few dozen page faults instead of ten thousand.
    static constexpr std::size_t kChunkEntries = 512 * 1024;

    std::vector<Chunk> chunks_;
    std::int64_t count_ = 0;
};

} // namespace zuvex::score
