// The hand analysis over the table: it paints only inside the boxes beside the labels of shown
// hands, with the waits' tile pictures taken from the tile sheet.
#include "CodedSheet.h"

#include "codec/SjisCodec.h"
#include "render/AnalysisOverlay.h"
#include "replay/HandModel.h"

#include <gtest/gtest.h>

#include <set>

namespace zuvex::render {
namespace {

// The record text and names in LabelData are Shift-JIS bytes, while the literals in this source
// are UTF-8, so each one passes through here.
std::string sj(const char* utf8) {
    return codec::toSjis(QString::fromUtf8(utf8));
}

LabelData labels() {
    LabelData d;
    // The four hand lines stand in place order. analysis() fills its seats in game order, so the
    // ready hand of line [1北] here is entry 2 there.
    d.handRecord = {
        sj("  東1局 0本場(リーチ0) 対面 2600 上家 -2600 "),
        sj("    40符 二飜ロン 断ヤオ リーチ"),
        sj("    [1北]1m2m3m4m5m6m7m8m9m1p1p3p4p"),
        sj("    [2東]1m2m4m8m2p5p1s7s7s南北白発"),
        sj("    [3南]1m1m1m2m2m2m3m3m3m4m4m4m5m5m"),
        sj("    [4西]7m8m1p3p3p4p9p4s7s9s西北発"),
        sj("    [表ドラ]西 [裏ドラ]3s"),
    };
    d.players = {sj("あなた"), sj("下家"), sj("対面"), sj("上家")};
    d.runningPoints = {std::vector<std::int64_t>{25000}, std::vector<std::int64_t>{25000},
                       std::vector<std::int64_t>{25000}, std::vector<std::int64_t>{25000}};
    return d;
}

// Drawn with kFront at the bottom, the places 1..4 hold game seats 2, 3, 0, 1.
constexpr int kFront = 2;

// Place 1 ready on 2p and 5p, place 2 far, place 3 complete, place 4 one away.
replay::HandAnalysis analysis() {
    replay::HandState st;
    const std::array<std::string, 4> hands = {
        "1m1m1m2m2m2m3m3m3m4m4m4m5m5m", sj("7m8m1p3p3p4p9p4s7s9s西北発"),
        "1m2m3m4m5m6m7m8m9m1p1p3p4p", sj("1m2m4m8m2p5p1s7s7s南北白発")};
    // The index s is the game seat. With kFront = 2, place p shows seat (p - 1 + 2) % 4: place 1
    // takes hands[2], place 4 takes hands[1].
    for (std::size_t s = 0; s < hands.size(); ++s)
        st.seats[s].concealed = *replay::tilesFromText(hands[s]);
    replay::HandAnalysis a;
    a.update(st, {}, 0);
    return a;
}

QImage blueTable() {
    QImage img(TableCanvas::kWidth, TableCanvas::kHeight, QImage::Format_RGB32);
    // decode() refuses this blue, since its red byte 0 gives orientation 0, so bare table is not
    // taken for a tile picture.
    img.fill(0xFF0000FF);
    return img;
}

TEST(AnalysisOverlay, ShantenTexts) {
    EXPECT_EQ(AnalysisOverlay::shantenText(-1), sj("和了形"));
    EXPECT_EQ(AnalysisOverlay::shantenText(0), sj("聴牌"));
    EXPECT_EQ(AnalysisOverlay::shantenText(2), sj("2向聴"));
}

TEST(AnalysisOverlay, PaintsOnlyInTheBoxesOfShownHands) {
    const LabelData d = labels();
    const auto a = analysis();
    const QImage table = blueTable();
    const TileSheet sheet = test::codedSheet();
    // The flags hide hands by place, not by game seat: index 1 is place 2, which holds game seat
    // 3.
    const QImage shown =
        AnalysisOverlay::compose(table, sheet, d, a, kFront, {false, true, false, false});

    // Places count from 1, so entry 0 stays unused here and in changed, and 0 can stand for "in no
    // box" below.
    std::array<QRect, 5> box;
    for (int s = 1; s <= 4; ++s)
        box[static_cast<std::size_t>(s)] =
            AnalysisOverlay::boxOf(d, s, AnalysisOverlay::kMaxLength);
    EXPECT_GT(box[1].left(), NameX[1] + 100); // after the label's text
    for (int s = 1; s <= 4; ++s) {
        const QRect b = box[static_cast<std::size_t>(s)];
        // The height is one text row for the side places too, so the analysis runs level there and
        // is not turned.
        EXPECT_EQ(b.height(), kFontCellHeight);
        EXPECT_TRUE(QRect(0, 0, TableCanvas::kWidth, TableCanvas::kHeight).contains(b)) << s;
        for (int t = s + 1; t <= 4; ++t)
            EXPECT_FALSE(b.intersects(box[static_cast<std::size_t>(t)])) << s << " " << t;
    }

    std::array<int, 5> changed{};
    std::set<std::pair<int, int>> cells; // tile cells seen in seat 1's box
    for (int y = 0; y < table.height(); ++y)
        for (int x = 0; x < table.width(); ++x) {
            // A pixel painted in the table's own blue would not count as changed.
            if (shown.pixel(x, y) == table.pixel(x, y))
                continue;
            int in = 0;
            // The boxes were checked above to be disjoint, so at most one place matches and the
            // loop needs no break.
            for (int s = 1; s <= 4; ++s)
                if (box[static_cast<std::size_t>(s)].contains(x, y))
                    in = s;
            // This has to be an ASSERT: it ends the test at the first stray pixel, where an EXPECT
            // would report each one.
            ASSERT_NE(in, 0) << "painted outside the boxes at " << x << "," << y;
            ++changed[static_cast<std::size_t>(in)];
            if (const auto px = test::decode(shown.pixel(x, y))) {
                EXPECT_EQ(in, 1) << "a tile picture beside a hand that is not ready";
                EXPECT_EQ(px->orientation, 1);
                cells.insert({px->column, px->row});
            }
        }
    EXPECT_GT(changed[1], 0);
    EXPECT_EQ(changed[2], 0) << "seat 2's hand is hidden";
    EXPECT_GT(changed[3], 0);
    EXPECT_GT(changed[4], 0);
    // 2p and 5p: columns 1 and 4 of the p row, at half size.
    EXPECT_EQ(cells, (std::set<std::pair<int, int>>{{1, 1}, {4, 1}}));
}

// The labels and hands are those of the test above, which do paint, so the flags alone account for
// the unchanged picture.
TEST(AnalysisOverlay, AllHiddenLeavesTheTableAsItIs) {
    const QImage table = blueTable();
    EXPECT_EQ(AnalysisOverlay::compose(table, test::codedSheet(), labels(), analysis(), kFront,
                                       {true, true, true, true}),
              table);
}

} // namespace
} // namespace zuvex::render
