/*
 * Plays one hand record on plain hand texts, two bytes a tile, and collects a message for each
 * failed check instead of stopping at the first. tileKind maps a code to an index 0-33 that the
 * counting, sorting and completeness helpers share. replayHand checks the starting hands and dora
 * lists, splits the move texts into tokens and walks them in order. Rules that span two moves use
 * flags or the previous token. Tile totals and the way the hand ends are checked last.
 */
#include "HandReplayer.h"

#include <algorithm>
#include <cctype>

namespace zuvex::test {

namespace {

// Honour n sits at bytes 2n and 2n + 1, and this order fixes kinds 27 to 33 in tileKind. The text
// is converted once, on the first call.
const std::string& honours() {
    static const std::string text = sjis("東南西北白発中");
    return text;
}

std::string lower(const std::string& code) {
    std::string out = code;
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// First position (0-based, on a 2-byte boundary) of a tile code in a hand text.
std::size_t findTile(const std::string& hand, const std::string& code, bool ignoreCase) {
    for (std::size_t i = 0; i + 1 < hand.size(); i += 2) {
        const std::string unit = hand.substr(i, 2);
        // With ignoreCase the leftmost copy wins whatever its case; in a hand ordered by sortHand
        // that is the red five if there is one.
        if (unit == code || (ignoreCase && lower(unit) == lower(code)))
            return i;
    }
    return std::string::npos;
}

int countKind(const std::string& hand, int kind) {
    int n = 0;
    for (std::size_t i = 0; i + 1 < hand.size(); i += 2)
        n += tileKind(hand.data() + i) == kind;
    return n;
}

bool allTiles(const std::string& text) {
    if (text.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < text.size(); i += 2)
        if (tileKind(text.data() + i) < 0)
            return false;
    return true;
}

// One move split up: 4C4s5s has seat 4, action C and tiles 4s and 5s. Bad codes can stay in tiles,
// because replayHand reports them and keeps the token.
struct Token {
    int seat = 0; // player number
    char action = 0;
    std::vector<std::string> tiles;
};

// Backtracking search that must use up all tiles in c. The lowest kind left can only be in a
// triplet or start a run, as no lower tile remains, so two tries per step are enough. Each try
// puts its tiles back, so the caller finds c unchanged.
bool completeFrom(std::array<int, 34>& c, int from, int sets) {
    int i = from;
    while (i < 34 && c[i] == 0)
        ++i;
    if (i == 34)
        return sets == 0;
    if (c[i] >= 3) {
        c[i] -= 3;
        const bool ok = completeFrom(c, i, sets - 1);
        c[i] += 3;
        if (ok)
            return true;
    }
    // Only suits have runs, and the start must be digit 7 or lower to keep i + 2 in the suit. 8m
    // is kind 7, and 7 % 9 = 7 is refused, so 8m9m1p is no run.
    if (i < 27 && i % 9 <= 6 && c[i + 1] > 0 && c[i + 2] > 0) {
        --c[i];
        --c[i + 1];
        --c[i + 2];
        const bool ok = completeFrom(c, i, sets - 1);
        ++c[i];
        ++c[i + 1];
        ++c[i + 2];
        if (ok)
            return true;
    }
    return false;
}

} // namespace

// Reads two bytes, so both must be readable. 5m is 9 * 0 + 4 = 4, 1p is 9, 9s is 26; honours start
// at 27, so 発 at index 5 is 32.
int tileKind(const char* code) {
    const char d = code[0];
    const char s = code[1];
    if (d >= '1' && d <= '9') {
        const char* suits = "mps";
        for (int g = 0; g < 3; ++g)
            if (s == suits[g] || s == std::toupper(static_cast<unsigned char>(suits[g])))
                return 9 * g + (d - '1');
        return -1;
    }
    const std::string& h = honours();
    for (int i = 0; i < 7; ++i)
        if (code[0] == h[2 * i] && code[1] == h[2 * i + 1])
            return 27 + i;
    return -1;
}

std::string sortHand(const std::string& hand) {
    std::vector<std::string> units;
    for (std::size_t i = 0; i + 1 < hand.size(); i += 2)
        units.push_back(hand.substr(i, 2));
    auto rank = [](const std::string& u) {
        // Doubling the kind leaves a place for the red five: 4m is 2 * 3 + 1 = 7, 5M is 2 * 4 + 0
        // = 8 and 5m is 9. An unknown code has kind -1 and goes to the front.
        return 2 * tileKind(u.data()) + !std::isupper(static_cast<unsigned char>(u[1]));
    };
    std::stable_sort(
        units.begin(), units.end(),
        [&rank](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
    std::string out;
    for (const auto& u : units)
        out += u;
    return out;
}

bool isCompleteHand(const std::array<int, 34>& counts, bool allowSevenPairs) {
    int total = 0;
    int pairs = 0;
    for (const int c : counts) {
        total += c;
        // Only a count of exactly 2 is a pair here, so four equal tiles do not pass as two of the
        // seven pairs.
        pairs += c == 2;
    }
    if (allowSevenPairs && total == 14 && pairs == 7)
        return true;
    // A pair and n sets make 3n + 2 tiles. The division below relies on it: 14 / 3 gives 4 sets,
    // and 2 / 3 gives none for a lone pair.
    if (total % 3 != 2)
        return false;
    std::array<int, 34> c = counts;
    for (int k = 0; k < 34; ++k) {
        if (c[k] < 2)
            continue;
        c[k] -= 2;
        const bool ok = completeFrom(c, 0, total / 3);
        c[k] += 2;
        if (ok)
            return true;
    }
    return false;
}

// The per-player arrays have four places, so players must be at most 4. The replay goes on after a
// problem, so one bad move can cause later messages.
ReplayedHand replayHand(const ParsedHand& record, bool doraInWall) {
    ReplayedHand out;
    auto fail = [&out](const std::string& what) { out.problems.push_back(what); };
    const int k = record.players;
    auto nextSeat = [k](int s) { return s % k + 1; };
    std::array<int, 34> seen{}; // tiles seen of each kind: hands, draws, dora indicators
    std::array<int, 3> redSeen{};
    std::array<int, 4> meldCount{};
    std::array<bool, 4> riichi{};

    for (int p = 0; p < k; ++p) {
        const std::string& start = record.start[p];
        if (!allTiles(start) || start.size() != 26)
            fail("starting hand " + std::to_string(p + 1) + " is not 13 tiles");
        out.hand[p] = start;
    }
    int dealer = 0;
    for (int p = 0; p < k; ++p)
        if (record.seatLabel[p] == honours().substr(0, 2))
            dealer = p + 1;
    if (dealer == 0)
        fail("no seat labelled 東");

    // Used for starting tiles and draws only. A discarded or called tile was counted when its
    // first owner got it; counting it again would report false fifth tiles.
    auto see = [&](const std::string& code) {
        const int kind = tileKind(code.data());
        if (kind < 0)
            return;
        ++seen[kind];
        if (code[0] == '5' && std::isupper(static_cast<unsigned char>(code[1])))
            ++redSeen[kind / 9];
    };
    for (int p = 0; p < k; ++p)
        for (std::size_t i = 0; i + 1 < record.start[p].size(); i += 2)
            see(record.start[p].substr(i, 2));
    // The table shows the tile before each listed dora: that tile is in the dead wall.
    for (const std::string* list : {&record.dora, &record.ura}) {
        if (!allTiles(*list))
            fail("dora list is not tile codes");
        for (std::size_t i = 0; i + 1 < list->size(); i += 2) {
            const int kind = tileKind(list->data() + i);
            if (kind < 0 || !doraInWall)
                continue;
            // Steps back inside the tile's own circle of nine digits, four winds or three dragons:
            // 5p (13) gives 4p (12), 1m (0) gives 9m (8), 東 (27) gives 北 (30), 白 (31) gives 中
            // (33).
            int before;
            if (kind < 27)
                before = kind % 9 == 0 ? kind + 8 : kind - 1;
            else if (kind < 31)
                before = kind == 27 ? 30 : kind - 1;
            else
                before = kind == 31 ? 33 : kind - 1;
            ++seen[before];
        }
    }

    std::vector<Token> tokens;
    for (const std::string& text : record.tokens) {
        Token t;
        if (text.size() < 2 || text[0] < '1' || text[0] > '0' + k) {
            fail("token '" + text + "' has no valid player digit");
            continue;
        }
        t.seat = text[0] - '0';
        t.action = text[1];
        if ((text.size() - 2) % 2 != 0 || !allTiles(text.substr(2)))
            fail("token '" + text + "' has bad tile fields");
        for (std::size_t i = 2; i + 1 < text.size(); i += 2)
            t.tiles.push_back(text.substr(i, 2));
        tokens.push_back(t);
    }

    int lastDraw = 0;      // player who drew last and has not changed the hand since, else 0
    bool afterKan = false; // the previous token was a kan: its replacement draw must follow
    int mustDiscard = 0;   // player who called and must discard next
    for (std::size_t n = 0; n < tokens.size(); ++n) {
        const Token& t = tokens[n];
        const Token* prev = n > 0 ? &tokens[n - 1] : nullptr;
        const int s = t.seat;
        std::string& h = out.hand[s - 1];
        std::string& m = out.melds[s - 1];
        const std::string where =
            "token " + std::to_string(n + 1) + " (" + record.tokens[n] + "): ";
        const bool prevIsDiscard = prev && (prev->action == 'd' || prev->action == 'D');
        const std::string called = prevIsDiscard && !prev->tiles.empty() ? prev->tiles[0] : "";
        // Returns the result so that a case can break off when the move cannot be played; where
        // the result is ignored, the move is played despite the message.
        auto need = [&](bool ok, const std::string& what) {
            if (!ok)
                fail(where + what);
            return ok;
        };
        if (n == 0)
            need(t.action == 'G' && s == dealer, "the first move is not the dealer's draw");
        // These checks judge the token by what the one before it left behind, so they must run
        // before the two flags are reset below.
        if (afterKan)
            need(t.action == 'G' && prev && prev->seat == s, "a kan is not followed by its draw");
        if (mustDiscard)
            need(t.action == 'd' && s == mustDiscard, "a call is not followed by the caller's d");
        // The turn goes on from the last discarder. If 1 discards and 3 calls pon and discards, 4
        // draws next.
        if (prevIsDiscard && t.action == 'G')
            need(s == nextSeat(prev->seat), "draw out of turn");
        if (prev && prev->action == 'R')
            need((t.action == 'd' || t.action == 'D') && s == prev->seat,
                 "riichi is not followed by its discard");
        if (prev && prev->action == 'A')
            fail(where + "a move after a win");
        afterKan = false;
        mustDiscard = 0;

        switch (t.action) {
        case 'G': {
            if (!need(t.tiles.size() == 1, "draw without one tile"))
                break;
            // The drawn tile stays unsorted at the end, because D takes its tile from there.
            h += t.tiles[0];
            see(t.tiles[0]);
            ++out.draws;
            // Each meld stands for three tiles, a kan too: after a closed kan the hand has 14 - 4
            // + 1 = 11 tiles, and 11 + 3 = 14.
            need(static_cast<int>(h.size() / 2) + 3 * meldCount[s - 1] == 14,
                 "not 14 tiles after the draw");
            lastDraw = s;
            break;
        }
        case 'd': {
            if (!need(t.tiles.size() == 1, "discard without one tile"))
                break;
            // riichi is set only by an earlier token, so prev is not null when it is read. The
            // discard right after R may still come from the hand.
            need(!riichi[s - 1] || prev->action == 'R', "a riichi hand discards from the hand");
            const std::size_t at = findTile(h, t.tiles[0], false);
            if (need(at != std::string::npos, "discarded tile is not in the hand"))
                h.erase(at, 2);
            h = sortHand(h);
            ++out.discards[s - 1];
            lastDraw = 0;
            break;
        }
        case 'D': {
            if (!need(t.tiles.size() == 1, "discard without one tile"))
                break;
            // R leaves lastDraw alone, so D may follow it. A discard, a call or a kan sets it to
            // 0.
            need(lastDraw == s, "D without the player's own draw before it");
            need(h.size() >= 2 && h.substr(h.size() - 2) == t.tiles[0],
                 "D names another tile than the drawn one");
            if (h.size() >= 2)
                h.erase(h.size() - 2);
            ++out.discards[s - 1];
            lastDraw = 0;
            break;
        }
        case 'N': {
            need(!riichi[s - 1], "a riichi hand calls");
            if (!need(prevIsDiscard && prev->seat != s, "pon does not follow another's discard"))
                break;
            // Distance from discarder to caller, modulo 4 and not 0, as the seats differ. Player 1
            // calling from 4 gets 1 - 4 + 4 = 1.
            int d = s - prev->seat;
            if (d < 0)
                d += 4;
            const char r = static_cast<char>('0' + d);
            // Meld text consists of three-byte units, a digit and a tile. 0 marks the caller's own
            // tile; another digit is the distance and also the place of the called tile: 1東0東0東,
            // 0東2東0東 or 0東0東3東.
            std::string units;
            if (r == '1')
                units += r + called;
            std::array<std::string, 2> taken;
            for (int i = 0; i < 2; ++i) {
                // The short form 3N takes two tiles like the discard, red or not; the long form
                // names both, which settles the use of a red five.
                const bool shortForm = t.tiles.empty();
                if (!shortForm && !need(t.tiles.size() == 2, "long pon without two tiles"))
                    break;
                const std::string want = shortForm ? called : t.tiles[i];
                need(shortForm || tileKind(want.data()) == tileKind(called.data()),
                     "pon tile of another kind");
                const std::size_t at = findTile(h, want, shortForm);
                if (!need(at != std::string::npos, "pon tile is not in the hand"))
                    break;
                taken[i] = h.substr(at, 2);
                // Taken out at once, or the second search would find the same tile again.
                h.erase(at, 2);
            }
            units += "0" + taken[0];
            if (r == '2')
                units += r + called;
            units += "0" + taken[1];
            if (r == '3')
                units += r + called;
            m.insert(0, units);
            ++meldCount[s - 1];
            mustDiscard = s;
            lastDraw = 0;
            break;
        }
        case 'C': {
            need(!riichi[s - 1], "a riichi hand calls");
            need(k == 4, "chi in a three-player game");
            if (!need(prevIsDiscard && s == nextSeat(prev->seat),
                      "chi does not follow the discard of the player before") ||
                !need(t.tiles.size() == 2, "chi without two tiles"))
                break;
            // Sorted because the called tile may be low, middle or high: 4C4s5s on a 6s turns 23,
            // 21, 22 into 21, 22, 23.
            std::array<int, 3> kinds{tileKind(called.data()), tileKind(t.tiles[0].data()),
                                     tileKind(t.tiles[1].data())};
            std::sort(kinds.begin(), kinds.end());
            // Consecutive kinds are not enough: 8m9m1p is 7, 8, 9, but 7 / 9 is 0 and 9 / 9 is 1.
            need(kinds[0] < 27 && kinds[0] / 9 == kinds[2] / 9 && kinds[1] == kinds[0] + 1 &&
                     kinds[2] == kinds[0] + 2,
                 "chi tiles do not form a run");
            std::string units = "1" + called;
            for (const auto& code : t.tiles) {
                const std::size_t at = findTile(h, code, false);
                if (!need(at != std::string::npos, "chi tile is not in the hand"))
                    break;
                units += "0" + h.substr(at, 2);
                h.erase(at, 2);
            }
            m.insert(0, units);
            ++meldCount[s - 1];
            mustDiscard = s;
            lastDraw = 0;
            break;
        }
        // One action covers three sorts of kan, told apart by the number of such tiles in the
        // hand: 1 is added to a pon, 3 take a discard, 4 are closed.
        case 'K': {
            if (!need(t.tiles.size() == 1, "kan without one tile"))
                break;
            const std::string code = t.tiles[0];
            need(lower(code) == code, "kan tile not written in lower case");
            const int kind = tileKind(code.data());
            const int held = countKind(h, kind);
            std::string taken;
            std::string w = h;
            for (int i = 0; i < 4; ++i) {
                const std::size_t at = findTile(w, code, true);
                if (at == std::string::npos)
                    break;
                taken += "0" + w.substr(at, 2);
                w.erase(at, 2);
            }
            if (held == 1) {
                need(lastDraw == s, "added kan without a draw before it");
                std::size_t at = std::string::npos;
                // The first unit of this kind should start the pon: its three tiles and the one in
                // the hand are all four copies, so no chi can hold another.
                for (std::size_t u = 0; u + 2 < m.size(); u += 3)
                    if (tileKind(m.data() + u + 1) == kind) {
                        at = u;
                        break;
                    }
                bool pon = at != std::string::npos && at + 9 <= m.size();
                for (int u = 0; pon && u < 3; ++u)
                    pon = tileKind(m.data() + at + 3 * u + 1) == kind;
                // The fourth tile becomes a unit marked X before the pon. meldCount stays, since
                // the pon is already counted.
                if (need(pon, "added kan without a pon of that tile"))
                    m.insert(at, "X" + code);
                h = w;
            } else if (held == 3) {
                if (!need(prevIsDiscard && prev->seat != s && tileKind(called.data()) == kind,
                          "open kan does not follow another's discard of that tile"))
                    break;
                need(!riichi[s - 1], "a riichi hand calls");
                int d = s - prev->seat;
                if (d < 0)
                    d += 4;
                const std::string u = std::string(1, static_cast<char>('0' + d)) + code;
                if (d == 1)
                    m.insert(0, u + taken);
                else if (d == 2)
                    m.insert(0, taken.substr(0, 3) + u + taken.substr(3));
                else
                    m.insert(0, taken + u);
                h = w;
                ++meldCount[s - 1];
            } else if (held == 4) {
                need(lastDraw == s, "closed kan without a draw before it");
                // All four units start with 0, so a closed kan does not count as open when riichi
                // is checked.
                m.insert(0, taken);
                h = w;
                ++meldCount[s - 1];
            } else {
                fail(where + "kan with " + std::to_string(held) + " such tiles in the hand");
            }
            h = sortHand(h);
            ++out.kans;
            afterKan = true;
            lastDraw = 0;
            break;
        }
        case 'R':
            need(lastDraw == s, "riichi without a draw before it");
            need(!riichi[s - 1], "second riichi");
            for (std::size_t u = 0; u < m.size(); u += 3)
                if (!need(m[u] == '0', "riichi with an open hand"))
                    break;
            riichi[s - 1] = true;
            break;
        case 'A': {
            need(n + 1 == tokens.size(), "a win that is not the last move");
            // Counts concealed tiles only. On an own draw the winning tile is already in h; a
            // discard is added to the counts alone, and h stays without it.
            std::array<int, 34> counts{};
            for (std::size_t i = 0; i + 1 < h.size(); i += 2)
                ++counts[tileKind(h.data() + i)];
            if (prev && prev->action == 'G' && prev->seat == s) {
                out.discarder = 0;
            } else if (prevIsDiscard && prev->seat != s) {
                out.discarder = prev->seat;
                ++counts[tileKind(called.data())];
            } else {
                fail(where + "a win neither on the own draw nor on the discard before it");
                break;
            }
            // Seven pairs need a hand without melds, and a closed kan counts as a meld here.
            need(isCompleteHand(counts, meldCount[s - 1] == 0), "the winning hand is not complete");
            out.winner = s;
            break;
        }
        default:
            fail(where + "unknown action");
        }
    }
    // The last token has no successor in the loop to check its flags against.
    if (afterKan || mustDiscard)
        fail("the hand ends in the middle of a kan or a call");

    for (int kind = 0; kind < 34; ++kind)
        if (seen[kind] > 4)
            fail("more than 4 tiles of kind " + std::to_string(kind));
    for (int suit = 0; suit < 3; ++suit)
        if (redSeen[suit] > 1)
            fail("more than one red five of a suit");

    const bool won = !tokens.empty() && tokens.back().action == 'A';
    // Equal values are the contradiction: a draw that ends in a win, or no draw and no win.
    if (record.drawn == won)
        fail(record.drawn ? "drawn hand ends with a win" : "hand without 流局 ends without a win");
    if (!tokens.empty() && !won && tokens.back().action != 'd' && tokens.back().action != 'D')
        fail("drawn hand does not end with a discard");
    return out;
}

} // namespace zuvex::test
