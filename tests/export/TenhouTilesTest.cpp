// Tile codes to the format's numbers, worked out by hand from the format's description.
#include "export/TenhouTiles.h"
#include "support/Cp932.h"

#include <gtest/gtest.h>

namespace zuvex::exporter {
namespace {

TEST(TenhouTiles, EveryKindOfCode) {
    const struct {
        std::string code; // UTF-8
        int number;
    } cases[] = {{"1m", 11},
                 {"9m", 19},
                 {"1p", 21},
                 {"5p", 25},
                 {"9s", 39},
                 // Upper-case fives are the red fives; other upper-case tiles count as plain.
                 {"5M", 51},
                 {"5P", 52},
                 {"5S", 53},
                 {"3M", 13},
                 {"7S", 37},
                 {"東", 41},
                 {"南", 42},
                 {"西", 43},
                 {"北", 44},
                 {"白", 45},
                 {"発", 46},
                 {"中", 47},
                 // No tile: a drawing code, a zero, another letter, a short or long code.
                 {"裏", 0},
                 {"0m", 0},
                 {"5x", 0},
                 {"5", 0},
                 {"5m5m", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(tenhouTile(test::sj(c.code)), c.number) << c.code;
}

} // namespace
} // namespace zuvex::exporter
