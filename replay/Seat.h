#pragma once
// A seat as the hand model holds it: 0-based, in the game's turn order (the score text's player
// number less one). Where a seat is drawn (the display seat 1..4 around the front seat) is the
// table's business; seatAtDisplay and displaySeat convert at that edge.
#include "replay/SeatRotation.h"

#include <optional>

namespace zuvex::replay {

struct Seat {
    int index = 0; // 0..N-1

    friend bool operator==(Seat, Seat) = default;
    // The seat n places after this one in turn order, of count seats.
    Seat next(int n, int count) const { return Seat{((index + n) % count + count) % count}; }
};

// The seat of a player digit as the score text writes it ('1'..'N'); nothing for another byte.
constexpr std::optional<Seat> seatFromDigit(char digit, bool sannin) {
    const int p = digit - '0';
    if (p < 1 || p > playerCount(sannin))
        return std::nullopt;
    return Seat{p - 1};
}

// The digit the score text writes for s.
constexpr char digitOf(Seat s) {
    return static_cast<char>('1' + s.index);
}

// Display seat 1..4 (1 bottom) of s when front is the 0-based index of the seat drawn at the
// bottom.
constexpr int displaySeat(Seat s, int front, bool sannin) {
    return seatOfPlayer(s.index + 1, front, sannin);
}

// The seat drawn at display seat 1..N; the inverse of displaySeat.
constexpr Seat seatAtDisplay(int display, int front, bool sannin) {
    return Seat{playerAtSeat(display, front, sannin) - 1};
}

} // namespace zuvex::replay
