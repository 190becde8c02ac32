#include "replay/HandAnalysis.h"

#include "replay/Tiles.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace zuvex::replay {

namespace {

using KindSet = std::uint64_t; // bit k: tile kind k

KindSet bitOf(int kind) {
    return kind >= 0 ? KindSet{1} << kind : 0;
}

int seatOf(const std::string& token) {
    return token.empty() ? 0 : token[0] - '0';
}

char actionOf(const std::string& token) {
    return token.size() >= 2 ? token[1] : '\0';
}

// The history after one more line, token.
void readLine(HandAnalysis::History& h, const std::string& token) {
    const int seat = seatOf(token);
    const char action = actionOf(token);
    // A discard passes the other seats once the next line is not a win on it.
    if (h.pending != 0 && action != 'A') {
        for (int s = 1; s <= 4; ++s) {
            if (s == h.pendingSeat)
                continue;
            h.sinceOwn[static_cast<std::size_t>(s)] |= h.pending;
            if (h.riichi[static_cast<std::size_t>(s)])
                h.sinceRiichi[static_cast<std::size_t>(s)] |= h.pending;
        }
    }
    h.pending = 0;
    if (seat < 1 || seat > 4)
        return;
    const auto ss = static_cast<std::size_t>(seat);
    if (action == 'R') {
        h.riichi[ss] = true;
    } else if ((action == 'd' || action == 'D') && token.size() >= 4) {
        const int kind = tileKind(std::string_view(token).substr(2, 2));
        if (kind < 0)
            return;
        if (h.discarded[static_cast<std::size_t>(kind)] < 255)
            ++h.discarded[static_cast<std::size_t>(kind)];
        h.own[ss] |= bitOf(kind);
        h.sinceOwn[ss] = 0;
        h.pending = bitOf(kind);
        h.pendingSeat = seat;
    }
}

// The tiles every player sees outside its own hand: the discards, the meld tiles that did not
// come from a discard (those are counted among the discards), and the dora indicators face up.
TileCounts tableTiles(const HandState& state, const HandAnalysis::History& history,
                      const std::vector<int>& indicators) {
    TileCounts seen = history.discarded;
    for (int s = 0; s < state.seatCount; ++s)
        for (const Meld& meld : state.seats[static_cast<std::size_t>(s)].melds)
            for (const MeldTile& t : meld.tiles)
                if (t.from != MeldTile::From::Called && seen[t.tile.kind] < 255)
                    ++seen[t.tile.kind];
    for (const int kind : indicators)
        if (seen[static_cast<std::size_t>(kind)] < 255)
            ++seen[static_cast<std::size_t>(kind)];
    return seen;
}

// The kind of the one tile that after holds beyond before, when before is a hand of 3n+1 tiles
// and after is it with one tile more; else -1.
int oneMore(const TileCounts& before, const TileCounts& after) {
    int kind = -1;
    int tiles = 0;
    for (int k = 0; k < kTileKinds; ++k) {
        const auto ks = static_cast<std::size_t>(k);
        tiles += before[ks];
        if (after[ks] == before[ks])
            continue;
        if (after[ks] != before[ks] + 1 || kind >= 0)
            return -1;
        kind = k;
    }
    return tiles % 3 == 1 ? kind : -1;
}

} // namespace

std::vector<WaitTile> SeatAnalysis::waits() const {
    std::vector<WaitTile> out;
    for (KindSet bits = improving; bits != 0; bits &= bits - 1) {
        const int k = std::countr_zero(bits);
        out.push_back({k, unseen[static_cast<std::size_t>(k)]});
    }
    return out;
}

const HandAnalysis::History& HandAnalysis::historyAt(const std::vector<Move>& moves, int played) {
    // The histories of a move list are kept, one per position, so that a step forward reads one
    // line and a step back none. Another list (a new hand: its length, first or last move differ)
    // starts them again.
    const int count = static_cast<int>(moves.size());
    const auto line = [&](int i) -> const std::string& {
        static const std::string none;
        return i >= 0 && i < count ? moves[static_cast<std::size_t>(i)].line : none;
    };
    if (moves_ != &moves || count != movesCount_ || first_ != line(0) || last_ != line(count - 3)) {
        moves_ = &moves;
        movesCount_ = count;
        first_ = line(0);
        last_ = line(count - 3);
        histories_.assign(1, History{});
        // A hand meets a few hundred hands at most: forget them slot by slot.
        for (const std::size_t i : knownSlots_)
            known_[i] = Known{};
        knownSlots_.clear();
        knownCount_ = 0;
    }
    played = std::clamp(played, 0, count);
    while (static_cast<int>(histories_.size()) <= played) {
        History next = histories_.back();
        readLine(next, line(static_cast<int>(histories_.size()) - 1));
        histories_.push_back(next);
    }
    return histories_[static_cast<std::size_t>(played)];
}

const Shanten::Result& HandAnalysis::shantenOf(const TileCounts& counts, bool closed) {
    // Three bits a kind (counts above 7 only in broken records, which the key then merges), and
    // the closed flag in the top bit; a key is never all zero.
    HandKey key;
    for (int k = 0; k < kTileKinds; ++k) {
        const std::uint64_t c = std::min<std::uint8_t>(counts[static_cast<std::size_t>(k)], 7);
        if (k < 21)
            key.low |= c << (3 * k);
        else
            key.high |= c << (3 * (k - 21));
    }
    key.high |= std::uint64_t{1} << 62 | std::uint64_t{closed} << 63;
    // Open addressing in a table kept at most half full.
    if (2 * (knownCount_ + 1) > known_.size()) {
        std::vector<Known> old(std::max<std::size_t>(256, 2 * known_.size()));
        old.swap(known_);
        knownCount_ = 0;
        knownSlots_.clear();
        for (const Known& e : old)
            if (e.key.high != 0)
                place(e);
    }
    const std::size_t i = slotOf(key);
    Known& slot = known_[i];
    if (slot.key.high == 0) {
        slot.key = key;
        slot.result = Shanten::analyse(counts, closed);
        ++knownCount_;
        knownSlots_.push_back(i);
    }
    return slot.result;
}

std::size_t HandAnalysis::slotOf(const HandKey& key) const {
    const std::size_t mask = known_.size() - 1;
    std::size_t i =
        static_cast<std::size_t>((key.low ^ key.high * 0x9E3779B97F4A7C15ULL) >> 17) & mask;
    while (known_[i].key.high != 0 && !(known_[i].key == key))
        i = (i + 1) & mask;
    return i;
}

void HandAnalysis::place(const Known& e) {
    const std::size_t i = slotOf(e.key);
    known_[i] = e;
    ++knownCount_;
    knownSlots_.push_back(i);
}

void HandAnalysis::update(const HandState& state, const std::vector<Move>& moves, int played) {
    readIndicators(state.dora, state.doraShown);
    analyse(state, historyAt(moves, played));
}

void HandAnalysis::readIndicators(const std::vector<Tile>& dora, int shown) {
    if (dora == dora_ && shown == doraCount_)
        return;
    dora_ = dora;
    doraCount_ = shown;
    indicators_.clear();
    for (int n = 0; n < doraCount_ && static_cast<std::size_t>(n) < dora_.size(); ++n) {
        // A red five's dora is shown as the plain tile.
        const Tile plain{dora_[static_cast<std::size_t>(n)].kind, false};
        const int kind = tileKind(doraIndicator(code(plain)));
        if (kind >= 0)
            indicators_.push_back(kind);
    }
}

void HandAnalysis::analyse(const HandState& state, const History& history) {
    // Seat s of the analysis (1..4) is the moves' seat digit: the state's seat s - 1.
    const int players = state.seatCount;
    const TileCounts table = tableTiles(state, history, indicators_);
    for (int s = 1; s <= 4; ++s) {
        const auto ss = static_cast<std::size_t>(s);
        SeatAnalysis& out = seats_[ss];
        out.present = false;
        out.shanten = 0;
        out.improving = 0;
        out.furiten = false;
        if (s > players)
            continue;
        out.present = true;
        const SeatState& seat = state.seats[ss - 1];
        const std::vector<Tile>& hand = seat.concealed;
        const bool closed = seat.melds.empty();
        Cached& c = cache_[ss];
        if (!c.valid || c.closed != closed || c.hand != hand) {
            TileCounts counts{};
            for (const Tile t : hand)
                ++counts[t.kind];
            const int drawn = c.valid && c.closed == closed ? oneMore(c.counts, counts) : -1;
            if (drawn >= 0 && c.result.shanten >= 0) {
                // A tile drawn to a hand of 3n+1 tiles lowers its shanten exactly when it is one
                // of the tiles that improve it: nothing to look up.
                c.result = {c.result.shanten - ((c.result.improving >> drawn & 1) ? 1 : 0), 0};
            } else {
                c.result = shantenOf(counts, closed);
            }
            c.counts = counts;
            c.hand = hand;
            c.closed = closed;
            c.valid = true;
        }
        out.shanten = c.result.shanten;
        if (c.result.improving == 0)
            continue;
        const TileCounts& own = c.counts;
        out.improving = c.result.improving;
        for (KindSet bits = c.result.improving; bits != 0; bits &= bits - 1) {
            const auto ks = static_cast<std::size_t>(std::countr_zero(bits));
            out.unseen[ks] = static_cast<std::uint8_t>(std::max(0, 4 - own[ks] - table[ks]));
        }
        if (out.shanten == 0) {
            const KindSet waits = c.result.improving;
            out.furiten =
                (waits & (history.own[ss] | history.sinceOwn[ss] | history.sinceRiichi[ss])) != 0;
        }
    }
}

} // namespace zuvex::replay
