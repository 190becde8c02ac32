// Hands and melds on the table image: the four hand areas in their orientations, hidden hands,
// the four meld strips, and the layout's rectangles (drawnTileRect, kanUnitRect) against the
// pixels.
#include "CodedSheet.h"

#include "codec/SjisCodec.h"
#include "render/TableRenderer.h"
#include "replay/TableLayout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zuvex::render {
namespace {

using replay::Rect;
using test::allColour;
using test::checkCopied;

std::string sj(const char* utf8) {
    return codec::toSjis(QString::fromUtf8(utf8));
}

class HandDrawing : public testing::Test {
protected:
    HandDrawing() { r.setSheet(test::codedSheet()); }
    TableRenderer r;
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

// 1m 2p 3s 東 5M 9s 中 北 5P 5S 白 発 8m 7p: every row of the grid, 14 tiles.
const char* const kHand14 = "1m2p3s東5M9s中北5P5S白発8m7p";
const TileCell kCells14[] = {{0, 0}, {1, 1}, {2, 2}, {0, 3}, {0, 4}, {8, 2}, {6, 3},
                             {3, 3}, {1, 4}, {2, 4}, {4, 3}, {5, 3}, {7, 0}, {6, 1}};

class HandAreas : public HandDrawing, public testing::WithParamInterface<int> {};

TEST_P(HandAreas, EveryTileFromTheSeatsOrientationInDrawingDirection) {
    const int area = GetParam();
    r.drawHand(area, sj(kHand14));
    for (int k = 0; k < 14; ++k) {
        const QRect t = handTile(area, k);
        ASSERT_EQ(checkCopied(r.image(), t.x(), t.y(), t.width(), t.height(), area,
                              kCells14[k].column, kCells14[k].row),
                  "")
            << "tile " << k;
    }
    const QRect last = handTile(area, 13);
    // drawnTileRect: the engine takes the layout's last rectangle, the cell drawn there
    EXPECT_EQ(replay::handLayout(area, sj(kHand14), false).back().full,
              (Rect{last.left(), last.top(), last.right() + 1, last.bottom() + 1}));
    EXPECT_TRUE(r.canvas().isNormal());
}

TEST_P(HandAreas, ShorterHandLeavesTheRestGreen) {
    const int area = GetParam();
    r.drawHand(area, sj(kHand14));
    r.drawHand(area, sj("1m2p3s東5M9s中北5P5S白発8m"));
    const QRect gone = handTile(area, 13);
    EXPECT_TRUE(allColour(r.image(), gone.x(), gone.y(), gone.width(), gone.height(), kGreen));
    const QRect last = handTile(area, 12);
    EXPECT_EQ(checkCopied(r.image(), last.x(), last.y(), last.width(), last.height(), area, 7, 0),
              "");
}

// A hidden tile is the 14-pixel half of 立 toward the top of the tile, against the inner edge.
TEST_P(HandAreas, HiddenTilesAreHalvesOfTheHiddenPicture) {
    const int area = GetParam();
    std::array<bool, 4> boxes{};
    boxes[static_cast<std::size_t>(area - 1)] = true;
    r.setHideBoxes(boxes);
    r.drawHand(area, sj("1m2p3s"));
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
        ASSERT_EQ(checkCopied(r.image(), shown.x(), shown.y(), shown.width(), shown.height(), area,
                              8, 3, u0, v0),
                  "")
            << "tile " << k;
        EXPECT_TRUE(
            allColour(r.image(), green.x(), green.y(), green.width(), green.height(), kGreen));
    }
    const QRect last = handTile(area, 2);
    // hidden or not, the layout keeps the whole cell
    EXPECT_EQ(replay::handLayout(area, sj("1m2p3s"), true).back().full,
              (Rect{last.left(), last.top(), last.right() + 1, last.bottom() + 1}));
    // unchecked: the faces come back at the next redraw only
    r.setHideBoxes({});
    EXPECT_NE(checkCopied(r.image(), last.x(), last.y(), last.width(), last.height(), area, 2, 2),
              "");
    r.drawHand(area, sj("1m2p3s"));
    EXPECT_EQ(checkCopied(r.image(), last.x(), last.y(), last.width(), last.height(), area, 2, 2),
              "");
}

INSTANTIATE_TEST_SUITE_P(Areas, HandAreas, testing::Values(1, 2, 3, 4));

TEST_F(HandDrawing, FourteenTilesFillAreaOneExactly) {
    r.drawHand(1, sj(kHand14));
    EXPECT_EQ(checkCopied(r.image(), 431, 370, 20, 28, 1, 6, 1), "");
    // the area is cleared whole first
    r.drawHand(1, "");
    EXPECT_TRUE(allColour(r.image(), 171, 370, 280, 28, kGreen));
}

TEST_F(HandDrawing, ClearingUsesTheCallersPenAndBrush) {
    // the callers leave green; a white pen would outline the area, which shows the rule
    r.drawDora(1, sj("1m"), "", false);
    r.drawHand(1, sj("1m"));
    EXPECT_EQ(r.image().pixel(171 + 20, 370), kWhite);
    EXPECT_EQ(r.image().pixel(450, 397), kWhite);
}

TEST_F(HandDrawing, CodeWithoutCellEndsTheDrawing) {
    r.drawHand(1, sj("1m2mxx3m"));
    EXPECT_EQ(checkCopied(r.image(), 191, 370, 20, 28, 1, 1, 0), "");
    EXPECT_TRUE(allColour(r.image(), 211, 370, 240, 28, kGreen));
    // the layout, and so drawnTileRect, ends on the last tile drawn
    const auto laid = replay::handLayout(1, sj("1m2mxx3m"), false);
    ASSERT_EQ(laid.size(), 2U);
    EXPECT_EQ(laid.back().full, (Rect{191, 370, 211, 398}));
}

TEST_F(HandDrawing, SeatOutsideOneToFourDrawsNothingButRepaints) {
    int repaints = 0;
    r.setRepaintHook([&] { ++repaints; });
    const QImage before = r.image();
    r.drawHand(0, sj("1m2m"));
    r.drawHand(5, sj("1m2m"));
    r.drawMelds(0, sj("01m"));
    r.drawMelds(5, sj("01m"));
    EXPECT_EQ(r.image(), before);
    EXPECT_EQ(repaints, 4);
    r.drawHand(1, sj("1m"));
    EXPECT_EQ(repaints, 5);
}

// The meld example: 1東0東0東 in area 5.
TEST_F(HandDrawing, MeldExampleInAreaFive) {
    r.drawMelds(1, sj("1東0東0東"));
    EXPECT_EQ(checkCopied(r.image(), 602, 401, 20, 28, 1, 0, 3), "");
    EXPECT_EQ(checkCopied(r.image(), 582, 401, 20, 28, 1, 0, 3), "");
    EXPECT_EQ(checkCopied(r.image(), 554, 409, 28, 20, 2, 0, 3), "");
    EXPECT_TRUE(allColour(r.image(), 554, 401, 28, 8, kGreen));
    EXPECT_TRUE(allColour(r.image(), 30, 401, 524, 28, kGreen));
    EXPECT_EQ(r.image().pixel(622, 401), kGreen); // x 622 is the start point, not drawn on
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
    r.drawMelds(k.area - 4, sj("29s01m"));
    const QRect& u = k.upright;
    const QRect& s = k.sideways;
    EXPECT_EQ(checkCopied(r.image(), u.x(), u.y(), u.width(), u.height(), k.uprightO, 0, 0), "");
    EXPECT_EQ(checkCopied(r.image(), s.x(), s.y(), s.width(), s.height(), k.sidewaysO, 8, 2), "");
    // kanUnitRect is the laid-out unit's full rectangle: the cell drawn there
    const auto units = replay::meldLayout(k.area, sj("29s01m"));
    ASSERT_EQ(units.size(), 2U);
    EXPECT_EQ(units[1].unit, 0);
    EXPECT_EQ(units[1].full, (Rect{s.left(), s.top(), s.right() + 1, s.bottom() + 1}));
    EXPECT_EQ(units[0].full, (Rect{u.left(), u.top(), u.right() + 1, u.bottom() + 1}));
}

INSTANTIATE_TEST_SUITE_P(Areas, MeldAreas,
                         testing::Values(MeldCase{5, {602, 401, 20, 28}, 1, {574, 409, 28, 20}, 2},
                                         MeldCase{6, {594, 0, 28, 20}, 2, {602, 20, 20, 28}, 3},
                                         MeldCase{7, {0, 0, 20, 28}, 3, {20, 0, 28, 20}, 4},
                                         MeldCase{8, {0, 410, 28, 20}, 4, {0, 382, 20, 28}, 1}));

TEST_F(HandDrawing, MeldUnitWithoutCellEndsTheMelds) {
    // drawn oldest first: 9s, then the unit "0xx" ends the strip before 1m
    r.drawMelds(1, sj("01m0xx09s"));
    EXPECT_EQ(checkCopied(r.image(), 602, 401, 20, 28, 1, 8, 2), "");
    EXPECT_TRUE(allColour(r.image(), 30, 401, 572, 28, kGreen));
    EXPECT_EQ(replay::meldLayout(5, sj("01m0xx09s")).size(), 1U);
}

} // namespace
} // namespace zuvex::render
