#include "replay/HandAnalysis.h"

#include "replay/Tiles.h"

#include <algorithm>
#include <cstdint>

namespace zuvex::replay {

namespace {

using KindSet = std::uint64_t; // bit k: tile kind k

KindSet bitOf(int kind) {
    return kind >= 0 ? KindSet{1} << kind : 0;
}

// What the discards up to a position tell each seat.
struct DiscardHistory {
    TileCounts discarded{};               // every discard, taken by a call or not
    std::array<KindSet, 5> own{};         // kinds each seat has discarded
    std::array<KindSet, 5> sinceOwn{};    // others' discards passed since its own last discard
    std::array<KindSet, 5> sinceRiichi{}; // others' discards passed since its riichi
    std::array<bool, 5> riichi{};
};

int seatOf(const std::string& token) {
    return token.empty() ? 0 : token[0] - '0';
}

char actionOf(const std::string& token) {
    return token.size() >= 2 ? token[1] : '\0';
}

DiscardHistory readHistory(const MoveList& moves, int played) {
    DiscardHistory h;
    // A discard passes the other seats once the next line is not a win on it.
    int pendingSeat = 0;
    KindSet pending = 0;
    for (int i = 0; i < played; ++i) {
        const std::string& token = moves.line(i);
        const int seat = seatOf(token);
        const char action = actionOf(token);
        if (pending != 0 && action != 'A') {
            for (int s = 1; s <= 4; ++s) {
                if (s == pendingSeat)
                    continue;
                h.sinceOwn[static_cast<std::size_t>(s)] |= pending;
                if (h.riichi[static_cast<std::size_t>(s)])
                    h.sinceRiichi[static_cast<std::size_t>(s)] |= pending;
            }
        }
        pending = 0;
        if (seat < 1 || seat > 4)
            continue;
        const auto ss = static_cast<std::size_t>(seat);
        if (action == 'R') {
            h.riichi[ss] = true;
        } else if ((action == 'd' || action == 'D') && token.size() >= 4) {
            const std::string_view tile = std::string_view(token).substr(2, 2);
            const int kind = tileKind(tile);
            if (kind < 0)
                continue;
            if (h.discarded[static_cast<std::size_t>(kind)] < 255)
                ++h.discarded[static_cast<std::size_t>(kind)];
            h.own[ss] |= bitOf(kind);
            h.sinceOwn[ss] = 0;
            pending = bitOf(kind);
            pendingSeat = seat;
        }
    }
    return h;
}

// The tiles every player sees outside its own hand: the discards, the meld tiles that did not
// come from a discard (those are counted among the discards), and the dora indicators face up.
TileCounts tableTiles(const ReplayState& state, const DiscardHistory& history) {
    TileCounts seen = history.discarded;
    for (int s = 1; s <= 4; ++s) {
        const std::string& melds = state.Furo[static_cast<std::size_t>(s)];
        for (std::size_t i = 0; i + 3 <= melds.size(); i += 3) {
            if (melds[i] != '0' && melds[i] != 'X')
                continue;
            const int kind = tileKind(std::string_view(melds).substr(i + 1, 2));
            if (kind >= 0 && seen[static_cast<std::size_t>(kind)] < 255)
                ++seen[static_cast<std::size_t>(kind)];
        }
    }
    const std::string& dora = state.DoraText;
    for (int n = 0; n < state.DoraCount && static_cast<std::size_t>(n) * 2 + 2 <= dora.size();
         ++n) {
        std::string code = dora.substr(static_cast<std::size_t>(n) * 2, 2);
        if (code[1] >= 'A' && code[1] <= 'Z')
            code[1] = static_cast<char>(code[1] - 'A' + 'a');
        const int kind = tileKind(doraIndicator(code));
        if (kind >= 0 && seen[static_cast<std::size_t>(kind)] < 255)
            ++seen[static_cast<std::size_t>(kind)];
    }
    return seen;
}

} // namespace

void HandAnalysis::update(const ReplayState& state, const MoveList& moves, int played) {
    const DiscardHistory history = readHistory(moves, std::max(played, 0));
    const TileCounts table = tableTiles(state, history);
    const int players = state.SanninFlag ? 3 : 4;
    for (int s = 1; s <= 4; ++s) {
        const auto ss = static_cast<std::size_t>(s);
        SeatAnalysis& out = seats_[ss];
        out = SeatAnalysis{};
        if (s > players)
            continue;
        out.present = true;
        const std::string& hand = state.Tehai[ss];
        const bool closed = state.Furo[ss].empty();
        Cached& c = cache_[ss];
        if (!c.valid || c.closed != closed || c.hand != hand) {
            TileCounts counts{};
            countTiles(hand, counts);
            c.result = Shanten::analyse(counts, closed);
            c.hand = hand;
            c.closed = closed;
            c.valid = true;
        }
        out.shanten = c.result.shanten;
        if (c.result.improving == 0)
            continue;
        TileCounts own{};
        countTiles(hand, own);
        for (int k = 0; k < kTileKinds; ++k) {
            if ((c.result.improving >> k & 1) == 0)
                continue;
            const auto ks = static_cast<std::size_t>(k);
            out.waits.push_back({k, std::max(0, 4 - own[ks] - table[ks])});
        }
        if (out.shanten == 0) {
            const KindSet waits = c.result.improving;
            out.furiten =
                (waits & (history.own[ss] | history.sinceOwn[ss] | history.sinceRiichi[ss])) != 0;
        }
    }
}

} // namespace zuvex::replay
