/*
 * Checks a table of ascending line offsets that stores one entry in every stride and reaches the
 * others by a count of lines to skip. Entries go in singly through append or 64 at a time through
 * appendBits, and seekPoint then returns the kept offset together with the skip. The tests compare
 * these answers with computed offsets, with a second table filled the other way, and with offsets
 * too large for 32 bits.
 */
#include "score/LinePos.h"

#include <gtest/gtest.h>

using zuvex::score::LinePos;

namespace {

// Kept entry and lines to skip for entry i, as a pair.
std::pair<std::int64_t, std::int64_t> seek(const LinePos& pos, std::int64_t i) {
    // The expected skips written out below are 0 or more, so -1 shows up as a mismatch if
    // seekPoint leaves skip unset.
    std::int64_t skip = -1;
    const std::int64_t at = pos.seekPoint(i, skip);
    return {at, skip};
}

TEST(LinePos, KeepsEveryStrideThEntry) {
    for (const std::int64_t stride : {1, 2, 64, 1000}) {
        LinePos pos(stride);
        const std::int64_t n = 100000 + 7;
        for (std::int64_t i = 0; i < n; ++i)
            pos.append(i * 37 + (i % 5));
        ASSERT_EQ(pos.size(), n);
        EXPECT_EQ(pos.lastOffset(), (n - 1) * 37 + ((n - 1) % 5));
        // 997 is prime and divides none of the strides, so the samples fall at varied distances
        // from a kept entry. With stride 64, entry 997 has kept entry 960 and skip 37.
        for (std::int64_t i = 0; i < n; i += 997) {
            const std::int64_t kept = i - i % stride;
            EXPECT_EQ(seek(pos, i), std::make_pair(kept * 37 + (kept % 5), i % stride))
                << "stride " << stride << " entry " << i;
        }
        // About 8 bytes per kept entry: the whole point of keeping few.
        EXPECT_LE(pos.memoryBytes(), static_cast<std::size_t>(2 * 8 * (n / stride + 1)));
    }
}

// Words of line starts, from a handful to all 64 bits, in bulk and one by one: the same table.
TEST(LinePos, WordsOfStartsAgreeWithSingleAppends) {
    for (const std::int64_t stride : {1, 3, 63, 64, 65}) {
        LinePos direct(stride);
        LinePos bulk(stride);
        std::uint64_t x = 88172645463325252u; // xorshift: line starts at random places
        for (std::int64_t block = 0; direct.size() < 200000; block += 64) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            // A bit survives only where three bits of x are set, which leaves about one in eight.
            std::uint64_t bits = x & (x >> 3) & (x >> 5);
            if (block % 6400 == 0)
                bits = ~std::uint64_t{0};
            else if (block % 640 == 0)
                bits = 0;
            // Clearing the lowest set bit each time yields the starts in ascending order.
            for (std::uint64_t b = bits; b != 0; b &= b - 1)
                direct.append(block + __builtin_ctzll(b));
            bulk.appendBits(block, bits);
            ASSERT_EQ(bulk.size(), direct.size());
            if (!direct.empty()) {
                ASSERT_EQ(bulk.lastOffset(), direct.lastOffset());
            }
        }
        for (std::int64_t i = 0; i < direct.size(); i += 7)
            ASSERT_EQ(seek(bulk, i), seek(direct, i)) << "stride " << stride << " entry " << i;
    }
}

TEST(LinePos, OffsetsBeyondFourGibibytes) {
    LinePos pos(2);
    const std::int64_t gib = std::int64_t{1} << 30;
    const std::vector<std::int64_t> offsets = {0, 10, 5 * gib, 5 * gib + 1, 9 * gib, 40 * gib};
    for (auto o : offsets)
        pos.append(o);
    EXPECT_EQ(seek(pos, 4), std::make_pair(9 * gib, std::int64_t{0}));
    EXPECT_EQ(seek(pos, 5), std::make_pair(9 * gib, std::int64_t{1}));
    // Bits 1 and 3 stand for offsets 1 and 3 past the base, so they become entries 6 and 7.
    pos.appendBits(41 * gib, 0b1010);
    EXPECT_EQ(seek(pos, 6), std::make_pair(41 * gib + 1, std::int64_t{0}));
    EXPECT_EQ(pos.lastOffset(), 41 * gib + 3);
    pos.clear();
    EXPECT_TRUE(pos.empty());
    pos.append(5);
    EXPECT_EQ(seek(pos, 0), std::make_pair(std::int64_t{5}, std::int64_t{0}));
}

} // namespace
