// Hands and melds in the picture of a position: the four hand areas in their orientations, hidden
// hands, the four meld strips, and the scene's rectangles of the tiles against the pixels.
#include "ScenePosition.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zuvex::render {
namespace {

using table::Rect;
using test::allColour;
using test::checkCopied;
using test::tile;
using test::tiles;

class HandDrawing : public testing::Test {
protected:
    test::ScenePosition p;
};

// Where tile k of a hand area lands (full cell), by the area table.
QRect handTile(int area, int k) {
    switch (area) {
    case 1:
        return {171 + 20 * k, 370, 20, 28};
    case 2:
        return {542, 353 - 20 * (k + 1), 28, 20};
    case 3:
        return {452 - 20 * (k + 1), 38, 20, 28};
    default:
        return {53, 73 + 20 * k, 28, 20};
    }
}

Rect rectOf(const QRect& r) {
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

// 1m 2p 3s 東 5M 9s 中 北 5P 5S 白 発 8m 7p: every row of the grid, 14 tiles.
const char* const kHand14 = "1m2p3s東5M9s中北5P5S白発8m7p";
const TileCell kCells14[] = {{0, 0}, {1, 1}, {2, 2}, {0, 3}, {0, 4}, {8, 2}, {6, 3},
                             {3, 3}, {1, 4}, {2, 4}, {4, 3}, {5, 3}, {7, 0}, {6, 1}};

class HandAreas : public HandDrawing, public testing::WithParamInterface<int> {};

TEST_P(HandAreas, EveryTileFromTheSeatsOrientationInDrawingDirection) {
    const int area = GetParam();
    p.seat(area).concealed = tiles(kHand14);
    const QImage img = p.paint();
    for (int k = 0; k < 14; ++k) {
        const QRect t = handTile(area, k);
        ASSERT_EQ(checkCopied(img, t.x(), t.y(), t.width(), t.height(), area, kCells14[k].column,
                              kCells14[k].row),
                  "")
            << "tile " << k;
    }
    // the scene's rectangle of the newest tile (what a win on it frames): the cell drawn there
    EXPECT_EQ(p.scene().hands[static_cast<std::size_t>(area)].back().full,
              rectOf(handTile(area, 13)));
}

TEST_P(HandAreas, ShorterHandLeavesTheRestGreen) {
    const int area = GetParam();
    p.seat(area).concealed = tiles("1m2p3s東5M9s中北5P5S白発8m");
    const QImage img = p.paint();
    const QRect gone = handTile(area, 13);
    EXPECT_TRUE(allColour(img, gone.x(), gone.y(), gone.width(), gone.height(), kGreen));
    const QRect last = handTile(area, 12);
    EXPECT_EQ(checkCopied(img, last.x(), last.y(), last.width(), last.height(), area, 7, 0), "");
}

// A hidden tile is the 14-pixel half of 立 toward the top of the tile, against the inner edge.
TEST_P(HandAreas, HiddenTilesAreHalvesOfTheHiddenPicture) {
    const int area = GetParam();
    p.table.hideBoxes[static_cast<std::size_t>(area - 1)] = true;
    p.seat(area).concealed = tiles("1m2p3s");
    const QImage img = p.paint();
    for (int k = 0; k < 3; ++k) {
        const QRect t = handTile(area, k);
        QRect shown, green;
        int u0 = 0, v0 = 0;
        switch (area) {
        case 1: // inner edge at the top
            shown = QRect(t.x(), t.y(), 20, 14), green = QRect(t.x(), t.y() + 14, 20, 14);
            break;
        case 2: // inner edge at the left
            shown = QRect(t.x(), t.y(), 14, 20), green = QRect(t.x() + 14, t.y(), 14, 20);
            break;
        case 3: // inner edge at the bottom; the tile's top is the cell's bottom
            shown = QRect(t.x(), t.y() + 14, 20, 14), green = QRect(t.x(), t.y(), 20, 14);
            v0 = 14;
            break;
        default: // inner edge at the right
            shown = QRect(t.x() + 14, t.y(), 14, 20), green = QRect(t.x(), t.y(), 14, 20);
            u0 = 14;
            break;
        }
        ASSERT_EQ(checkCopied(img, shown.x(), shown.y(), shown.width(), shown.height(), area, 8, 3,
                              u0, v0),
                  "")
            << "tile " << k;
        EXPECT_TRUE(allColour(img, green.x(), green.y(), green.width(), green.height(), kGreen));
    }
    const QRect last = handTile(area, 2);
    // hidden or not, the scene keeps the whole cell
    EXPECT_EQ(p.scene().hands[static_cast<std::size_t>(area)].back().full, rectOf(last));
    // unchecked, or at the end of the hand: the faces
    for (const bool ended : {false, true}) {
        p.table.hideBoxes = {};
        if (ended) {
            p.table.hideBoxes[static_cast<std::size_t>(area - 1)] = true;
            p.state.ended = true;
        }
        EXPECT_EQ(
            checkCopied(p.paint(), last.x(), last.y(), last.width(), last.height(), area, 2, 2), "")
            << (ended ? "ended" : "unchecked");
    }
}

INSTANTIATE_TEST_SUITE_P(Areas, HandAreas, testing::Values(1, 2, 3, 4));

TEST_F(HandDrawing, FourteenTilesFillAreaOneExactly) {
    p.seat(1).concealed = tiles(kHand14);
    EXPECT_EQ(checkCopied(p.paint(), 431, 370, 20, 28, 1, 6, 1), "");
    p.seat(1).concealed.clear();
    EXPECT_TRUE(allColour(p.paint(), 171, 370, 280, 28, kGreen));
}

// The meld example: 1東0東0東 in area 5, a pon of 東 called from the seat at the front seat's
// left (display seat 4).
TEST_F(HandDrawing, MeldExampleInAreaFive) {
    using From = replay::MeldTile::From;
    const replay::Tile east = tile("東");
    p.seat(1).melds.push_back({replay::MeldKind::Pon,
                               {{east, From::Called}, {east, From::Hand}, {east, From::Hand}},
                               replay::Seat{3},
                               1});
    ASSERT_EQ(p.scene().meldText[1], test::sj("1東0東0東"));
    const QImage img = p.paint();
    EXPECT_EQ(checkCopied(img, 602, 401, 20, 28, 1, 0, 3), "");
    EXPECT_EQ(checkCopied(img, 582, 401, 20, 28, 1, 0, 3), "");
    EXPECT_EQ(checkCopied(img, 554, 409, 28, 20, 2, 0, 3), "");
    EXPECT_TRUE(allColour(img, 554, 401, 28, 8, kGreen));
    EXPECT_TRUE(allColour(img, 30, 401, 524, 28, kGreen));
    EXPECT_EQ(img.pixel(622, 401), kGreen); // x 622 is the start point, not drawn on
}

struct MeldCase {
    int area;
    // unit 0 is sideways ("2" marker), unit 1 upright; oldest (unit 1) is drawn first
    QRect upright;  // where unit 1 lands
    int uprightO;   // its orientation
    QRect sideways; // where unit 0 lands
    int sidewaysO;
};

void PrintTo(const MeldCase& k, std::ostream* os) {
    *os << "area " << k.area;
}

class MeldAreas : public HandDrawing, public testing::WithParamInterface<MeldCase> {};

TEST_P(MeldAreas, UnitsLineUpFromTheCornerAgainstTheOuterEdge) {
    const MeldCase& k = GetParam();
    // A chi keeps its tiles as called, whatever the table: the meld text 29s01m.
    using From = replay::MeldTile::From;
    p.seat(k.area - 4)
        .melds.push_back(
            {replay::MeldKind::Chi, {{tile("9s"), From::Called}, {tile("1m"), From::Hand}}, {}, 2});
    const auto seat = static_cast<std::size_t>(k.area - 4);
    ASSERT_EQ(p.scene().meldText[seat], "29s01m");
    const QImage img = p.paint();
    const QRect& u = k.upright;
    const QRect& s = k.sideways;
    EXPECT_EQ(checkCopied(img, u.x(), u.y(), u.width(), u.height(), k.uprightO, 0, 0), "");
    EXPECT_EQ(checkCopied(img, s.x(), s.y(), s.width(), s.height(), k.sidewaysO, 8, 2), "");
    // the scene's unit rectangles (what a win on a kan frames): the cells drawn there
    const table::Scene scene = p.scene();
    const auto& units = scene.melds[seat];
    ASSERT_EQ(units.size(), 2U);
    EXPECT_EQ(units[1].unit, 0);
    EXPECT_EQ(units[1].full, rectOf(s));
    EXPECT_EQ(units[0].full, rectOf(u));
}

INSTANTIATE_TEST_SUITE_P(Areas, MeldAreas,
                         testing::Values(MeldCase{5, {602, 401, 20, 28}, 1, {574, 409, 28, 20}, 2},
                                         MeldCase{6, {594, 0, 28, 20}, 2, {602, 20, 20, 28}, 3},
                                         MeldCase{7, {0, 0, 20, 28}, 3, {20, 0, 28, 20}, 4},
                                         MeldCase{8, {0, 410, 28, 20}, 4, {0, 382, 20, 28}, 1}));

} // namespace
} // namespace zuvex::render
