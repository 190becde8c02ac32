#include "score/LinePos.h"

#include <gtest/gtest.h>

using zuvex::score::LinePos;

namespace {

TEST(LinePos, HoldsEveryOffsetAcrossChunks) {
    LinePos pos;
    const std::int64_t n = 3 * 524288 + 123; // several chunks, the last partly used
    for (std::int64_t i = 0; i < n; ++i)
        pos.append(i * 37 + (i % 5));
    ASSERT_EQ(pos.size(), n);
    for (std::int64_t i = 0; i < n; i += 997)
        EXPECT_EQ(pos.at(i), i * 37 + (i % 5));
    EXPECT_EQ(pos.at(n - 1), (n - 1) * 37 + ((n - 1) % 5));
    // Compact: 4 bytes a line and at most one partly used chunk of 2 MiB, never the 8 bytes
    // (or the doubling) of a plain 64-bit table.
    EXPECT_LT(pos.memoryBytes(), static_cast<std::size_t>(n) * 4 + (2u << 20) + 4096);
}

TEST(LinePos, AppenderAgreesWithAppendAcrossChunks) {
    LinePos direct;
    LinePos bulk;
    std::uint64_t x = 88172645463325252u; // xorshift: line starts at random places
    {
        LinePos::Appender appender(bulk);
        for (std::int64_t block = 0; direct.size() < 1200000; block += 64) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            // Mostly a few starts per block, sometimes none or very many.
            std::uint64_t bits = x & (x >> 3) & (x >> 5);
            if (block % 6400 == 0)
                bits = x | 1;
            for (std::uint64_t b = bits; b != 0; b &= b - 1)
                direct.append(block + __builtin_ctzll(b));
            if (block % 1280 == 0) {
                for (std::uint64_t b = bits; b != 0; b &= b - 1)
                    appender.append(block + __builtin_ctzll(b));
            } else {
                appender.appendBits(block, bits);
            }
        }
    }
    ASSERT_EQ(bulk.size(), direct.size());
    for (std::int64_t i = 0; i < direct.size(); i += 7)
        ASSERT_EQ(bulk.at(i), direct.at(i)) << i;
    EXPECT_EQ(bulk.at(bulk.size() - 1), direct.at(direct.size() - 1));
}

TEST(LinePos, OffsetsBeyondFourGibibytesAndHugeLines) {
    LinePos pos;
    const std::int64_t gib = std::int64_t{1} << 30;
    // Lines of gigabytes force early chunks; entries after them must still be found.
    const std::vector<std::int64_t> offsets = {0,       10,           5 * gib,      5 * gib + 1,
                                               9 * gib, 13 * gib + 7, 13 * gib + 9, 40 * gib};
    for (auto o : offsets)
        pos.append(o);
    for (std::size_t i = 0; i < offsets.size(); ++i)
        EXPECT_EQ(pos.at(static_cast<std::int64_t>(i)), offsets[i]) << i;
    // More entries after the early chunks, spanning a full chunk.
    for (std::int64_t i = 0; i < 70000; ++i)
        pos.append(40 * gib + 100 + i);
    EXPECT_EQ(pos.at(static_cast<std::int64_t>(offsets.size())), 40 * gib + 100);
    EXPECT_EQ(pos.at(pos.size() - 1), 40 * gib + 100 + 69999);
    pos.clear();
    EXPECT_TRUE(pos.empty());
}

} // namespace
