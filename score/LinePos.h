#pragma once
// LinePos: where every line of the current score text starts, entry k-1 for line k.
//
// Offsets are 64-bit, and there is no cap on the number of lines. Only every stride-th entry's
// offset is kept (entries 0, stride, 2*stride, ...); a reader finds any other line by reading
// forward from the kept entry before it, at most stride-1 short lines. Ten million lines then
// cost about a megabyte instead of 40, and building the index costs little more than counting
// line ends: on a fresh process every page of a large table must first be cleared by the
// system, which took longer than reading the whole text.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zuvex::score {

class LinePos {
public:
    static constexpr std::int64_t kStride = 64;

    // stride >= 1; 1 keeps every offset.
    explicit LinePos(std::int64_t stride = kStride);

    // Appends the offset of the next line. Offsets must increase.
    void append(std::int64_t offset) {
        Appender a(*this);
        a.append(offset);
        a.commit();
    }

    // Appends base + i for every bit i set in bits, in increasing order.
    void appendBits(std::int64_t base, std::uint64_t bits) {
        Appender a(*this);
        a.appendBits(base, bits);
        a.commit();
    }

    // Appends with the state in the appender's own members, which a hot loop keeps in
    // registers; they go back to the table with commit(). No other append may run meanwhile.
    // It needs no destructor, so a read fault may jump out of a loop that holds one (see
    // readGuarded): the table then keeps what was committed before.
    class Appender {
    public:
        explicit Appender(LinePos& pos)
            : pos_(pos), count_(pos.count_), toNext_(pos.toNext_), last_(pos.last_) {}
        Appender(const Appender&) = delete;
        Appender& operator=(const Appender&) = delete;

        void append(std::int64_t offset) {
            if (--toNext_ == 0) {
                pos_.keep(offset);
                toNext_ = pos_.stride_;
            }
            last_ = offset;
            ++count_;
        }

        // One word of line starts at a time, as the index pass finds them. kHardwareCount:
        // the caller runs where the POPCNT instruction exists.
        template <bool kHardwareCount = false>
        void appendBits(std::int64_t base, std::uint64_t bits) {
            if (bits == 0)
                return;
            last_ = base + 63 - __builtin_clzll(bits);
            std::int64_t count = kHardwareCount ? __builtin_popcountll(bits) : bitCount(bits);
            count_ += count;
            // A kept entry falls in this word about once per stride lines.
            if (count >= toNext_) [[unlikely]]
                toNext_ = keepIn(base, bits, count, toNext_);
            else
                toNext_ -= count;
        }

        // appendBits for n words in a row, word k at base + 64 * k: the hot loop of the index
        // pass, a bit count and a test a word.
        template <bool kHardwareCount = false>
        void appendWords(std::int64_t base, const std::uint64_t* words, std::size_t n) {
            std::int64_t toNext = toNext_;
            std::int64_t added = 0;
            for (std::size_t k = 0; k < n; ++k) {
                const std::uint64_t bits = words[k];
                const std::int64_t count =
                    kHardwareCount ? __builtin_popcountll(bits) : bitCount(bits);
                added += count;
                if (count >= toNext) [[unlikely]]
                    toNext = keepIn(base + static_cast<std::int64_t>(64 * k), bits, count, toNext);
                else
                    toNext -= count;
            }
            count_ += added;
            toNext_ = toNext;
            for (std::size_t k = n; k-- > 0;) {
                if (words[k] != 0) {
                    last_ =
                        base + static_cast<std::int64_t>(64 * k) + 63 - __builtin_clzll(words[k]);
                    break;
                }
            }
        }

        // Makes what was appended visible to the table (size(), lastOffset()).
        void commit() {
            pos_.count_ = count_;
            pos_.toNext_ = toNext_;
            pos_.last_ = last_;
        }

        std::int64_t lastOffset() const { return last_; }
        std::int64_t size() const { return count_; }

    private:
        // Keeps the entries that fall among the count starts of bits (the toNext-th first);
        // returns the distance to the next one after the word.
        std::int64_t keepIn(std::int64_t base, std::uint64_t bits, std::int64_t count,
                            std::int64_t toNext) {
            while (count >= toNext) {
                for (std::int64_t k = 1; k < toNext; ++k)
                    bits &= bits - 1;
                pos_.keep(base + __builtin_ctzll(bits));
                bits &= bits - 1;
                count -= toNext;
                toNext = pos_.stride_;
            }
            return toNext - count;
        }

        LinePos& pos_;
        std::int64_t count_;
        std::int64_t toNext_;
        std::int64_t last_;
    };

    // Number of entries (LineCount).
    std::int64_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::int64_t stride() const { return stride_; }

    // Offset of the last entry. Precondition: !empty().
    std::int64_t lastOffset() const { return last_; }

    // Where reading entry index (0 <= index < size()) begins: the offset of the kept entry at or
    // before it; skip tells how many lines to read past from there.
    std::int64_t seekPoint(std::int64_t index, std::int64_t& skip) const {
        skip = index % stride_;
        return kept_[static_cast<std::size_t>(index / stride_)];
    }

    // Bytes of memory held, for the memory figures.
    std::size_t memoryBytes() const { return kept_.capacity() * sizeof(std::int64_t); }

    void clear();

private:
    void keep(std::int64_t offset);

    // Population count without relying on the POPCNT instruction (or a library call).
    static std::int64_t bitCount(std::uint64_t x) {
        x = x - ((x >> 1) & 0x5555555555555555u);
        x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
        return static_cast<std::int64_t>((x * 0x0101010101010101u) >> 56);
    }

    std::int64_t stride_;
    std::vector<std::int64_t> kept_;
    std::int64_t count_ = 0;
    std::int64_t toNext_ = 1; // entries until the next kept one, counting it
    std::int64_t last_ = 0;
};

} // namespace zuvex::score
