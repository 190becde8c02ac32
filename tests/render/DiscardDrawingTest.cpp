// Discard rows on the table image: row breaks, riichi discards sideways, tsumogiri marks, the claim
// hatch and the undo of both.
#include "CodedSheet.h"

#include "render/SjisCodec.h"
#include "render/TableRenderer.h"
#include "replay/MoveList.h"
#include "replay/ReplayState.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zuvex::render {
namespace {

using replay::Rect;
using test::allColour;
using test::checkCopied;

class DiscardDrawing : public testing::Test {
protected:
    DiscardDrawing() {
        r.setSheet(test::codedSheet());
        r.attach(&moves, &state);
    }
    // Appends a line to the move list and returns its index.
    int line(const std::string& token) {
        moves.lines.push_back(token);
        return moves.count() - 1;
    }
    // A discard token of the seat: draw then discard, optionally after a riichi declaration.
    // Returns the discard's line.
    int discard(int seat, const std::string& code, char action = 'd', bool riichi = false) {
        const std::string s(1, static_cast<char>('0' + seat));
        line(s + "G" + code);
        if (riichi)
            line(s + "R");
        const int i = line(s + std::string(1, action) + code);
        ++count[static_cast<std::size_t>(seat)];
        r.SuteHaiDisp(seat, count[static_cast<std::size_t>(seat)], i, moves.line(i));
        return i;
    }
    replay::MoveList moves;
    replay::ReplayState state;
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
    EXPECT_EQ(state.rows.SuteCount[1], 19);
    EXPECT_EQ(state.rows.newest(1), (Rect{214, 318, 234, 348}));
}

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
    const Rect rec = *state.rows.newest(k.seat);
    int white = 0;
    for (int y = rec.top; y < rec.bottom; ++y)
        for (int x = rec.left; x < rec.right; ++x)
            white += r.image().pixel(x, y) == kWhite;
    EXPECT_EQ(white, b.width() * b.height());

    // the same discard as "d" (not the drawn tile), or with the option off: no bar, same record
    for (int pass = 0; pass < 2; ++pass) {
        state = replay::ReplayState{};
        moves.lines.clear();
        count = {};
        r.fillGreen(0, 0, 623, 433);
        RenderOptions o;
        o.tsumogiriMark = pass == 1;
        r.setOptions(o);
        discard(k.seat, "5p", pass == 0 ? 'D' : 'd', k.sideways);
        EXPECT_TRUE(allColour(r.image(), b.x(), b.y(), b.width(), b.height(), kGreen));
        EXPECT_EQ(*state.rows.newest(k.seat), rec);
    }
}

INSTANTIATE_TEST_SUITE_P(Marks, TsumogiriMarks,
                         testing::Values(MarkCase{1, false, {217, 283, 14, 1}},
                                         MarkCase{1, true, {217, 283, 22, 1}},
                                         MarkCase{2, false, {451, 296, 1, 14}},
                                         MarkCase{3, false, {392, 159, 14, 1}},
                                         MarkCase{4, true, {171, 118, 1, 22}}));

TEST_F(DiscardDrawing, ClaimHatchIsDrawnAndRemovedRestoringEveryPixel) {
    discard(3, "7p");
    discard(3, "8p", 'D');
    const QImage before = r.image();
    const int call = line("1N");
    r.SuteHaiPon(1, call);
    // seat 3's second discard: A = 389, B = 189 -> hatch over x A-20..A-1, y B-30..B-1
    const QRect hatch(369, 159, 20, 30);
    int changed = 0;
    for (int y = 0; y < 433; ++y)
        for (int x = 0; x < 623; ++x)
            if (r.image().pixel(x, y) != before.pixel(x, y)) {
                ASSERT_TRUE(hatch.contains(x, y)) << x << "," << y;
                ++changed;
            }
    EXPECT_GT(changed, 2 * (20 + 30));
    EXPECT_EQ(r.image().pixel(369, 159), before.pixel(369, 159) ^ 0x00FF7FFF);
    EXPECT_TRUE(r.canvas().isNormal());
    EXPECT_EQ(state.rows.SuteCount[3], 2); // the tile stays in the row

    r.SuteRev(1, call);
    EXPECT_EQ(r.image(), before);
    EXPECT_EQ(state.rows.SuteCount[3], 2);

    // undo of the discard itself: the whole record painted green, the cursor back
    r.SuteRev(0, call);
    EXPECT_TRUE(allColour(r.image(), 369, 159, 20, 30, kGreen));
    EXPECT_EQ(state.rows.SuteCount[3], 1);
    EXPECT_EQ(state.rows.SuteNext[3], 389);
    --count[3];
    discard(3, "8p", 'D');
    EXPECT_EQ(r.image(), before);
}

TEST_F(DiscardDrawing, UndoForASeatWithoutDiscardsDoesNothing) {
    line("2G1m");
    const int i = line("2d1m");
    const QImage before = r.image();
    r.SuteRev(0, i);
    r.SuteRev(1, i);
    r.SuteHaiPon(1, i);
    EXPECT_EQ(r.image(), before);
    EXPECT_EQ(state.rows, replay::DiscardRows{});
}

TEST_F(DiscardDrawing, DiscardWithoutCellIsRecordedButNotDrawn) {
    discard(1, "xx");
    EXPECT_EQ(state.rows.SuteCount[1], 1);
    EXPECT_TRUE(allColour(r.image(), 214, 254, 20, 28, kGreen));
    discard(1, "1m");
    EXPECT_EQ(checkCopied(r.image(), 234, 254, 20, 28, 1, 0, 0), "");
}

} // namespace
} // namespace zuvex::render
