#pragma once
// The analysis of every hand at one position of a trace: its shanten, the tiles that improve it
// with how many of each its player has not seen, and whether a ready hand is furiten. Seats are
// the game's (Seat.h); where a seat is drawn is the table's business.
#include "replay/HandModel.h"
#include "replay/Seat.h"
#include "replay/Shanten.h"
#include "replay/TileKind.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zuvex::replay {

struct WaitTile {
    int kind = 0;   // tile kind 0..33 (tileKind)
    int unseen = 0; // 4 minus the tiles of that kind the player can see, at least 0
};

struct SeatAnalysis {
    bool present = false; // the seat plays in this hand
    int shanten = 0;      // -1 complete, 0 ready, ...
    // Bit k: a tile of kind k lowers the shanten of this hand of 3n+1 tiles (at 0, its waits);
    // 0 for a hand of 3n+2 tiles.
    std::uint64_t improving = 0;
    // For the kinds of improving: 4 minus the tiles of that kind the player can see, at least 0.
    TileCounts unseen{};
    // Ready, and a wait is among its own discards or was discarded by another player since its
    // own last discard or since its riichi without it winning on that tile.
    bool furiten = false;

    // The improving tiles with their unseen counts, in hand order (built on each call: the table
    // asks for them only for ready hands).
    std::vector<WaitTile> waits() const;
};

class HandAnalysis {
public:
    // Analyses the position after the first played moves of moves (the hand model's), whose result
    // is state. Seats whose hand has not changed since the last call keep their shanten without
    // counting again.
    void update(const HandState& state, const std::vector<Move>& moves, int played);
    const SeatAnalysis& seat(Seat s) const { return seats_[static_cast<std::size_t>(s.index + 1)]; }

    // What the discards up to a position tell each seat (tile kinds as bits). Index: the seat
    // digit of the move lines.
    struct History {
        TileCounts discarded{};                     // every discard, taken by a call or not
        std::array<std::uint64_t, 5> own{};         // kinds each seat has discarded
        std::array<std::uint64_t, 5> sinceOwn{};    // others' discards since its last discard
        std::array<std::uint64_t, 5> sinceRiichi{}; // others' discards since its riichi
        std::array<bool, 5> riichi{};
        std::uint64_t pending = 0; // the newest discard, until the next line shows no win on it
        int pendingSeat = 0;
    };

private:
    struct Cached {
        std::vector<Tile> hand;
        bool closed = false;
        bool valid = false;
        TileCounts counts{};
        Shanten::Result result;
    };

    // The seats' tiles straight from the state: no text is made on a step.
    void analyse(const HandState& state, const History& history);
    const History& historyAt(const std::vector<Move>& moves, int played);
    void readIndicators(const std::vector<Tile>& dora, int shown);
    const Shanten::Result& shantenOf(const TileCounts& counts, bool closed);

    std::array<SeatAnalysis, 5> seats_;
    std::array<Cached, 5> cache_;
    const std::vector<Move>* moves_ = nullptr;
    int movesCount_ = -1;
    std::string first_;
    std::string last_;
    std::vector<History> histories_;
    std::vector<Tile> dora_;      // the dora list the indicators below are of
    int doraCount_ = -1;          // and how many are face up
    std::vector<int> indicators_; // their kinds
    // The hands met in this move list: stepping back and forth meets them again.
    struct HandKey {
        std::uint64_t low = 0;
        std::uint64_t high = 0; // 0: an empty slot
        friend bool operator==(const HandKey&, const HandKey&) = default;
    };
    struct Known {
        HandKey key;
        Shanten::Result result;
    };
    std::size_t slotOf(const HandKey& key) const;
    void place(const Known& e);
    std::vector<Known> known_;
    std::size_t knownCount_ = 0;
    std::vector<std::size_t> knownSlots_;
};

} // namespace zuvex::replay
