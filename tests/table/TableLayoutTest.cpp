// The laid-out cells of a hand and the rectangle a hand tile is asked for.
#include "table/TableLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace zuvex::table {
namespace {

TEST(TableLayout, HandTileRectIsTheLaidOutCell) {
    const std::string hand = "1m2m3m4m5m6m7m8m9m1p2p3p4p5p";
    for (int area = 1; area <= 4; ++area)
        for (const auto& tile : handLayout(area, hand, false))
            EXPECT_EQ(handTileRect(area, tile.unit), tile.full) << area << " " << tile.unit;
    EXPECT_EQ(handTileRect(0, 0), Rect{});
    EXPECT_EQ(handTileRect(5, 0), Rect{});
}

} // namespace
} // namespace zuvex::table
