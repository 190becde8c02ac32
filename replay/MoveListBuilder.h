#pragma once
// buildMoveList: turns a hand record (the hand view's lines) into the move list and the starting
// replay state, rotating player numbers to display seats around the front seat.
#include "replay/MoveList.h"
#include "replay/ReplayState.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zuvex::replay {

struct BuildResult {
    // Empty when the move list is complete. Otherwise the conversion error that stopped the
    // build, CP932: "'%s' は整数ではありません" with the token's first character (empty for an
    // empty token); the move list then holds the tokens before it and no end lines. Or
    // score::kTooManyMoves for a hand past score::kMaxHandMoves; the move list is then empty.
    std::string error;
    bool ok() const { return error.empty(); }
};

// Builds from record (lines numbered from 0: header, outcome, N starting hands, dora line, move
// lines; CP932, without line ends). front is the 0-based index of the front player; -1 (nothing
// selected) and values outside 0..N-1 count as 0. Writes moves (cleared first) and, in state,
// concealed (seats 1..N; seat 4 untouched in a three-player game), melds, riichiText, doraText,
// uraDoraText and threePlayer. Nothing else of state is touched.
//
// Tokens are split at single blanks; blanks at the end of a move line end it. A token whose first
// byte is not a digit, or an empty token inside a line, stops the build with the error. A player
// digit outside 1..N becomes seat digit "0", the seat of nobody (like the end token's). Move lines
// are read whole; starting-hand texts are cut to 254 bytes (whole tile codes).
BuildResult buildMoveList(const std::vector<std::string>& record, int front, bool sannin,
                          MoveList& moves, ReplayState& state);
// The move list alone (the starting hands are the hand model's to read).
BuildResult buildMoveList(const std::vector<std::string>& record, int front, bool sannin,
                          MoveList& moves);

// The parts of buildMoveList, for a reader that plays the tokens (score::moveTokens) one by one
// instead of building the list: the state it writes, the error it stops at for a token (empty
// when the token makes a move line), and the move line of a token. The move line is token itself
// where the seat digit stays the player's, else it is written into room.
void readStartingState(const std::vector<std::string>& record, int front, bool sannin,
                       ReplayState& state);
// The texts readStartingState reads (views into record): hands[p] the starting hand of player p
// (1..N; whole tile codes), the dora and ura-dora lists.
struct StartingTexts {
    std::array<std::string_view, 5> hands;
    std::string_view dora, ura;
};
StartingTexts startingTexts(const std::vector<std::string>& record, bool sannin);
std::string moveTokenError(std::string_view token);
std::string_view moveLineOf(std::string_view token, int front, bool sannin, std::string& room);

} // namespace zuvex::replay
