// The hand analysis boxes against everything else the table can hold: for the labels of every
// real hand from every front seat, each seat's box, short and at its longest, lies inside the
// table and apart from the other boxes and from what any position may occupy: the hand and meld
// areas, the fullest discard rows (33 discards a seat, upright and with sideways tiles), the dora
// boxes, the riichi sticks, the four hide boxes and the text cells of every label, start and end.
#include "render/AnalysisOverlay.h"
#include "render/NameLabel.h"
#include "support/Corpus.h"
#include "table/DiscardRows.h"
#include "table/TableInfo.h"
#include "table/TableLayout.h"
#include "table/TileCells.h"

#include <gtest/gtest.h>

#include <QRect>

namespace zuvex::render {
namespace {

QRect qrect(const table::Rect& r) {
    const int l = std::min(r.left, r.right), t = std::min(r.top, r.bottom);
    return QRect(l, t, std::max(r.left, r.right) - l, std::max(r.top, r.bottom) - t);
}

// What no position's table puts anywhere else, whatever the hand.
std::vector<std::pair<std::string, QRect>> fixedPlaces() {
    std::vector<std::pair<std::string, QRect>> out;
    for (int area = 1; area <= 8; ++area)
        out.push_back({"area " + std::to_string(area), qrect(table::areaClearRect(area))});
    out.push_back({"dora boxes", QRect(220, 196, 163, 49)});
    for (int sideways = 0; sideways < 2; ++sideways)
        for (int seat = 1; seat <= 4; ++seat) {
            table::DiscardRows rows;
            for (int k = 1; k <= table::DiscardRows::kMaxDiscards; ++k) {
                const auto p = rows.place(seat, k, sideways == 1 && k % 9 == 1);
                const std::string name =
                    "discard " + std::to_string(seat) + "/" + std::to_string(k);
                out.push_back({name, qrect(p->record)});
                out.push_back({name + " mark", qrect(p->markCorner)});
            }
        }
    for (int seat = 1; seat <= 4; ++seat)
        out.push_back({"stick " + std::to_string(seat), qrect(table::riichiStick(seat))});
    // The hide boxes (15 x 17, app/TableView.cpp), in table coordinates.
    const QPoint hide[] = {{151, 377}, {550, 357}, {458, 41}, {57, 52}};
    for (int i = 0; i < 4; ++i)
        out.push_back({"hide box " + std::to_string(i + 1), QRect(hide[i], QSize(15, 17))});
    return out;
}

// The text cells of a label n bytes long at display seat, turned as the table font turns it.
QRect labelCells(int seat, int n) {
    const int len = n * table::kFontColumnWidth;
    const int h = table::kFontCellHeight;
    switch (seat) {
    case 1:
        return QRect(171, 352, len, h);
    case 2:
        return QRect(524, 353 - len, h, len);
    case 3:
        return QRect(452 - len, 84 - h, len, h);
    default:
        return QRect(102 - h, 74, h, len);
    }
}

TEST(AnalysisPlaces, BoxesNeverMeetTilesLabelsHideBoxesOrEachOther) {
    const auto fixed = fixedPlaces();
    const QRect tableRect(0, 0, table::kTableW, table::kTableH);
    int checked = 0;
    for (const auto& h : zuvex::test::handsOf(zuvex::test::corpusFiles())) {
        for (int front = 0; front < h.view->playerCount; ++front) {
            const LabelData labels = LabelData::fromViews(*h.view, h.record, h.hand, front);
            auto taken = fixed;
            for (int seat = 1; seat <= 4; ++seat)
                for (const LabelKind kind : {LabelKind::Start, LabelKind::End}) {
                    const std::string text = nameLabel(labels, seat, kind);
                    if (!text.empty())
                        taken.push_back({"label " + std::to_string(seat),
                                         labelCells(seat, static_cast<int>(text.size()))});
                }
            for (const int length : {20, 60, AnalysisOverlay::kMaxLength}) {
                std::vector<QRect> boxes;
                for (int seat = 1; seat <= 4; ++seat) {
                    const QRect box = AnalysisOverlay::boxOf(labels, seat, length);
                    if (box.isEmpty())
                        continue;
                    EXPECT_TRUE(tableRect.contains(box)) << h.where() << " seat " << seat;
                    for (const auto& [name, r] : taken)
                        EXPECT_FALSE(box.intersects(r))
                            << h.where() << " front " << front << " seat " << seat << " length "
                            << length << " meets " << name;
                    for (const QRect& other : boxes)
                        EXPECT_FALSE(box.intersects(other)) << h.where() << " seat " << seat;
                    boxes.push_back(box);
                    ++checked;
                }
                if (::testing::Test::HasFailure())
                    return;
            }
        }
    }
    EXPECT_GE(checked, 1000);
}

} // namespace
} // namespace zuvex::render
