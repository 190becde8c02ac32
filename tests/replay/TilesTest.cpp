// Tile codes, the two order tables, sortedHand and calledSide.
#include "replay/Tiles.h"
#include "ReplayFixture.h"

#include <gtest/gtest.h>

namespace zuvex::replay {
namespace {

using test::sj;

TEST(Tiles, OrderTablesListEveryCodeOnceAndAgree) {
    ASSERT_EQ(kCanonicalOrder.size(), 72u);
    ASSERT_EQ(kSuccessorOrder.size(), 72u);
    EXPECT_EQ(kCanonicalOrder.substr(54), sj("東南西北白発中裏立"));
    EXPECT_EQ(kSuccessorOrder.substr(54), sj("南西北東発中白裏立"));
    EXPECT_EQ(kHonours, sj("東南西北白発中"));
    for (std::size_t i = 0; i < 72; i += 2)
        EXPECT_NE(kSuccessorOrder.find(kCanonicalOrder.substr(i, 2)), std::string_view::npos);
}

TEST(Tiles, DoraIndicatorIsTheTileBefore) {
    const struct {
        const char* dora;
        const char* shown;
    } cases[] = {{"3p", "2p"}, {"1m", "9m"}, {"東", "北"}, {"白", "中"},
                 {"南", "東"}, {"発", "白"}, {"5M", ""},   {"x", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(std::string(doraIndicator(sj(c.dora))), sj(c.shown)) << c.dora;
}

TEST(Tiles, ClassifiesCodes) {
    EXPECT_EQ(suitIndex("5m"), 1);
    EXPECT_EQ(suitIndex("9s"), 3);
    EXPECT_EQ(suitIndex("5P"), 5);
    EXPECT_EQ(suitIndex("0m"), 0);
    EXPECT_EQ(suitIndex("5x"), 0);
    EXPECT_EQ(honourIndex(sj("中")), 6);
    EXPECT_EQ(honourIndex(sj("裏")), -1);
    EXPECT_TRUE(isTileCode(sj("北")));
    EXPECT_FALSE(isTileCode("5"));
    EXPECT_FALSE(isTileCode(sj("裏")));
}

TEST(Tiles, HaiSortOrdersHands) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"7p", "7p"},
        {"南1s9m東5p", "9m5p1s東南"},
        {"1m2m3m東1m", "1m1m2m3m東"},
        {"6m5m4m", "4m5m6m"},
        // The upper-case variant stands right before the plain tile of its digit, whatever
        // order they came in.
        {"6m5m4m5M", "4m5M5m6m"},
        {"5M6m4m5m", "4m5M5m6m"},
        {"5m5M", "5M5m"},
        {"5S5s5S", "5S5S5s"},
        {"中発白北西南東9s1s9p1p9m1m", "1m9m1p9p1s9s東南西北白発中"},
        // A trailing odd byte is dropped; a unit that is no tile goes last, in its order.
        {"2m1m3", "1m2m"},
        {"xx1m", "1mxx"},
        // In order but for the last tile (a hand after its discard): the tile goes to its place,
        // after the tiles that rank with it, ahead of them or at the end.
        {"1m3m5m東2m", "1m2m3m5m東"},
        {"2m3m4m1m", "1m2m3m4m"},
        {"1m2m9s5s", "1m2m5s9s"},
        {"1m2mxx5M", "1m2m5Mxx"},
        {"1mxxyyzz", "1mxxyyzz"},
        {"5m5m5M", "5M5m5m"},
        {"1m5M5m9m5M", "1m5M5M5m9m"},
        {"9s1m", "1m9s"},
        // Out of order before the last tile: a whole sort.
        {"3m1m2m", "1m2m3m"},
        // Longer than any hand.
        {"9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s1m",
         "1m9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s9s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sortedHand(sj(c.in)), sj(c.out)) << c.in;
}

TEST(Tiles, MjponCalcGivesTheDirection) {
    EXPECT_EQ(calledSide(1, 4), 1);
    EXPECT_EQ(calledSide(1, 3), 2);
    EXPECT_EQ(calledSide(1, 2), 3);
    EXPECT_EQ(calledSide(3, 3), 0);
    EXPECT_EQ(calledSide(4, 1), 3);
    EXPECT_EQ(calledSide(2, 1), 1);
}

TEST(Tiles, SearchesWholeUnitsOnly) {
    // "m2" occurs in "1m2m" at byte 2, but no tile starts there.
    EXPECT_EQ(handTilePos("1m2m", "m2", false), 0u);
    EXPECT_EQ(handTilePos("1m2m5M", "5m", false), 0u);
    EXPECT_EQ(handTilePos("1m2m5M", "5m", true), 5u);
    EXPECT_EQ(handTilePos("1m2m", "2", false), 0u);
    EXPECT_EQ(meldTilePos("15m05M05m", "5M", false), 5u);
    EXPECT_EQ(meldTilePos("15m05M05m", "5m", true), 2u);
    EXPECT_EQ(meldTilePos("15m05", "05", false), 0u);
}
} // namespace
} // namespace zuvex::replay
