#pragma once
// What one hand's moves say about each seat: who won (by tsumo or on whose tile), who dealt in,
// who declared riichi and who called. Fed the move tokens in order, as the score text writes them
// after "* " (player digit, action letter, tiles), read as the score layer reads them
// (score/MoveToken.h).
#include "score/MoveToken.h"

#include <array>
#include <string_view>

namespace zuvex::stats {

class HandTally {
public:
    struct Seat {
        bool won = false;
        bool tsumo = false;
        bool dealtIn = false; // its discard was won on, or its kan robbed
        bool riichi = false;
        bool riichiStood = false; // see score::RiichiStanding: the stick was paid
        bool called = false;      // a pon, a chi or an open kan
    };

    // Starts a new hand.
    void reset();

    // The move tokens of one move line (what follows its "* "), split as score::forEachMoveToken
    // splits them. Tokens without a player digit 1..4 and a letter are passed over, but still end
    // a call's or a win's claim on the tile before them.
    void moves(std::string_view tokens);

    // Seat n (1..4) of the hand so far.
    Seat seat(int n) const {
        const auto i = static_cast<std::size_t>(n - 1);
        Seat s = seats_[i];
        s.riichiStood = riichi_.stood()[i];
        return s;
    }

private:
    void token(score::MoveToken t);
    // By value: the rare calls and wins keep the common token in registers.
    void claim(score::MoveToken t);

    std::array<Seat, 4> seats_{};
    score::RiichiStanding riichi_;
    // The token before (a discard's tile held in beforeTile_: it may be on the line before).
    score::MoveToken before_;
    std::array<char, 2> beforeTile_{};
    int ronFrom_ = 0; // the seat whose tile the last win took, for a second win on it
};

} // namespace zuvex::stats
