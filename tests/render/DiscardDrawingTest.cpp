// Discard rows on the table image: row breaks, riichi discards sideways, tsumogiri marks, the claim
// mark and the undo of both.
#include "CodedSheet.h"

#include "codec/SjisCodec.h"
#include "render/TableRenderer.h"
#include "replay/DiscardRows.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zuvex::render {
namespace {

using replay::Rect;
using test::allColour;
using test::checkCopied;

// Places discards in the rows as the engine does and draws them.
class DiscardDrawing : public testing::Test {
protected:
    DiscardDrawing() { r.setSheet(test::codedSheet()); }
    // The seat's next discard of code: the drawn tile for 'D', sideways after a riichi
    // declaration.
    void discard(int seat, const std::string& code, char action = 'd', bool riichi = false) {
        ++count[static_cast<std::size_t>(seat)];
        if (const auto place = rows.place(seat, count[static_cast<std::size_t>(seat)], riichi))
            r.drawDiscard(*place, code, action == 'D');
    }
    replay::DiscardRows rows;
    TableRenderer r;
    std::array<int, 5> count{};
};

TEST_F(DiscardDrawing, RowsOfNineForSeatOne) {
    for (int n = 1; n <= 19; ++n)
        discard(1, n % 2 ? "3s" : "4s");
    // 1st at (214,254), 9th at x 374; 10th starts a new row at (214,286); 19th at (214,318)
    EXPECT_EQ(checkCopied(r.image(), 214, 254, 20, 28, 1, 2, 2), "");
    EXPECT_EQ(checkCopied(r.image(), 374, 254, 20, 28, 1, 2, 2), "");
    EXPECT_EQ(checkCopied(r.image(), 214, 286, 20, 28, 1, 3, 2), "");
    EXPECT_EQ(checkCopied(r.image(), 234, 286, 20, 28, 1, 2, 2), "");
    EXPECT_EQ(checkCopied(r.image(), 214, 318, 20, 28, 1, 2, 2), "");
    EXPECT_TRUE(allColour(r.image(), 394, 254, 20, 28, kGreen));
    EXPECT_TRUE(allColour(r.image(), 234, 318, 20, 28, kGreen));
    EXPECT_EQ(rows.discardCount[1], 19);
    EXPECT_EQ(rows.newest(1), (Rect{214, 318, 234, 348}));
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
    const QRect& a = k.second;
    const QRect& b = k.third;
    EXPECT_EQ(checkCopied(r.image(), a.x(), a.y(), a.width(), a.height(), k.seat, 6, 2), "");
    EXPECT_EQ(checkCopied(r.image(), b.x(), b.y(), b.width(), b.height(), k.seat, 7, 2), "");
    EXPECT_EQ(rows.discardCount[k.seat], 19);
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
    discard(k.seat, "2m", 'd', true);
    discard(k.seat, "3m");
    const QRect& u = k.upright;
    const QRect& s = k.sideways;
    const QRect& t = k.third;
    EXPECT_EQ(checkCopied(r.image(), u.x(), u.y(), u.width(), u.height(), k.uprightO, 0, 0), "");
    EXPECT_EQ(checkCopied(r.image(), s.x(), s.y(), s.width(), s.height(), k.sidewaysO, 1, 0), "");
    EXPECT_EQ(checkCopied(r.image(), t.x(), t.y(), t.width(), t.height(), k.uprightO, 2, 0), "");
    EXPECT_TRUE(r.canvas().isNormal());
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
    discard(k.seat, "5p", 'D', k.sideways);
    const QRect& b = k.bar;
    EXPECT_TRUE(allColour(r.image(), b.x(), b.y(), b.width(), b.height(), kWhite));
    // green around the bar: one pixel between bar and tile, nothing beyond its ends
    const Rect rec = *rows.newest(k.seat);
    int white = 0;
    for (int y = rec.top; y < rec.bottom; ++y)
        for (int x = rec.left; x < rec.right; ++x)
            white += r.image().pixel(x, y) == kWhite;
    EXPECT_EQ(white, b.width() * b.height());

    // the same discard as "d" (not the drawn tile), or with the option off: no bar, same record
    for (int pass = 0; pass < 2; ++pass) {
        rows = {};
        count = {};
        r.fillGreen(0, 0, 623, 433);
        RenderOptions o;
        o.tsumogiriMark = pass == 1;
        r.setOptions(o);
        discard(k.seat, "5p", pass == 0 ? 'D' : 'd', k.sideways);
        EXPECT_TRUE(allColour(r.image(), b.x(), b.y(), b.width(), b.height(), kGreen));
        EXPECT_EQ(*rows.newest(k.seat), rec);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Marks, TsumogiriMarks,
    testing::Values(MarkCase{1, false, {217, 283, 14, 1}}, MarkCase{1, true, {217, 283, 22, 1}},
                    MarkCase{2, false, {451, 296, 1, 14}}, MarkCase{2, true, {451, 288, 1, 22}},
                    MarkCase{3, false, {392, 159, 14, 1}}, MarkCase{3, true, {384, 159, 22, 1}},
                    MarkCase{4, false, {171, 118, 1, 14}}, MarkCase{4, true, {171, 118, 1, 22}}));

TEST_F(DiscardDrawing, ClaimMarkLeavesTheFaceAndIsRemovedRestoringEveryPixel) {
    discard(3, "7p");
    discard(3, "8p", 'D');
    const QImage before = r.image();
    r.toggleClaimMark(*rows.newest(3));
    // seat 3's second discard: A = 389, B = 189 -> the tile at x A-20..A-1, y B-30..B-1. The mark
    // is an XOR frame on its edge and a 5 x 5 block just inside its top-left corner; the rest
    // of the face is left as it was.
    const QRect tile(369, 159, 20, 30);
    const QRect corner(370, 160, 5, 5);
    const QRect face = tile.adjusted(1, 1, -1, -1);
    for (int y = 0; y < 433; ++y)
        for (int x = 0; x < 623; ++x) {
            const bool marked =
                (tile.contains(x, y) && !face.contains(x, y)) || corner.contains(x, y);
            const QRgb expected = marked ? before.pixel(x, y) ^ 0x00FF7FFF : before.pixel(x, y);
            ASSERT_EQ(r.image().pixel(x, y), expected) << x << "," << y;
        }
    EXPECT_TRUE(r.canvas().isNormal());
    EXPECT_EQ(rows.discardCount[3], 2); // the tile stays in the row

    r.toggleClaimMark(*rows.newest(3));
    EXPECT_EQ(r.image(), before);
    EXPECT_EQ(rows.discardCount[3], 2);

    // undo of the discard itself: the whole record painted green, the cursor back
    r.eraseDiscard(*rows.takeBack(3));
    EXPECT_TRUE(allColour(r.image(), 369, 159, 20, 30, kGreen));
    EXPECT_EQ(rows.discardCount[3], 1);
    EXPECT_EQ(rows.cellInRow[3], 389);
    --count[3];
    discard(3, "8p", 'D');
    EXPECT_EQ(r.image(), before);
}

TEST_F(DiscardDrawing, DiscardWithoutCellIsRecordedButNotDrawn) {
    discard(1, "xx");
    EXPECT_EQ(rows.discardCount[1], 1);
    EXPECT_TRUE(allColour(r.image(), 214, 254, 20, 28, kGreen));
    discard(1, "1m");
    EXPECT_EQ(checkCopied(r.image(), 234, 254, 20, 28, 1, 0, 0), "");
}

} // namespace
} // namespace zuvex::render
