// The draw list of small scenes made by hand, against items worked out from the table's rules:
// the bare table and the dora boxes, a hand face up and hidden, a seat with no place at the table,
// a discard's marks (tsumogiri mark by option, the claim mark's XOR frame and block), the winning
// tile's frame, the turn marker and the end of a hand with its labels, and the band after the
// table. The pictures these lists paint are held to the trace's by the render tests.
#include "table/DrawList.h"

#include "table/DiscardRows.h"
#include "table/TableLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zuvex::table {
namespace {

DrawItem copyItem(int sx, int sy, int w, int h, int x, int y) {
    DrawItem i;
    i.kind = DrawKind::Copy;
    i.sx = sx;
    i.sy = sy;
    i.w = w;
    i.h = h;
    i.x = x;
    i.y = y;
    return i;
}

DrawItem rectItem(int x, int y, int w, int h, Colour colour, bool filled, Colour fill = kGreen) {
    DrawItem i;
    i.kind = DrawKind::Rect;
    i.x = x;
    i.y = y;
    i.w = w;
    i.h = h;
    i.colour = colour;
    i.filled = filled;
    i.fill = fill;
    return i;
}

std::vector<DrawItem> ofKind(const DrawList& list, DrawKind kind) {
    std::vector<DrawItem> out;
    std::copy_if(list.begin(), list.end(), std::back_inserter(out),
                 [kind](const DrawItem& i) { return i.kind == kind; });
    return out;
}

bool contains(const DrawList& list, const DrawItem& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(DrawList, BareTableIsTheFillAndTheDoraBoxes) {
    Scene scene;
    scene.dora = "1m"; // indicator 9m: column 8, row 0
    const DrawList list = buildDrawList(scene, {});
    ASSERT_GE(list.size(), 14u);
    EXPECT_EQ(list[0], rectItem(0, 0, 623, 433, kGreen, true));
    // Boxes from the table's middle (311, 216), white outlines only, and the line between.
    EXPECT_EQ(list[1], rectItem(220, 196, 81, 49, kWhite, false));
    EXPECT_EQ(list[2], rectItem(301, 196, 82, 49, kWhite, false));
    EXPECT_EQ(list[3].kind, DrawKind::Line);
    EXPECT_EQ(std::tuple(list[3].x, list[3].y, list[3].x2, list[3].y2),
              std::tuple(220, 215, 383, 215));
    EXPECT_EQ(list[4].text, "\x83\x68\x83\x89"); // ドラ, transparent
    EXPECT_FALSE(list[4].opaque);
    EXPECT_EQ(std::tuple(list[4].x, list[4].y), std::tuple(240, 198));
    // The indicator face up, then backs (column 7 of row 3), 20 pixels apart; the ura box all
    // backs.
    const std::vector<DrawItem> copies = ofKind(list, DrawKind::Copy);
    ASSERT_EQ(copies.size(), 8u);
    EXPECT_EQ(copies[0], copyItem(160, 0, 20, 28, 221, 216));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(copies[static_cast<std::size_t>(i)],
                  copyItem(140, 84, 20, 28, 221 + 20 * i, 216));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(copies[static_cast<std::size_t>(4 + i)],
                  copyItem(140, 84, 20, 28, 302 + 20 * i, 216));
    // The kan-dora option opens every listed indicator; a code that is no dora gives up its place.
    scene.dora = "1m5M2p";
    const std::vector<DrawItem> open =
        ofKind(buildDrawList(scene, {true, false, true}), DrawKind::Copy);
    EXPECT_EQ(open[0], copyItem(160, 0, 20, 28, 221, 216));
    EXPECT_EQ(open[1], copyItem(0, 28, 20, 28, 241, 216)); // 1p for 2p
    EXPECT_EQ(open[2], copyItem(140, 84, 20, 28, 261, 216));
}

TEST(DrawList, HandsFaceUpHiddenAndWithoutAPlace) {
    Scene scene;
    scene.texts.startLabels[1] = "  [1E]a";
    scene.texts.startLabels[3] = "  [3W]c";
    for (const int seat : {1, 2, 3}) {
        const auto s = static_cast<std::size_t>(seat);
        scene.handText[s] = "1m2p";
        scene.hidden[s] = seat == 3;
        scene.hands[s] = table::handLayout(seat, scene.handText[s], scene.hidden[s]);
    }
    const DrawList list = buildDrawList(scene, {});
    // Seat 1: label, then its area cleared and its tiles from the upright copy.
    EXPECT_EQ(list[1].text, "  [1E]a");
    EXPECT_TRUE(list[1].opaque);
    EXPECT_EQ(std::tuple(list[1].x, list[1].y, list[1].escapement), std::tuple(171, 352, 0));
    EXPECT_EQ(list[2], rectItem(171, 370, 280, 28, kGreen, true, kGreen));
    EXPECT_EQ(list[3], copyItem(0, 0, 20, 28, 171, 370));
    EXPECT_EQ(list[4], copyItem(20, 28, 20, 28, 191, 370));
    // Seat 2 has no label: nothing of it. Seat 3, hidden: the 立 picture's far half, 14 deep,
    // from the upside-down copy (cell (8, 3) there starts at (360 - 180, 140 - 112)).
    EXPECT_EQ(list[5].text, "  [3W]c");
    EXPECT_EQ(list[5].escapement, 1800);
    const auto hand3 = table::handLayout(3, "1m2p", true);
    EXPECT_EQ(list[7], copyItem(180, 28 + 14, 20, 14, hand3[0].x, hand3[0].y));
    EXPECT_EQ(ofKind(list, DrawKind::Copy).size(), 4u + 8u);
}

TEST(DrawList, DiscardMarksWinFrameAndMarker) {
    Scene scene;
    table::DiscardRows rows;
    const auto place = *rows.place(1, 1, false);
    scene.discards.push_back({1, place, "3s", true, true});
    scene.turn = 2;
    const DrawList withMark = buildTableItems(scene, {true, false, false});
    const DrawList without = buildTableItems(scene, {false, false, false});
    const auto& m = place.markCorner;
    const DrawItem mark =
        rectItem(std::min(m.left, m.right), std::min(m.top, m.bottom), std::abs(m.right - m.left),
                 std::abs(m.bottom - m.top), kWhite, true, kWhite);
    EXPECT_TRUE(contains(withMark, mark));
    EXPECT_FALSE(contains(without, mark));
    EXPECT_EQ(withMark.size(), without.size() + 1);
    // The claim mark: an XOR frame on the record, and a 5-pixel block just inside its corner.
    const table::Rect& r = place.record;
    DrawItem frame = rectItem(r.left, r.top, r.right - r.left, r.bottom - r.top, kClaim, false);
    frame.xorMode = true;
    DrawItem block = rectItem(r.left + 1, r.top + 1, 5, 5, kClaim, true, kClaim);
    block.xorMode = true;
    ASSERT_GE(withMark.size(), 3u);
    EXPECT_EQ(withMark[withMark.size() - 3], frame);
    EXPECT_EQ(withMark[withMark.size() - 2], block);
    // The red marker beside seat 2, drawn last: (524, 353) up and right 15 pixels.
    EXPECT_EQ(withMark.back(), rectItem(524, 338, 15, 15, kRed, true, kRed));
    // A win: the two red outlines round the frame's rectangle come before the marker.
    scene.won = scene.ended = true;
    scene.winFrame = table::Rect{10, 20, 30, 48};
    scene.texts.endLabels[2] = "  [2S]b 100";
    scene.texts.resultLines = {"x", ""};
    const DrawList won = buildTableItems(scene, {true, false, false});
    const auto at = std::find(won.begin(), won.end(), rectItem(10, 20, 20, 28, kRed, false));
    ASSERT_NE(at, won.end());
    EXPECT_EQ(*(at + 1), rectItem(11, 21, 18, 26, kRed, false));
    EXPECT_EQ((at + 2)->text, "  [2S]b 100");
    EXPECT_EQ(std::tuple((at + 2)->x, (at + 2)->y, (at + 2)->escapement),
              std::tuple(524, 353, 900));
    EXPECT_EQ(*(at + 3), rectItem(524, 338, 15, 15, kRed, true, kRed));
    EXPECT_EQ(at + 4, won.end());
    // The whole picture is the table's items and then the band's, which start with its fill.
    const DrawList whole = buildDrawList(scene, {true, false, false});
    ASSERT_GT(whole.size(), won.size());
    EXPECT_TRUE(std::equal(won.begin(), won.end(), whole.begin()));
    EXPECT_EQ(whole[won.size()], rectItem(0, 433, 623, kPanelH, kGreen, true, kGreen));
}

} // namespace
} // namespace zuvex::table
