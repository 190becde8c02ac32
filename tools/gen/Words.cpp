/*
 * Converts the words of the layout to CP932 in one go and keeps them until the program ends.
 * Callers of get() share this one table and can only read it.
 */
#include "tools/gen/Words.h"

#include "tools/gen/Cp932.h"

namespace zuvex::gen {

namespace {

Words makeWords() {
    Words w;
    w.tonpu = toCp932("東風戦");
    w.tonnan = toCp932("東南戦");
    w.threePlayers = toCp932("三人");
    w.rooms = {toCp932("ランキング"), toCp932("上級"), toCp932("超上級"), toCp932("一般")};
    w.table = toCp932("卓");
    w.start = toCp932("開始");
    w.end = toCp932("終了");
    w.startingPoints = toCp932("持点");
    w.hand = toCp932("局");
    w.repeats = toCp932("本場");
    w.riichiSticks = toCp932("(リーチ");
    w.fu = toCp932("符");
    w.han = toCp932("翻");
    w.ron = toCp932("ロン");
    w.tsumo = toCp932("ツモ");
    // The first entry just fills index 0, so that han 1 to 4 can be used as the index.
    w.numerals = {"", toCp932("一"), toCp932("二"), toCp932("三"), toCp932("四")};
    w.limits = {toCp932("満貫"), toCp932("ハネ満貫"), toCp932("倍満貫"), toCp932("三倍満貫"),
                toCp932("役満")};
    w.drawnHand = toCp932("流局");
    w.dora = toCp932("ドラ");
    w.doraMarker = toCp932("[表ドラ]");
    w.uraMarker = toCp932("[裏ドラ]");
    w.resultLine = toCp932("---- 試合結果 ----");
    w.rank = toCp932("位");
    // Must stay in the order of the Yaku enum, since the loop below pairs them by number: entry 9
    // belongs to Yaku::Riichi.
    const char* yaku[] = {"白",         "発",       "中",       "場風",    "自風",
                          "断ヤオ",     "混一色",   "清一色",   "七対子",  "リーチ",
                          "門前清模和", "海底摸月", "河底撈魚", "嶺上開花"};
    for (int i = 0; i < static_cast<int>(Yaku::Count); ++i)
        w.yaku[i] = toCp932(yaku[i]);
    return w;
}

} // namespace

const Words& Words::get() {
    // A local static is initialised once even if several threads get here together; the others
    // wait until it is ready.
    static const Words words = makeWords();
    return words;
}

} // namespace zuvex::gen
