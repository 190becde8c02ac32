#pragma once
// Player numbers (1..N as the score text numbers them) and display seats (1 bottom, the front
// seat; 2 right; 3 top; 4 left). N is 3 in a three-player game, else 4; front is the 0-based index
// of the player drawn at the bottom.

namespace zuvex::replay {

inline constexpr int playerCount(bool sannin) {
    return sannin ? 3 : 4;
}

// Display seat of player number player.
constexpr int seatOfPlayer(int player, int front, bool sannin) {
    int d = player - front;
    if (d <= 0)
        d += playerCount(sannin);
    return d;
}

// Player number shown at display seat seat; the inverse of seatOfPlayer.
constexpr int playerAtSeat(int seat, int front, bool sannin) {
    int d = seat + front;
    if (d > playerCount(sannin))
        d -= playerCount(sannin);
    return d;
}

} // namespace zuvex::replay
