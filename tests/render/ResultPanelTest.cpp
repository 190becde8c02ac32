// The result panel drawn at the end of a hand: its lines (outcome, each player's change from the
// front seat on), its pixels in the strip below the front hand, and the strip put back.
#include "render/ResultPanel.h"
#include "codec/SjisCodec.h"
#include "render/TableRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zuvex::render {
namespace {

using codec::fromSjis;
using codec::toSjis;

std::string sj(const char* utf8) {
    return toSjis(QString::fromUtf8(utf8));
}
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

TEST(ResultPanel, LinesHoldTheOutcomeAndEachChangeFromTheFrontSeatOn) {
    LabelData d = labels();
    auto lines = ResultPanel::lines(d);
    EXPECT_EQ(utf8(lines[0]), "ハネ満貫ツモ 断ヤオ 門前清模和 リーチ");
    EXPECT_EQ(utf8(lines[1]), "[北]あなた -3000  [東]下家 -12000  [南]対面 +2400  [西]上家 +12600");

    d.front = 2; // player 3 at the bottom
    d.handRecord[1] = sj("    流局");
    lines = ResultPanel::lines(d);
    EXPECT_EQ(utf8(lines[0]), "流局");
    EXPECT_EQ(utf8(lines[1]), "[南]対面 +2400  [西]上家 +12600  [北]あなた -3000  [東]下家 -12000");

    // A record without an outcome line (the hands follow the header) has no headline.
    d.handRecord.erase(d.handRecord.begin() + 1);
    EXPECT_EQ(ResultPanel::lines(d)[0], "");
}

// The strip names players by their bare names (rank and sex are no part of them), and a line
// of long names is drawn smaller rather than run off the table: the last change stays in sight.
TEST(ResultPanel, BareNamesAndALongLineStaysOnTheStrip) {
    LabelData d = labels();
    d.players = {sj("ガミゴン      R2104"), sj("愛内里菜      R2139"), sj("ranu-         R2185"),
                 sj("ネームレス７  R2053")};
    d.names = {sj("ガミゴン"), sj("愛内里菜"), sj("ranu-"), sj("ネームレス７")};
    EXPECT_EQ(utf8(ResultPanel::lines(d)[1]),
              "[北]ガミゴン -3000  [東]愛内里菜 -12000  [南]ranu- +2400  [西]ネームレス７ +12600");

    // Four names of 16 bytes, the longest the other writer's player line gave.
    d.names = {sj("なりたぶらいあん"), sj("リップルラップル"), sj("ネームレスネーム"),
               sj("センチメンタル７")};
    // The last player's change is in sight when changing its last digit changes the picture.
    const auto strip = [](const LabelData& labels) {
        TableCanvas canvas;
        ResultPanel::draw(canvas, DispFont().family(), labels);
        return canvas.image().copy(0, ResultPanel::kTop, TableCanvas::kWidth,
                                   TableCanvas::kHeight - ResultPanel::kTop);
    };
    const QImage shown = strip(d);
    LabelData other = d;
    other.runningPoints[3][2] += 9; // 上家, the last: +12600 becomes +12609
    EXPECT_NE(strip(other), shown);
}

TEST(ResultPanel, DrawnInTheStripBelowTheHandsAndPaintedOutAgain) {
    TableRenderer renderer;
    renderer.setLabels(labels());
    renderer.fillGreen(0, 0, TableCanvas::kWidth, TableCanvas::kHeight);
    const QImage before = renderer.image().copy();
    TableCanvas canvas;
    ResultPanel::draw(canvas, DispFont().family(), labels());
    const QImage& drawn = canvas.image();
    int white = 0;
    for (int y = 0; y < TableCanvas::kHeight; ++y)
        for (int x = 0; x < TableCanvas::kWidth; ++x) {
            const bool isWhite = drawn.pixel(x, y) == 0xFFFFFFFF;
            if (y < ResultPanel::kTop) {
                ASSERT_FALSE(isWhite) << "above the strip at " << x << "," << y;
            }
            white += isWhite ? 1 : 0;
        }
    // Both lines are written: white pixels in each line's band.
    auto whiteIn = [](const QImage& image, int top) {
        int n = 0;
        for (int y = top; y < top + ResultPanel::kLineHeight; ++y)
            for (int x = 0; x < TableCanvas::kWidth; ++x)
                n += image.pixel(x, y) == 0xFFFFFFFF ? 1 : 0;
        return n;
    };
    const int second = ResultPanel::kTop + ResultPanel::kLineHeight;
    EXPECT_GT(whiteIn(drawn, ResultPanel::kTop), 100);
    EXPECT_GT(whiteIn(drawn, second), 100);
    EXPECT_EQ(white, whiteIn(drawn, ResultPanel::kTop) + whiteIn(drawn, second));

    ResultPanel::erase(canvas);
    EXPECT_TRUE(canvas.image() == TableCanvas().image()) << "the strip is table green again";

    // Through the drawing interface: the end labels bring the panel, the put-back takes it.
    renderer.drawSeatLabels(replay::SeatLabels::WithResult);
    EXPECT_GT(whiteIn(renderer.image(), ResultPanel::kTop), 100);
    renderer.drawSeatLabels(replay::SeatLabels::WithoutResult);
    for (int y = ResultPanel::kTop; y < TableCanvas::kHeight; ++y)
        for (int x = 0; x < TableCanvas::kWidth; ++x)
            ASSERT_EQ(renderer.image().pixel(x, y), before.pixel(x, y)) << x << "," << y;
}

} // namespace
} // namespace zuvex::render
