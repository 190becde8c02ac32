#pragma once
// A win's outcome line read into the format's point text and yaku (docs/tenhou-json.md, "Point
// text and yaku", holds the whole table of names).
//
// Both writers' lines are read: Tenhou's client writes "30符7700点4飜ロン 役牌 發1 ドラ3" (each
// yaku with its han, a name may hold a blank), 東風荘 writes "40符 二翻ロン 中 ドラ1" or
// "満貫ツモ 断ヤオ リーチ" (han in kanji numerals or not at all, yaku by name only: each gets
// its standard han, one less for the yaku that lose one when the hand is open).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zuvex::exporter {

enum class Limit { None, Mangan, Haneman, Baiman, Sanbaiman, Yakuman };

struct WinYaku {
    std::string name; // the format's name (UTF-8), or the word as written when unknown
    int han = 0;
    bool yakuman = false;
    bool known = true;
};

struct WinText {
    int fu = 0;
    int han = -1; // -1 where the line gives none
    Limit limit = Limit::None;
    bool tsumo = false;
    std::vector<WinYaku> yaku;
};

// What the win is for the yaku whose name depends on it.
struct WinContext {
    bool open = false; // the winner called a tile (chi, pon, open kan)
    int roundWind = 0; // 0 東 .. 3 北
    int seatWind = 0;  // the winner's
};

// Reads an outcome line (UTF-8): the words up to the first holding ロン or ツモ are the point
// words, every word after them names a yaku. A word that names no yaku known is kept as written
// and takes the han left over (the point words' han less the others'; 0 where unknown).
WinText readWinText(std::string_view outcomeUtf8, const WinContext& context);
// The same into win, whose lists keep their room.
void readWinText(std::string_view outcomeUtf8, const WinContext& context, WinText& win);

// The payments of a win: ron (the discarder's), or a tsumo's payments by a non-dealer and by the
// dealer (a dealer's tsumo: every payer's in nonDealer). Base payments, without honba and
// sticks.
struct Payment {
    bool tsumo = false;
    std::int64_t ron = 0, nonDealer = 0, dealer = 0;
    bool operator==(const Payment&) const = default;
};

// The payment fu, han and limit give (the standard table, rounded up to 100); payment.ron and
// friends 0 where the text gives too little (no han and no limit).
Payment paymentOf(const WinText& win, bool dealerWins);

// The format's point text: "30符1飜1000点", "40符2飜700-1300点", "30符2飜1000点∀", "満貫8000点",
// "満貫2000-4000点", "跳満6000点∀". paid is what the text says was paid.
std::string pointText(const WinText& win, bool dealerWins, const Payment& paid);
// The same into text (its room kept).
void pointText(const WinText& win, bool dealerWins, const Payment& paid, std::string& text);

// A yaku as the format writes it: "断幺九(1飜)", "国士無双(役満)".
std::string yakuText(const WinYaku& yaku);

} // namespace zuvex::exporter
