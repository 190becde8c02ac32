// Outcome lines of both writers read into the format's point text and yaku, worked by hand from
// the standard payment table.
#include "export/WinText.h"

#include <gtest/gtest.h>

namespace zuvex::exporter {
namespace {

struct WinCase {
    const char* line;
    bool open, dealer;
    const char* pointText; // with the payment the standard table gives
    std::vector<std::string> yaku;
};

TEST(WinText, BothWritersLinesInTheFormatsForm) {
    const WinCase cases[] = {
        {"30符1000点1飜ロン 断幺九1", false, false, "30符1飜1000点", {"断幺九(1飜)"}},
        {"30符7700点4飜ロン 役牌 發1 ドラ3",
         true,
         false,
         "30符4飜7700点",
         {"役牌 發(1飜)", "ドラ(3飜)"}},
        {"40符 二翻ロン 中 ドラ1 ", true, false, "40符2飜2600点", {"役牌 中(1飜)", "ドラ(1飜)"}},
        {"40符 二飜ツモ リーチ 門前清模和",
         false,
         false,
         "40符2飜700-1300点",
         {"立直(1飜)", "門前清自摸和(1飜)"}},
        {"30符 一翻ツモ 門前清模和", false, true, "30符1飜500点∀", {"門前清自摸和(1飜)"}},
        {"40符 三翻ツモ 発 混一色", true, true, "40符3飜2600点∀", {"役牌 發(1飜)", "混一色(2飜)"}},
        {"満貫ツモ 断ヤオ 平和 リーチ 門前清模和 ドラ1",
         false,
         false,
         "満貫2000-4000点",
         {"断幺九(1飜)", "平和(1飜)", "立直(1飜)", "門前清自摸和(1飜)", "ドラ(1飜)"}},
        {"ハネ満貫ロン 自風 混一色 ドラ3",
         false,
         true,
         "跳満18000点",
         {"自風 東(1飜)", "混一色(3飜)", "ドラ(3飜)"}},
        {"跳満ツモ 役牌 白1 自風 西1 混一色2 ドラ2 赤ドラ1",
         true,
         false,
         "跳満3000-6000点",
         {"役牌 白(1飜)", "自風 西(1飜)", "混一色(2飜)", "ドラ(2飜)", "赤ドラ(1飜)"}},
        {"40符 三翻ロン 場風 自風 ドラ1",
         true,
         true,
         "40符3飜7700点",
         {"場風 南(1飜)", "自風 東(1飜)", "ドラ(1飜)"}},
        {"25符3200点3飜ロン 立直1 七対子2 裏ドラ0",
         false,
         false,
         "25符3飜3200点",
         {"立直(1飜)", "七対子(2飜)", "裏ドラ(0飜)"}},
        {"40符 四翻ロン 断ヤオ ドラ3", true, false, "満貫8000点", {"断幺九(1飜)", "ドラ(3飜)"}},
        {"役満ロン 国士無双", false, false, "役満32000点", {"国士無双(役満)"}},
        // A word no table knows keeps its text and takes the han left over.
        {"30符 三翻ロン 謎役 ドラ1", false, false, "30符3飜3900点", {"謎役(2飜)", "ドラ(1飜)"}},
    };
    for (const auto& c : cases) {
        WinContext context;
        context.open = c.open;
        context.roundWind = 1;
        context.seatWind = c.dealer ? 0 : 2;
        const WinText win = readWinText(c.line, context);
        EXPECT_EQ(pointText(win, c.dealer, paymentOf(win, c.dealer)), c.pointText) << c.line;
        std::vector<std::string> yaku;
        for (const auto& y : win.yaku)
            yaku.push_back(yakuText(y));
        EXPECT_EQ(yaku, c.yaku) << c.line;
    }
}

// Where the header paid other than the table gives, the point text says what the header paid.
TEST(WinText, ThePointTextSaysWhatTheHeaderPaid) {
    const WinText win = readWinText("40符2飜2600点2飜ロン 断幺九1 ドラ1", {});
    Payment paid;
    paid.ron = 3900;
    EXPECT_EQ(pointText(win, false, paid), "40符2飜3900点");
    const WinText tsumo = readWinText("満貫ツモ 立直 門前清模和 ドラ3", {});
    paid = Payment{true, 0, 2000, 4000};
    EXPECT_EQ(paymentOf(tsumo, false), paid);
    EXPECT_EQ(pointText(tsumo, false, Payment{true, 0, 2100, 4100}), "満貫2100-4100点");
}

} // namespace
} // namespace zuvex::exporter
