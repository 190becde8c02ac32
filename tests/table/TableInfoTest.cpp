// The riichi sticks: where they lie against what else the table holds at its fullest (every
// seat's 33 discards, with sideways tiles, the dora boxes, hands, melds, labels), and their items.
#include "table/TableInfo.h"

#include "table/DiscardRows.h"
#include "table/TableLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zuvex::table {
namespace {

table::Rect norm(const table::Rect& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

bool overlap(const table::Rect& a, const table::Rect& b) {
    const auto x = norm(a), y = norm(b);
    return x.left < y.right && y.left < x.right && x.top < y.bottom && y.top < x.bottom;
}

TEST(RiichiSticks, LieWhereNothingElseOfTheTableReaches) {
    std::vector<table::Rect> taken;
    // The dora boxes with their outlines: x 220..382, y 196..244.
    taken.push_back({220, 196, 383, 245});
    for (int area = 1; area <= 8; ++area)
        taken.push_back(table::areaClearRect(area));
    // Every discard of every row, upright and with the row's first tile sideways, every seat.
    for (int first = 0; first < 2; ++first)
        for (int seat = 1; seat <= 4; ++seat) {
            table::DiscardRows rows;
            for (int k = 1; k <= table::DiscardRows::kMaxDiscards; ++k) {
                const auto p = rows.place(seat, k, first == 1 && k % 9 == 1);
                ASSERT_TRUE(p);
                taken.push_back(p->record);
                taken.push_back(p->markCorner);
            }
        }
    // The labels' text cells: 31 bytes from their start along their direction.
    taken.push_back({171, 352, 171 + 31 * 8, 367});
    taken.push_back({524, 353 - 31 * 8, 539, 353});
    taken.push_back({452 - 31 * 8, 69, 452, 84});
    taken.push_back({87, 74, 102, 74 + 31 * 8});
    for (int seat = 1; seat <= 4; ++seat) {
        const table::Rect s = riichiStick(seat);
        EXPECT_EQ((s.right - s.left) * (s.bottom - s.top), 48 * 5) << seat;
        for (const auto& t : taken)
            EXPECT_FALSE(overlap(s, t)) << "seat " << seat << " and " << t.left << "," << t.top
                                        << "-" << t.right << "," << t.bottom;
        for (int other = 1; other < seat; ++other)
            EXPECT_FALSE(overlap(s, riichiStick(other)));
    }
}

TEST(RiichiSticks, OnlyForSeatsWhoseRiichiStood) {
    Scene scene;
    scene.riichiStood[3] = true;
    DrawList list;
    appendRiichiSticks(list, scene);
    ASSERT_EQ(list.size(), 2u);
    // The far seat's bar above the dora boxes, its red dot in the middle.
    EXPECT_EQ(std::tuple(list[0].x, list[0].y, list[0].w, list[0].h, list[0].fill, list[0].filled),
              std::tuple(277, 190, 48, 5, kWhite, true));
    EXPECT_EQ(std::tuple(list[1].x, list[1].y, list[1].w, list[1].h, list[1].fill),
              std::tuple(299, 191, 3, 3, kRed));
    // Seat 4 of three players has no place.
    scene.seats = 3;
    scene.riichiStood = {false, false, false, false, true};
    list.clear();
    appendRiichiSticks(list, scene);
    EXPECT_TRUE(list.empty());
}

} // namespace
} // namespace zuvex::table
