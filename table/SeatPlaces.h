#pragma once
// Where the game's seats sit at the table: the front-seat rotation. The hand model and the
// analysis know only the game's seats; the scene and every front end that puts something beside
// a seat turn them into places 1..4 (1 bottom, the front seat; 2 right; 3 top; 4 left) here.
#include "replay/Seat.h"

namespace zuvex::table {

// The seat drawn at the bottom: front (0-based), or seat 0 when front is outside the game's
// seats (the window's "nobody chosen"), as the move list takes it.
constexpr int frontSeat(int front, int seatCount) {
    return front < 0 || front >= seatCount ? 0 : front;
}

// The place 1..seatCount of seat s.
constexpr int placeOf(replay::Seat s, int front, int seatCount) {
    return replay::displaySeat(s, frontSeat(front, seatCount), seatCount == 3);
}

// The seat drawn at place 1..seatCount; the inverse of placeOf.
constexpr replay::Seat seatAt(int place, int front, int seatCount) {
    return replay::seatAtDisplay(place, frontSeat(front, seatCount), seatCount == 3);
}

} // namespace zuvex::table
