/*
 * Replays one logged hand move by move on the replayer's own tile lists and returns a text for the
 * first step that does not fit. Each seat has two cursors, one into its takes and one into its
 * discards; a turn reads a take of the current seat, then as a rule a discard, and picks the next
 * seat by peeking at the other seats' coming takes. Calls and kans are split by one parser, and
 * their tiles must come out of the caller's list. After the loop both cursors of each seat must
 * stand at the end, which confirms the order of turns, and a winner's remaining tiles must form a
 * complete hand.
 */
#include "TenhouReplayer.h"

#include <algorithm>
#include <map>
#include <optional>

namespace zuvex::test {

namespace {

using nlohmann::json;

// A call string: its letter, where the letter stands (counted in tiles) and its tiles in order.
struct Call {
    // 0 means no letter has been read yet; parseCall relies on this to refuse a second letter.
    char kind = 0;
    int at = 0;
    int marked = 0; // the tile right after the letter
    std::vector<int> tiles;
};

// Reads two digits per tile and notes how many tiles came before the letter. "4141p41" gives kind
// 'p', at 2, marked 41 and three tiles. A second letter, a single leftover character or a letter
// with no tile after it gives nullopt.
std::optional<Call> parseCall(const std::string& s) {
    Call c;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] >= 'a' && s[i] <= 'z') {
            if (c.kind)
                return std::nullopt;
            c.kind = s[i];
            c.at = static_cast<int>(c.tiles.size());
            ++i;
            continue;
        }
        if (i + 1 >= s.size())
            return std::nullopt;
        c.tiles.push_back(std::stoi(s.substr(i, 2)));
        i += 2;
    }
    // Without this test a missing letter would pass as a call, and a letter at the very end would
    // index past the tiles below.
    if (!c.kind || c.at >= static_cast<int>(c.tiles.size()))
        return std::nullopt;
    c.marked = c.tiles[static_cast<std::size_t>(c.at)];
    return c;
}

// Removes one copy and compares the exact number, so a red five (51) does not stand in for a plain
// one (15).
bool takeOut(std::vector<int>& hand, int tile) {
    const auto it = std::find(hand.begin(), hand.end(), tile);
    if (it == hand.end())
        return false;
    hand.erase(it);
    return true;
}

// Sets and a pair from counts of the 34 kinds (index 0..33).
bool sets(std::array<int, 34>& c, int need) {
    // The lowest kind still present has to be used now: as a triplet, or as the first tile of a
    // run, because no lower tile is left to start a run that contains it. Trying both choices
    // therefore covers every split.
    int i = 0;
    while (i < 34 && c[static_cast<std::size_t>(i)] == 0)
        ++i;
    // With no tiles left, the split counts only if exactly the needed number of sets was made.
    if (i == 34)
        return need == 0;
    auto& n = c[static_cast<std::size_t>(i)];
    if (n >= 3) {
        n -= 3;
        const bool ok = sets(c, need - 1);
        // The counts are put back before the result is looked at, so the next attempt and the
        // caller find them unchanged.
        n += 3;
        if (ok)
            return true;
    }
    // Index 27 and up are honours, which form no runs. The remainder limit keeps a run inside its
    // suit: index 7 (the 8 of the first suit) is refused, as index 9 is already the 1 of the
    // second.
    if (i < 27 && i % 9 <= 6 && c[static_cast<std::size_t>(i + 1)] > 0 &&
        c[static_cast<std::size_t>(i + 2)] > 0) {
        --n;
        --c[static_cast<std::size_t>(i + 1)];
        --c[static_cast<std::size_t>(i + 2)];
        const bool ok = sets(c, need - 1);
        ++n;
        ++c[static_cast<std::size_t>(i + 1)];
        ++c[static_cast<std::size_t>(i + 2)];
        if (ok)
            return true;
    }
    return false;
}

// Maps the format's numbers to 0..33: 11 gives 0, 19 gives 8, 21 gives 9, 39 gives 26, 41 gives 27
// and 47 gives 33. A red five lands on its plain kind: 52 becomes 25, then 13.
int kindIndex(int t) {
    const int p = plain(t);
    return p > 40 ? 27 + p - 41 : (p / 10 - 1) * 9 + p % 10 - 1;
}

} // namespace

bool isCompleteHand(std::vector<int> concealed, int melds) {
    std::array<int, 34> c{};
    for (const int t : concealed)
        ++c[static_cast<std::size_t>(kindIndex(t))];
    // Each meld stands for one finished set whatever its size, so a kan's fourth tile does not
    // upset the count. With one meld, three sets and a pair remain: 11 tiles.
    const int need = 4 - melds;
    if (static_cast<int>(concealed.size()) != need * 3 + 2)
        return false;
    // Tries each kind that has two copies as the pair and asks whether the rest splits into the
    // needed sets. The pair is put back each time, so the counts are whole again for the special
    // hands below.
    for (std::size_t pair = 0; pair < 34; ++pair) {
        if (c[pair] < 2)
            continue;
        c[pair] -= 2;
        const bool ok = sets(c, need);
        c[pair] += 2;
        if (ok)
            return true;
    }
    // Seven pairs and thirteen orphans are possible only without melds; the size test above has
    // already fixed the hand at 14 tiles.
    if (melds == 0) {
        int pairs = 0, orphans = 0;
        bool pairSeen = false;
        for (std::size_t k = 0; k < 34; ++k) {
            // Exactly two copies are asked for, so four of a kind does not pass as two pairs.
            pairs += c[k] == 2 ? 1 : 0;
            // The ones and nines of three suits and the seven honours: 6 + 7 = 13 kinds.
            const bool terminal = k >= 27 || k % 9 == 0 || k % 9 == 8;
            if (terminal && c[k] > 0) {
                ++orphans;
                pairSeen = pairSeen || c[k] == 2;
            }
        }
        if (pairs == 7 || (orphans == 13 && pairSeen))
            return true;
    }
    return false;
}

// The result is cleared first and filled along the way, so after an error text it holds what was
// gathered up to that point.
std::string replayHand(const json& entry, int seats, ReplayedHand& out) {
    out = ReplayedHand();
    out.seats = seats;
    // The public converter reads four slots whatever the seats: 17 parts, 13 tiles or none.
    if (!entry.is_array() || entry.size() != 17)
        return "the entry does not have 17 parts";
    if (entry[1].size() != 4 || entry.back()[1].size() != 4)
        return "scores or changes of other than four slots";
    // Seat s has its starting tiles at 4 + 3s, its takes at 5 + 3s and its discards at 6 + 3s, so
    // slot 3 uses parts 13 to 15 and the result is part 16. With four seats this loop does not
    // run.
    for (int s = seats; s < 4; ++s)
        if (!entry[static_cast<std::size_t>(4 + 3 * s)].empty() ||
            !entry[static_cast<std::size_t>(5 + 3 * s)].empty() ||
            !entry[static_cast<std::size_t>(6 + 3 * s)].empty() ||
            entry[1][static_cast<std::size_t>(s)] != 0 ||
            entry.back()[1][static_cast<std::size_t>(s)] != 0)
            return "the empty slot of a three-player game holds something";
    // The hand number advances by four per round even with three seats: 5 gives dealer 1, while 3
    // or 7 gives seat 3, which is refused below for three players.
    const int kyoku = entry[0][0].get<int>();
    const int dealer = kyoku % 4;
    if (dealer >= seats)
        return "no such dealer";
    for (int s = 0; s < seats; ++s)
        out.start.push_back(entry[1][static_cast<std::size_t>(s)].get<std::int64_t>());
    for (const auto& d : entry[2])
        out.dora.push_back(d.get<int>());
    for (const auto& d : entry[3])
        out.ura.push_back(d.get<int>());
    std::vector<bool> riichiBy(static_cast<std::size_t>(seats)),
        open(static_cast<std::size_t>(seats));
    std::vector<std::vector<int>> hand(static_cast<std::size_t>(seats));
    std::vector<int> meldCount(static_cast<std::size_t>(seats));
    std::vector<std::vector<int>> meldTiles(static_cast<std::size_t>(seats));
    // The pons a seat may still turn into an added kan, kept as they were called.
    std::vector<std::vector<std::vector<int>>> pons(static_cast<std::size_t>(seats));
    std::vector<json> takes, discards;
    for (int s = 0; s < seats; ++s) {
        for (const auto& t : entry[static_cast<std::size_t>(4 + 3 * s)])
            hand[static_cast<std::size_t>(s)].push_back(t.get<int>());
        // The dealer too starts with 13; the fourteenth tile is the first entry of the dealer's
        // takes.
        if (hand[static_cast<std::size_t>(s)].size() != 13)
            return "seat " + std::to_string(s) + " starts with other than 13 tiles";
        takes.push_back(entry[static_cast<std::size_t>(5 + 3 * s)]);
        discards.push_back(entry[static_cast<std::size_t>(6 + 3 * s)]);
    }
    // Cursors to the next unread take (ti) and discard (di) of each seat.
    std::vector<std::size_t> ti(static_cast<std::size_t>(seats)),
        di(static_cast<std::size_t>(seats));
    out.riichiStood.assign(static_cast<std::size_t>(seats), false);
    // The seat of a place: 0 the seat before (kamicha), 1 opposite, 2 the seat after.
    const auto seatAt = [seats](int me, int place) {
        // Seen from seat 0 of four, places 0, 1 and 2 are seats 3, 2 and 1. With three seats,
        // places 0 and 1 both come out as seat 2.
        return place == 0   ? (me + seats - 1) % seats
               : place == 2 ? (me + 1) % seats
                            : (me + 2) % seats;
    };
    int cur = dealer;
    // riichiPending is a seat that has declared but whose discard is not yet processed; riichiSeat
    // is one whose riichi discard is out but may still be won on. robbable holds the tile of an
    // added kan until the next take.
    int lastTile = 0, lastDiscarder = -1, drawn = 0, riichiPending = -1, robbable = 0;
    int riichiSeat = -1;
    const auto where = [&](const std::string& what) {
        return what + " (seat " + std::to_string(cur) + ", take " +
               std::to_string(ti[static_cast<std::size_t>(cur)]) + ")";
    };
    // One pass handles one take and what answers it. The kan branches use continue without
    // changing cur, so the same seat reads its replacement draw next. If the limit ran out, the
    // check for leftover moves would report it.
    for (int guard = 0; guard < 1000; ++guard) {
        auto& h = hand[static_cast<std::size_t>(cur)];
        auto& t = takes[static_cast<std::size_t>(cur)];
        auto& d = discards[static_cast<std::size_t>(cur)];
        auto& tix = ti[static_cast<std::size_t>(cur)];
        auto& dix = di[static_cast<std::size_t>(cur)];
        // The seat to act has no take left, so the hand ended on the last discard.
        if (tix >= t.size())
            break;
        const json x = t[tix++];
        // Stays 0 after a call, so a following 60, which means the tile just drawn, is refused.
        drawn = 0;
        robbable = 0;
        // A riichi stands once the next seat takes something.
        if (riichiSeat >= 0)
            out.riichiStood[static_cast<std::size_t>(riichiSeat)] = true, riichiSeat = -1;
        if (x.is_number()) {
            drawn = x.get<int>();
            h.push_back(drawn);
        } else {
            const auto call = parseCall(x.get<std::string>());
            if (!call || (call->kind != 'c' && call->kind != 'p' && call->kind != 'm'))
                return where("a take that is no draw, chi, pon or open kan");
            if (call->marked != lastTile)
                return where("a call of a tile that was not the last discard " +
                             std::to_string(call->marked) + " vs " + std::to_string(lastTile));
            // The letter's position names the seat called from. In an open kan the seat after is
            // written with the letter before the fourth tile, as in "414141m41", so position 3
            // means place 2.
            int place = call->at;
            if (call->kind == 'm' && place == 3)
                place = 2;
            if (call->kind == 'c' && place != 0)
                return where("a chi not from the seat before");
            if (seatAt(cur, place) != lastDiscarder)
                return where("a call from the wrong seat");
            const std::size_t size = call->kind == 'm' ? 4 : 3;
            if (call->tiles.size() != size)
                return where("a call of the wrong size");
            // The marked tile came from the discarder; the others must leave the caller's hand.
            for (std::size_t k = 0; k < call->tiles.size(); ++k)
                if (static_cast<int>(k) != call->at && !takeOut(h, call->tiles[k]))
                    return where("a call with tiles the hand does not hold");
            // Compared as plain kinds, so a red five fits a run or set of its suit.
            std::vector<int> kinds;
            for (const int tile : call->tiles)
                kinds.push_back(plain(tile));
            std::sort(kinds.begin(), kinds.end());
            const bool same = kinds.front() == kinds.back();
            // No suit test is needed: suits end at 9 and restart at 1, so 19 and 21 are not
            // neighbours. Numbers above 40 are honours and form no run.
            const bool run = call->kind == 'c' && kinds[0] < 40 && kinds[1] == kinds[0] + 1 &&
                             kinds[2] == kinds[0] + 2;
            if (!(call->kind == 'c' ? run : same))
                return where("a meld that is no run or set");
            ++meldCount[static_cast<std::size_t>(cur)];
            open[static_cast<std::size_t>(cur)] = true;
            for (const int tile : call->tiles)
                meldTiles[static_cast<std::size_t>(cur)].push_back(tile);
            ++out.calls;
            if (call->kind == 'p')
                pons[static_cast<std::size_t>(cur)].push_back(call->tiles);
            if (call->kind == 'm') {
                ++out.openKans;
                // An open kan fills a place in the discard list with 0. It is consumed here, or
                // later discards would be paired with the wrong takes.
                if (dix >= d.size() || d[dix] != 0)
                    return where("an open kan without its 0 discard");
                ++dix;
                continue; // the replacement draw follows
            }
        }
        // A winning drawn tile has already been added to the hand, so nothing more is needed for a
        // win by self-draw.
        if (dix >= d.size())
            break; // the seat won on its draw, or the hand ended
        json y = d[dix++];
        if (y.is_string()) {
            const std::string s = y.get<std::string>();
            if (s[0] == 'r') {
                // "r17" is turned into the number 17 and goes on through the normal discard path
                // below; "r60" likewise becomes 60.
                y = std::stoi(s.substr(1));
                // Only calls set open, so a closed kan does not prevent riichi.
                if (riichiPending >= 0 || open[static_cast<std::size_t>(cur)])
                    return where("riichi with an open hand");
                ++out.riichis;
                riichiBy[static_cast<std::size_t>(cur)] = true;
                riichiPending = cur;
            } else {
                const auto kan = parseCall(s);
                if (!kan || (kan->kind != 'a' && kan->kind != 'k'))
                    return where("a discard string that is no riichi or kan");
                if (kan->kind == 'a') {
                    if (kan->tiles.size() != 4)
                        return where("a closed kan of other than four tiles");
                    for (const int tile : kan->tiles)
                        if (plain(tile) != plain(kan->tiles[0]) || !takeOut(h, tile))
                            return where("a closed kan with tiles the hand does not hold");
                    ++out.closedKans;
                } else {
                    // Without the marked tile, the string must repeat an earlier pon of this seat.
                    // Both sides are sorted, so the order of tiles does not matter: "k15151551"
                    // adds 15 to a pon of 15, 15 and 51.
                    std::vector<int> rest = kan->tiles;
                    rest.erase(rest.begin() + kan->at);
                    auto& ps = pons[static_cast<std::size_t>(cur)];
                    std::vector<int> sortedRest = rest;
                    std::sort(sortedRest.begin(), sortedRest.end());
                    // The pon is taken by value, so sorting it here leaves the stored one as it
                    // was.
                    const auto pon = std::find_if(ps.begin(), ps.end(), [&](std::vector<int> p) {
                        std::sort(p.begin(), p.end());
                        return p == sortedRest;
                    });
                    if (pon == ps.end() || plain(kan->marked) != plain(rest[0]) ||
                        !takeOut(h, kan->marked))
                        return where("an added kan without its pon or its tile");
                    ps.erase(pon);
                    ++out.addedKans;
                    robbable = kan->marked;
                    // A win on the added tile names this seat as its source, and the check on the
                    // result compares that with lastDiscarder.
                    lastDiscarder = cur;
                    // Offsets the increment below: the pon becomes a kan, and the number of sets
                    // stays the same.
                    meldCount[static_cast<std::size_t>(cur)] -= 1;
                }
                // A closed kan contributes its four tiles; an added kan contributes just the new
                // one, since its pon's three were stored at the call.
                for (const int tile : kan->tiles)
                    if (kan->kind == 'a')
                        meldTiles[static_cast<std::size_t>(cur)].push_back(tile);
                if (kan->kind == 'k')
                    meldTiles[static_cast<std::size_t>(cur)].push_back(kan->marked);
                ++meldCount[static_cast<std::size_t>(cur)];
                // A robbed added kan ends the hand here: no replacement draw follows.
                if (robbable && tix >= t.size()) {
                    // The robbed tile takes the place of the last discard, so the win check adds
                    // it to the winner's hand.
                    lastTile = robbable;
                    break;
                }
                continue; // the replacement draw follows
            }
        }
        int tile = y.get<int>();
        // 60 stands for the tile just drawn and is replaced by its real number, so that later
        // calls and a win can be matched with it.
        if (tile == 60) {
            if (drawn == 0)
                return where("a discard of the drawn tile without a draw");
            tile = drawn;
        }
        if (!takeOut(h, tile))
            return where("a discard of a tile the hand does not hold (" + std::to_string(tile) +
                         ")");
        lastTile = tile;
        lastDiscarder = cur;
        // The declaration moves on once its discard is out. It is confirmed by the next take, or
        // at the end of the hand if nobody won on that tile.
        if (riichiPending >= 0) {
            riichiSeat = riichiPending;
            riichiPending = -1;
        }
        // A seat whose next take calls this very tile from this seat acts next; otherwise the
        // seat after draws.
        int next = (cur + 1) % seats;
        // Only peeks: the chosen seat's cursor moves at the top of the next pass, where the call
        // is checked in full. If seat 0 discards 41 and seat 2's next take is "41p4141", place 1
        // from seat 2 is seat 0, so seat 2 acts and seat 1 is skipped.
        for (int k = 1; k < seats; ++k) {
            const int s = (cur + k) % seats;
            const auto& ts = takes[static_cast<std::size_t>(s)];
            const std::size_t at = ti[static_cast<std::size_t>(s)];
            if (at >= ts.size() || !ts[at].is_string())
                continue;
            const auto call = parseCall(ts[at].get<std::string>());
            if (!call || call->marked != tile)
                continue;
            const int place = call->kind == 'm' && call->at == 3 ? 2 : call->at;
            if (seatAt(s, call->kind == 'c' ? 0 : place) == cur) {
                next = s;
                break;
            }
        }
        cur = next;
    }
    // Moves left over mean that the lists do not fit together in one order of play, even if each
    // step replayed was possible.
    for (int s = 0; s < seats; ++s)
        if (ti[static_cast<std::size_t>(s)] < takes[static_cast<std::size_t>(s)].size() ||
            di[static_cast<std::size_t>(s)] < discards[static_cast<std::size_t>(s)].size())
            return "seat " + std::to_string(s) + " has moves left that were never reached";

    const json& result = entry.back();
    const std::string kind = result[0].get<std::string>();
    for (int s = 0; s < seats; ++s)
        out.changes.push_back(result[1][static_cast<std::size_t>(s)].get<std::int64_t>());
    if (out.changes.size() != static_cast<std::size_t>(seats) ||
        out.start.size() != static_cast<std::size_t>(seats))
        return "scores or changes of the wrong length";
    if (kind == "\xE5\x92\x8C\xE4\xBA\x86") { // 和了
        out.won = true;
        // The details hold the winner at 0, the seat the tile came from at 1 (the winner's own on
        // a self-draw), the points text at 3 and the yaku from 4 on.
        const json& info = result[2];
        out.winner = info[0].get<int>();
        out.from = info[1].get<int>();
        out.pointText = info[3].get<std::string>();
        for (std::size_t k = 4; k < info.size(); ++k)
            out.yaku.push_back(info[k].get<std::string>());
        // Tiles outside melds only, which is what isCompleteHand expects next to the number of
        // melds. A self-drawn tile is already among them; a ron tile is added below.
        auto tiles = hand[static_cast<std::size_t>(out.winner)];
        if (out.from != out.winner) {
            if (out.from != lastDiscarder)
                return "a ron on a seat that did not discard last";
            tiles.push_back(lastTile);
            // The discard won on does not stand as a riichi.
            if (riichiSeat == out.from)
                riichiSeat = -1;
        }
        if (!isCompleteHand(tiles, meldCount[static_cast<std::size_t>(out.winner)]))
            return "the winner's hand is not complete";
        out.winnerTiles = tiles;
        out.winnerRiichi = riichiBy[static_cast<std::size_t>(out.winner)];
        // Meld tiles join after the completeness check, as they would break its tile count.
        for (const int tile : meldTiles[static_cast<std::size_t>(out.winner)])
            out.winnerTiles.push_back(tile);
    } else if (kind != "\xE6\xB5\x81\xE5\xB1\x80") { // 流局
        return "a result that is neither 和了 nor 流局";
    }
    // Covers a riichi discard that ended the hand with no later take and was not won on.
    if (riichiSeat >= 0)
        out.riichiStood[static_cast<std::size_t>(riichiSeat)] = true;
    return {};
}

} // namespace zuvex::test
