/*
 * Turns han and fu into base points, base points into payments, and the result into the words of
 * the outcome line. value() comes first, as winChanges() and appendOutcome() both work from its
 * WinValue. A payment is booked as a minus for the payer and the same plus for the winner, so the
 * changes cancel out.
 */
#include "tools/gen/Scoring.h"

#include "tools/gen/Words.h"

namespace zuvex::gen {

namespace {

int roundUp100(int points) {
    // Adding 99 makes the integer division round up: 3840 gives 3939 / 100 = 39, so 3900.
    return (points + 99) / 100 * 100;
}

} // namespace

WinValue Scoring::value(int han, int fu) {
    WinValue v;
    v.han = han;
    v.fu = fu;
    if (han >= 13) {
        v.limit = 4;
        v.basic = 8000;
    } else if (han >= 11) {
        v.limit = 3;
        v.basic = 6000;
    } else if (han >= 8) {
        v.limit = 2;
        v.basic = 4000;
    } else if (han >= 6) {
        v.limit = 1;
        v.basic = 3000;
    } else {
        // 30 fu and 3 han give 30 << 5 = 960. 40 fu and 4 han give 2560, which is over 2000 and
        // becomes limit 0.
        v.basic = fu << (han + 2);
        if (han >= 5 || v.basic > 2000) {
            v.limit = 0;
            v.basic = 2000;
        }
    }
    return v;
}

std::array<int, 4> Scoring::winChanges(const WinValue& value, int players, int winner,
                                       int discarder, int dealer, int repeats,
                                       const std::array<bool, 4>& riichi) {
    std::array<int, 4> change{};
    const bool dealerWins = winner == dealer;
    if (discarder >= 0) {
        // The discarder pays for the whole table: base 960 costs 3900, or 5800 when the dealer
        // wins, plus 300 per repeat even with three players.
        const int paid = roundUp100(value.basic * (dealerWins ? 6 : 4)) + 300 * repeats;
        change[discarder] -= paid;
        change[winner] += paid;
    } else {
        for (int p = 0; p < players; ++p) {
            if (p == winner)
                continue;
            // Shares are rounded one by one: at base 960 a non-dealer gets 2000 from the dealer
            // and 1000 from each other player.
            const int share = (dealerWins || p == dealer) ? 2 : 1;
            const int paid = roundUp100(value.basic * share) + 100 * repeats;
            change[p] -= paid;
            change[winner] += paid;
        }
    }
    for (int p = 0; p < players; ++p)
        if (riichi[p] && p != winner) {
            change[p] -= 1000;
            change[winner] += 1000;
        }
    return change;
}

std::array<int, 4> Scoring::drawChanges(int players, const std::array<bool, 4>& ready) {
    std::array<int, 4> change{};
    int readyCount = 0;
    for (int p = 0; p < players; ++p)
        readyCount += ready[p];
    // This return also keeps the divisions below from dividing by zero. The pots split without
    // remainder: 3000 by 1 to 3 players, 2000 by 1 or 2.
    if (readyCount == 0 || readyCount == players)
        return change;
    const int pot = players == 4 ? 3000 : 2000;
    for (int p = 0; p < players; ++p)
        change[p] = ready[p] ? pot / readyCount : -pot / (players - readyCount);
    return change;
}

void Scoring::appendOutcome(std::string& out, const WinValue& value, bool selfDraw,
                            const YakuList& yaku, int dora) {
    const Words& w = Words::get();
    if (value.limit < 0) {
        out += std::to_string(value.fu);
        out += w.fu;
        out += ' ';
        // Without a limit han is at most 4, because value() makes five or more a limit; numerals
        // ends at index 4.
        out += w.numerals[value.han];
        out += w.han;
    } else {
        out += w.limits[value.limit];
    }
    out += selfDraw ? w.tsumo : w.ron;
    out += ' ';
    for (int y = 0; y < static_cast<int>(Yaku::Count); ++y)
        if (yaku.has(static_cast<Yaku>(y))) {
            out += w.yaku[y];
            out += ' ';
        }
    if (dora > 0) {
        out += w.dora;
        out += std::to_string(dora);
        out += ' ';
    }
}

} // namespace zuvex::gen
