// Discard rows in the picture of a position: row breaks, riichi discards sideways, tsumogiri
// marks and the claim mark, each at its place worked out by hand.
#include "ScenePosition.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zuvex::render {
namespace {

using table::Rect;
using test::allColour;
using test::checkCopied;
using test::tile;

// A position holding only discards, with front seat 0.
class DiscardDrawing : public testing::Test {
protected:
    // The seat's next discard: the tile just drawn when drawn, sideways after a riichi
    // declaration.
    void discard(int seat, const char* code, bool drawn = false, bool sideways = false) {
        p.seat(seat).discards.push_back({tile(code), drawn, sideways, replay::ClaimMark::None});
    }
    // The newest discard's place in the scene.
    Rect newest(int seat) const {
        const table::Scene scene = p.scene();
        for (auto it = scene.discards.rbegin(); it != scene.discards.rend(); ++it)
            if (it->seat == seat)
                return it->place.record;
        ADD_FAILURE() << "no discard at seat " << seat;
        return {};
    }
    test::ScenePosition p;
};

TEST_F(DiscardDrawing, RowsOfNineForSeatOne) {
    for (int n = 1; n <= 19; ++n)
        discard(1, n % 2 ? "3s" : "4s");
    const QImage img = p.paint();
    // 1st at (214,254), 9th at x 374; 10th starts a new row at (214,286); 19th at (214,318)
    EXPECT_EQ(checkCopied(img, 214, 254, 20, 28, 1, 2, 2), "");
    EXPECT_EQ(checkCopied(img, 374, 254, 20, 28, 1, 2, 2), "");
    EXPECT_EQ(checkCopied(img, 214, 286, 20, 28, 1, 3, 2), "");
    EXPECT_EQ(checkCopied(img, 234, 286, 20, 28, 1, 2, 2), "");
    EXPECT_EQ(checkCopied(img, 214, 318, 20, 28, 1, 2, 2), "");
    EXPECT_TRUE(allColour(img, 394, 254, 20, 28, kGreen));
    EXPECT_TRUE(allColour(img, 234, 318, 20, 28, kGreen));
    EXPECT_EQ(p.scene().discards.size(), 19U);
    EXPECT_EQ(newest(1), (Rect{214, 318, 234, 348}));
}

// The 10th and 19th discards open rows 2 and 3, each a row pitch (32) further from the centre.
struct RowCase {
    int seat;
    QRect second; // the 10th discard
    QRect third;  // the 19th
};

void PrintTo(const RowCase& k, std::ostream* os) {
    *os << "seat " << k.seat;
}

class DiscardRowBreaks : public DiscardDrawing, public testing::WithParamInterface<RowCase> {};

TEST_P(DiscardRowBreaks, TenthAndNineteenthStartRowsTwoAndThree) {
    const RowCase& k = GetParam();
    for (int n = 1; n <= 19; ++n)
        discard(k.seat, n == 10 ? "7s" : n == 19 ? "8s" : "1p");
    const QImage img = p.paint();
    const QRect& a = k.second;
    const QRect& b = k.third;
    EXPECT_EQ(checkCopied(img, a.x(), a.y(), a.width(), a.height(), k.seat, 6, 2), "");
    EXPECT_EQ(checkCopied(img, b.x(), b.y(), b.width(), b.height(), k.seat, 7, 2), "");
    EXPECT_EQ(p.scene().discards.size(), 19U);
}

INSTANTIATE_TEST_SUITE_P(Seats, DiscardRowBreaks,
                         testing::Values(RowCase{1, {214, 286, 20, 28}, {214, 318, 20, 28}},
                                         RowCase{2, {454, 293, 28, 20}, {486, 293, 28, 20}},
                                         RowCase{3, {389, 129, 20, 28}, {389, 97, 20, 28}},
                                         RowCase{4, {141, 115, 28, 20}, {109, 115, 28, 20}}));

struct SeatCase {
    int seat;
    QRect upright;  // first discard, upright
    int uprightO;   // its orientation
    QRect sideways; // the second discard, riichi
    int sidewaysO;
    QRect third; // the third, upright again after the 28-pixel tile
};

void PrintTo(const SeatCase& k, std::ostream* os) {
    *os << "seat " << k.seat;
}

class DiscardSeats : public DiscardDrawing, public testing::WithParamInterface<SeatCase> {};

TEST_P(DiscardSeats, UprightThenRiichiSidewaysThenTheRowGoesOn) {
    const SeatCase& k = GetParam();
    discard(k.seat, "1m");
    discard(k.seat, "2m", false, true);
    discard(k.seat, "3m");
    const QImage img = p.paint();
    const QRect& u = k.upright;
    const QRect& s = k.sideways;
    const QRect& t = k.third;
    EXPECT_EQ(checkCopied(img, u.x(), u.y(), u.width(), u.height(), k.uprightO, 0, 0), "");
    EXPECT_EQ(checkCopied(img, s.x(), s.y(), s.width(), s.height(), k.sidewaysO, 1, 0), "");
    EXPECT_EQ(checkCopied(img, t.x(), t.y(), t.width(), t.height(), k.uprightO, 2, 0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Seats, DiscardSeats,
    testing::Values(SeatCase{1, {214, 254, 20, 28}, 1, {234, 262, 28, 20}, 2, {262, 254, 20, 28}},
                    SeatCase{2, {422, 293, 28, 20}, 2, {430, 265, 20, 28}, 3, {422, 245, 28, 20}},
                    SeatCase{3, {389, 161, 20, 28}, 3, {361, 161, 28, 20}, 4, {341, 161, 20, 28}},
                    SeatCase{4, {173, 115, 28, 20}, 4, {173, 135, 20, 28}, 1, {173, 163, 28, 20}}));

struct MarkCase {
    int seat;
    bool sideways;
    QRect bar; // the white tsumogiri bar
};

void PrintTo(const MarkCase& k, std::ostream* os) {
    *os << "seat " << k.seat << (k.sideways ? " sideways" : " upright");
}

class TsumogiriMarks : public DiscardDrawing, public testing::WithParamInterface<MarkCase> {};

TEST_P(TsumogiriMarks, BarOnTheOuterSideOnlyForDrawnTileAndWithTheOption) {
    const MarkCase& k = GetParam();
    discard(k.seat, "5p", true, k.sideways);
    const QImage img = p.paint();
    const QRect& b = k.bar;
    EXPECT_TRUE(allColour(img, b.x(), b.y(), b.width(), b.height(), kWhite));
    // green around the bar: one pixel between bar and tile, nothing beyond its ends
    const Rect rec = newest(k.seat);
    int white = 0;
    for (int y = rec.top; y < rec.bottom; ++y)
        for (int x = rec.left; x < rec.right; ++x)
            white += img.pixel(x, y) == kWhite;
    EXPECT_EQ(white, b.width() * b.height());

    // the same discard not of the tile just drawn, or with the option off: no bar, same place
    for (int pass = 0; pass < 2; ++pass) {
        p.seat(k.seat).discards.back().drawn = pass == 1;
        p.options.tsumogiriMark = pass == 0;
        const QImage without = p.paint();
        EXPECT_TRUE(allColour(without, b.x(), b.y(), b.width(), b.height(), kGreen)) << pass;
        EXPECT_EQ(newest(k.seat), rec);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Marks, TsumogiriMarks,
    testing::Values(MarkCase{1, false, {217, 283, 14, 1}}, MarkCase{1, true, {217, 283, 22, 1}},
                    MarkCase{2, false, {451, 296, 1, 14}}, MarkCase{2, true, {451, 288, 1, 22}},
                    MarkCase{3, false, {392, 159, 14, 1}}, MarkCase{3, true, {384, 159, 22, 1}},
                    MarkCase{4, false, {171, 118, 1, 14}}, MarkCase{4, true, {171, 118, 1, 22}}));

// The claim mark of a called discard against the same position before the call marked it.
TEST_F(DiscardDrawing, ClaimMarkLeavesTheFaceAndTheTileInItsRow) {
    discard(3, "7p");
    discard(3, "8p", true);
    const QImage before = p.paint();
    p.seat(3).discards.back().claimed = replay::ClaimMark::Pon;
    const QImage img = p.paint();
    // seat 3's second discard: A = 389, B = 189 -> the tile at x A-20..A-1, y B-30..B-1. The mark
    // is an XOR frame on its edge and a 5 x 5 block just inside its top-left corner; the rest
    // of the face is left as it was.
    const QRect tile(369, 159, 20, 30);
    const QRect corner(370, 160, 5, 5);
    const QRect face = tile.adjusted(1, 1, -1, -1);
    for (int y = 0; y < table::kTableH; ++y)
        for (int x = 0; x < table::kTableW; ++x) {
            const bool marked =
                (tile.contains(x, y) && !face.contains(x, y)) || corner.contains(x, y);
            const QRgb expected = marked ? before.pixel(x, y) ^ 0x00FF7FFF : before.pixel(x, y);
            ASSERT_EQ(img.pixel(x, y), expected) << x << "," << y;
        }
    EXPECT_EQ(p.scene().discards.size(), 2U); // the tile stays in the row
    EXPECT_EQ(newest(3), (Rect{369, 159, 389, 189}));
}

} // namespace
} // namespace zuvex::render
