// The result of a hand: its lines (outcome, each player's change from the front seat on) and the
// band below the table that shows them at the end of the hand, and only there.
#include "ScenePosition.h"

#include "codec/SjisCodec.h"
#include "render/LabelData.h"
#include "table/SeatLabels.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zuvex::render {
namespace {

using codec::fromSjis;
using test::sj;

std::string utf8(const std::string& s) {
    return fromSjis(s).toStdString();
}

// Players 1..4 sit 北 東 南 西; scores before the hand (index 1) and after it.
LabelData labels() {
    LabelData d;
    d.handRecord = {
        sj("  東2局 0本場(リーチ0) 上家 12600 対面 2400 あなた -3000 下家 -12000 "),
        sj("    ハネ満貫ツモ 断ヤオ 門前清模和 リーチ "),
        sj("    [1北]1m2m5m9m1p3p7p7p8p1s4s4s東"),
        sj("    [2東]1m2m4m8m2p5p1s7s7s南北白発"),
        sj("    [3南]1m4m7m9m2p2p8p5s8s8s9s中中"),
        sj("    [4西]7m8m1p3p3p4p9p4s7s9s西北発"),
        sj("    [表ドラ]西 [裏ドラ]3s"),
    };
    d.players = {sj("あなた"), sj("下家"), sj("対面"), sj("上家")};
    d.runningPoints = {std::vector<std::int64_t>{25000, 25000, 22000},
                       std::vector<std::int64_t>{25000, 25000, 13000},
                       std::vector<std::int64_t>{25000, 27600, 30000},
                       std::vector<std::int64_t>{25000, 22400, 35000}};
    d.handIndex = 1;
    return d;
}

TEST(ResultLines, HoldTheOutcomeAndEachChangeFromTheFrontSeatOn) {
    LabelData d = labels();
    auto lines = table::resultLines(d);
    EXPECT_EQ(utf8(lines[0]), "ハネ満貫ツモ 断ヤオ 門前清模和 リーチ");
    EXPECT_EQ(utf8(lines[1]), "[北]あなた -3000  [東]下家 -12000  [南]対面 +2400  [西]上家 +12600");

    d.front = 2; // player 3 at the bottom
    d.handRecord[1] = sj("    流局");
    lines = table::resultLines(d);
    EXPECT_EQ(utf8(lines[0]), "流局");
    EXPECT_EQ(utf8(lines[1]), "[南]対面 +2400  [西]上家 +12600  [北]あなた -3000  [東]下家 -12000");

    // A record without an outcome line (the hands follow the header) has no headline.
    d.handRecord.erase(d.handRecord.begin() + 1);
    EXPECT_EQ(table::resultLines(d)[0], "");
}

// The band's white pixels in line k (0 the status line).
int whiteInLine(const QImage& image, int k) {
    const int top = table::kPanelTop + table::kPanelPad + k * table::kPanelLine;
    int n = 0;
    for (int y = top; y < top + table::kPanelLine; ++y)
        for (int x = 0; x < table::kTableW; ++x)
            n += image.pixel(x, y) == kWhite ? 1 : 0;
    return n;
}

// The picture of the position of labels' hand, at its end or before it.
QImage picture(const LabelData& labels, bool ended) {
    test::ScenePosition p;
    p.texts = sceneTexts(labels);
    p.state.ended = ended;
    return p.paint();
}

// The strip names players by their bare names (rank and sex are no part of them), and a band of
// long names keeps the last player's change in sight.
TEST(ResultLines, BareNamesAndTheLastChangeStaysInSight) {
    LabelData d = labels();
    d.players = {sj("ガミゴン      R2104"), sj("愛内里菜      R2139"), sj("ranu-         R2185"),
                 sj("ネームレス７  R2053")};
    d.names = {sj("ガミゴン"), sj("愛内里菜"), sj("ranu-"), sj("ネームレス７")};
    EXPECT_EQ(utf8(table::resultLines(d)[1]),
              "[北]ガミゴン -3000  [東]愛内里菜 -12000  [南]ranu- +2400  [西]ネームレス７ +12600");

    // Four names of 16 bytes, the longest the other writer's player line gave.
    d.names = {sj("なりたぶらいあん"), sj("リップルラップル"), sj("ネームレスネーム"),
               sj("センチメンタル７")};
    // The last player's change is in sight when changing its last digit changes the picture.
    const QImage shown = picture(d, true);
    LabelData other = d;
    other.runningPoints[3][2] += 9; // 上家, the last: +12600 becomes +12609
    EXPECT_NE(picture(other, true).copy(0, table::kTableH, table::kTableW, table::kPanelH),
              shown.copy(0, table::kTableH, table::kTableW, table::kPanelH));
}

// The outcome and the seats' changes are written in the band at the end, below the table; before
// the end the band holds the status line alone, and the table above is the same.
TEST(ResultLines, InTheBandAtTheEndOnly) {
    const QImage before = picture(labels(), false);
    const QImage end = picture(labels(), true);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(whiteInLine(before, k), 0) << "line " << k;
        EXPECT_GT(whiteInLine(end, k), 100) << "line " << k;
    }
    EXPECT_GT(whiteInLine(before, 0), 100);
    // Above the band only the labels change (they carry the result too).
    for (int y = 0; y < table::kTableH; ++y)
        for (int x = 0; x < table::kTableW; ++x)
            if (end.pixel(x, y) != before.pixel(x, y)) {
                ASSERT_TRUE(y >= 330 || y < 100 || x < 120 || x > 500) << x << "," << y;
            }
}

} // namespace
} // namespace zuvex::render
