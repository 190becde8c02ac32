#pragma once
// The tiles of every seat, played move by move by the hand rules (HandRules.h) without the table:
// no discard rows, marks, dora count or drawing. For readers that want only the hands (the export
// of every game of a file replays hundreds of thousands of hands), at a fraction of the engine's
// cost. It has no rules of its own: the engine plays the same ones, and tests play every hand
// through both and compare hands, melds and kan kinds after every move.
#include "replay/HandRules.h"
#include "replay/Move.h"
#include "replay/ReplayState.h"

#include <array>
#include <string>
#include <string_view>

namespace zuvex::replay {

class HandTracker {
public:
    // Starts from the concealed hands and the melds of state, seats 1..4, as buildMoveList left
    // them.
    void start(const ReplayState& state);

    // Plays m on its seat's hand and melds. Returns what a kan was (KanKind::None for every
    // other move, and for a kan the hand could not make).
    KanKind play(const Move& m);

    // Seat 1..4: the concealed hand (tile codes, as ReplayState::concealed) and the meld text (as
    // ReplayState::melds).
    const std::string& hand(int seat) const { return seats_[static_cast<std::size_t>(seat)].hand; }
    const std::string& melds(int seat) const {
        return seats_[static_cast<std::size_t>(seat)].melds;
    }

private:
    std::array<SeatTiles, 5> seats_;
};

} // namespace zuvex::replay
