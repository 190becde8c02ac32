// Where the scene puts the tiles of small hands, front seat 0 unless said: the newest hand tile,
// the discards and their rows' room, a riichi discard lying sideways, the kan units of each open
// kan, the winning tile's frame; and a three-player table seen from another seat. The rectangles
// are the table's own worked values (the same the old trace recorded for its win frame).
#include "table/SceneBuilder.h"
#include "table/StateLines.h"

#include "../replay/ReplayFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zuvex::table {
namespace {

using table::Rect;
using test::handRecord;
using test::kFiller;

std::vector<std::string> hands(const std::string& seat1) {
    return {seat1, kFiller, kFiller, kFiller};
}

// The scene after the first played moves of record.
Scene sceneAfter(const std::vector<std::string>& record, int played, int front = 0,
                 bool sannin = false) {
    replay::HandModel model;
    EXPECT_TRUE(model.start(record, sannin));
    for (int i = 0; i < played; ++i)
        model.play(model.moves()[static_cast<std::size_t>(i)]);
    return buildScene(model.state(), {front, {}, false});
}

std::vector<SceneDiscard> discardsOf(const Scene& scene, int place) {
    std::vector<SceneDiscard> out;
    std::copy_if(scene.discards.begin(), scene.discards.end(), std::back_inserter(out),
                 [place](const SceneDiscard& d) { return d.seat == place; });
    return out;
}

TEST(SceneGeometry, TheDrawnTileTakesTheFourteenthPlaceAndItsDiscardTheFirstCell) {
    const auto record = handRecord(hands(kFiller), {"1G5p 1D5p"});
    Scene s = sceneAfter(record, 1);
    ASSERT_EQ(s.hands[1].size(), 14u);
    EXPECT_EQ(s.hands[1].back().full, (Rect{431, 370, 451, 398}));
    EXPECT_EQ(s.hands[1][12].full, (Rect{411, 370, 431, 398})); // 4p, the 13th place
    s = sceneAfter(record, 2);
    const auto mine = discardsOf(s, 1);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].place.record, (Rect{214, 254, 234, 284}));
    EXPECT_TRUE(mine[0].drawn);
    EXPECT_FALSE(mine[0].claimed);
}

TEST(SceneGeometry, ARiichiDiscardLiesSidewaysAndPushesTheNextOne) {
    const auto record =
        handRecord(hands(kFiller), {"1G5p 1R 1D5p 2G1s 2D1s 1G6p 1D6p 2G1s 2D1s 1G6p 1D6p"});
    const auto mine = discardsOf(sceneAfter(record, 11), 1);
    ASSERT_EQ(mine.size(), 3u);
    EXPECT_EQ(mine[0].place.record.left, 214);
    EXPECT_EQ(mine[0].place.record.right, 242); // 28 along the row
    EXPECT_EQ(mine[1].place.record.left, 242);
    EXPECT_EQ(mine[2].place.record.left, 262); // upright again: 20
}

// The kan unit of an open kan from each side: the units are laid out from the right corner of
// seat 1's strip, the oldest (the last of the text) first; the called tile lies sideways, 28 wide
// and 8 lower.
TEST(SceneGeometry, OpenKanUnitsFromEachSide) {
    const struct {
        const char* name;
        const char* moves;
        int unit; // the meld unit of the tile a win on the kan would take
        Rect rect;
    } cases[] = {
        // from the left: "1白" first, unit 3 (the oldest, upright) at the corner
        {"from the left", "4G白 4D白 1K白", 3, {602, 401, 622, 429}},
        // opposite: unit 1 sideways after two upright units
        {"opposite", "3G白 3D白 1K白", 1, {554, 409, 582, 429}},
        // from the right: the called unit last of the text, at the corner; unit 0 drawn last
        {"from the right", "2G白 2D白 1K白", 0, {534, 401, 554, 429}},
    };
    for (const auto& c : cases) {
        const Scene s = sceneAfter(handRecord(hands("1m2m3m4m5m6m7m8m9m1p白白白"), {c.moves}), 3);
        const auto& melds = s.melds[1];
        const auto unit = std::find_if(melds.begin(), melds.end(),
                                       [&](const auto& p) { return p.unit == c.unit; });
        ASSERT_NE(unit, melds.end()) << c.name;
        EXPECT_EQ(unit->full, c.rect) << c.name;
    }
}

// The frame of the winning tile: the drawn tile of a tsumo, the discard of a ron, the added tile
// of a robbed kan; none for a win with no tile before it or on a discard without a place.
TEST(SceneGeometry, TheWinningTileIsFramed) {
    std::string many;
    for (int k = 0; k < 34; ++k)
        many += "2G5m 2D5m ";
    const struct {
        const char* name;
        std::string seat1;
        std::string moves;
        std::optional<Rect> frame;
    } cases[] = {
        {"tsumo", "1m2m3m4m5m6m7m8m9m1p2p3p東", "1G東 1A", Rect{431, 370, 451, 398}},
        {"ron", kFiller, "2G5m 2D5m 1A", Rect{422, 293, 452, 313}},
        {"robbed kan", "1m2m3m4m5m6m7m8m9m1p2p東東", "4G東 4D東 1N 1d2p 1G東 1K東 2A",
         Rect{534, 401, 554, 429}},
        {"no move before", kFiller, "1A", std::nullopt},
        {"a discard with no place in the rows", kFiller, many + "1A", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto record = handRecord(hands(c.seat1), {c.moves});
        replay::HandModel model;
        ASSERT_TRUE(model.start(record, false)) << c.name;
        const int played = static_cast<int>(model.moves().size()) - 2;
        const Scene s = sceneAfter(record, played);
        EXPECT_TRUE(s.won) << c.name;
        EXPECT_EQ(s.winFrame, c.frame) << c.name;
    }
}

TEST(SceneGeometry, ARowHasRoomForThirtyThreeDiscards) {
    std::string moves;
    for (int k = 0; k < 40; ++k)
        moves += "1G5m 1D5m ";
    const auto record = handRecord(hands(kFiller), {moves});
    EXPECT_EQ(discardsOf(sceneAfter(record, 80), 1).size(), 33u);
    replay::HandModel model;
    ASSERT_TRUE(model.start(record, false));
    for (int i = 0; i < 80; ++i)
        model.play(model.moves()[static_cast<std::size_t>(i)]);
    EXPECT_EQ(stateRecord(model, 0).discardMarks[1], std::string(40, '0'));
    EXPECT_EQ(stateRecord(model, 0).discardCount[1], 33);
}

TEST(SceneGeometry, TokensActOnTheirPlaceAroundTheFront) {
    // Front index 1 in a three-player game: player 1 sits at place 3.
    const std::vector<std::string> h = {"1m1m1m2m2m2m3m3m3m4m4m4m5p", kFiller, kFiller};
    replay::HandModel model;
    ASSERT_TRUE(model.start(handRecord(h, {"1G9s 1d5p 2G9s"}), true));
    for (int i = 0; i < 3; ++i)
        model.play(model.moves()[static_cast<std::size_t>(i)]);
    const StateRecord r = stateRecord(model, 1);
    EXPECT_EQ(r.hand[3], "1m1m1m2m2m2m3m3m3m4m4m4m9s");
    EXPECT_EQ(r.hand[1], kFiller + "9s");
    EXPECT_EQ(r.discardCount[3], 1);
    EXPECT_EQ(r.hand[4], "");
}

} // namespace
} // namespace zuvex::table
