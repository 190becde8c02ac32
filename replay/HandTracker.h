#pragma once
// The tiles of every seat, played move by move by the rules of ReplayEngine::stepForward, without
// the table: no discard rows, marks, dora count or drawing. For readers that want only the hands
// (the export of every game of a file replays hundreds of thousands of hands), at a fraction of
// the engine's cost. The engine stays the reference: tests play every hand through both and
// compare hands, melds and kan kinds after every move.
#include "replay/Move.h"
#include "replay/ReplayState.h"

#include <array>
#include <string>
#include <string_view>

namespace zuvex::replay {

class HandTracker {
public:
    // Starts from the hands (Tehai) and melds (Furo) of state, seats 1..4, as MjhaifuGet left
    // them.
    void start(const ReplayState& state);

    // Plays m on its seat's hand and melds. Returns what a kan was (KanKind::None for every
    // other move, and for a kan the hand could not make).
    KanKind play(const Move& m);

    // Seat 1..4: the concealed hand (tile codes, as ReplayState::Tehai) and the meld text (as
    // ReplayState::Furo).
    const std::string& hand(int seat) const { return hands_[static_cast<std::size_t>(seat)]; }
    const std::string& melds(int seat) const { return melds_[static_cast<std::size_t>(seat)]; }

private:
    void playPon(const Move& m, std::string& hand, std::string& melds);
    void playChi(const Move& m, std::string& hand, std::string& melds);
    KanKind playKan(const Move& m, std::string& hand, std::string& melds);

    std::array<std::string, 5> hands_, melds_;
    std::string rest_, taken_, meld_; // work texts, kept for their capacity
};

} // namespace zuvex::replay
