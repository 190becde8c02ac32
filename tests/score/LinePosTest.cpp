#include "score/LinePos.h"

#include <gtest/gtest.h>

using zuvex::score::LinePos;

namespace {

TEST(LinePos, HoldsEveryOffsetAcrossChunks) {
    LinePos pos;
    const std::int64_t n = 4 * 65536; // several full chunks
    for (std::int64_t i = 0; i < n; ++i)
        pos.append(i * 37 + (i % 5));
    ASSERT_EQ(pos.size(), n);
    for (std::int64_t i = 0; i < n; i += 997)
        EXPECT_EQ(pos.at(i), i * 37 + (i % 5));
    EXPECT_EQ(pos.at(n - 1), (n - 1) * 37 + ((n - 1) % 5));
    // Compact: well under the 8 bytes of a plain 64-bit table per line.
    EXPECT_LT(pos.memoryBytes(), static_cast<std::size_t>(n) * 5);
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
