#pragma once
// Points of a hand: the value of a win, who pays whom, tenpai payments after a drawn hand, and
// the outcome line's text. Every set of changes sums to zero.
#include "tools/gen/YakuFinder.h"

#include <array>
#include <string>

namespace zuvex::gen {

struct WinValue {
    int han = 0;
    int fu = 0;
    int basic = 0;  // base points: fu * 2^(han+2), or the limit's
    int limit = -1; // -1 none; 0 満貫, 1 ハネ満貫, 2 倍満貫, 3 三倍満貫, 4 役満
};

class Scoring {
public:
    static WinValue value(int han, int fu);

    // Changes by player index (0-based). discarder is -1 for a self-drawn win. Each riichi
    // player other than the winner hands the winner the 1000 points of the stick.
    static std::array<int, 4> winChanges(const WinValue& value, int players, int winner,
                                         int discarder, int dealer, int repeats,
                                         const std::array<bool, 4>& riichi);
    // Tenpai payments after a drawn hand: the players not ready pay those ready (3000 in all
    // with four players, 2000 with three); nothing moves when all or none are ready.
    static std::array<int, 4> drawChanges(int players, const std::array<bool, 4>& ready);

    // The outcome line without its leading blanks, e.g. "40符 二翻ロン 断ヤオ リーチ ドラ1 ".
    static void appendOutcome(std::string& out, const WinValue& value, bool selfDraw,
                              const YakuList& yaku, int dora);
};

} // namespace zuvex::gen
