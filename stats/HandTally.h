#pragma once
// What one hand's moves say about each seat: who won (by tsumo or on whose tile), who dealt in,
// who declared riichi and who called. Fed the move tokens in order, as the score text writes them
// after "* " (player digit, action letter, tiles).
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
        bool riichiStood = false; // its riichi discard was not won on: the stick was paid
        bool called = false;      // a pon, a chi or an open kan
    };

    // Starts a new hand.
    void reset();

    // The move tokens of one move line (what follows its "* "), separated by blanks. Tokens
    // without a player digit 1..4 are passed over, but still end a call's or a win's claim on the
    // tile before them.
    void moves(std::string_view tokens);

    // Seat n (1..4) of the hand so far.
    const Seat& seat(int n) const { return seats_[static_cast<std::size_t>(n - 1)]; }

private:
    void move(int seat, char action);
    // The token after a riichi discard: a win on it by another seat takes the riichi back.
    void settleRiichi(int seat, char action);

    std::array<Seat, 4> seats_{};
    int prevSeat_ = 0;    // seat of the token before, 0 for none
    char prevAction_ = 0; // its action letter
    int ronFrom_ = 0;     // the seat whose tile the last win took, for a second win on it
    int riichiCheck_ = 0; // the seat whose riichi discard was the token before, 0 for none
    std::array<bool, 4> riichiDiscarded_{};
};

} // namespace zuvex::stats
