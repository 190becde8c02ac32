#pragma once
// buildMoveList: turns a hand record (the hand view's lines) into the move list, seats as the score
// text numbers its players; startingTexts: the starting hands and dora lists it holds. Where a seat
// is drawn is the table's business, not the list's.
#include "replay/MoveList.h"

#include <array>
#include <span>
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
// lines; CP932, without line ends) the move lines (cleared first).
//
// Tokens are split at single blanks; blanks at the end of a move line end it. A token whose first
// byte is not a digit, or an empty token inside a line, stops the build with the error. A player
// digit outside 1..N becomes seat digit "0", the seat of nobody (like the end token's). Move lines
// are read whole.
BuildResult buildMoveList(const std::vector<std::string>& record, bool sannin, MoveList& moves);

// The starting texts of record (views into it): hands[p] the starting hand of player p (1..N;
// whole tile codes, cut to 254 bytes), the dora and ura-dora lists.
struct StartingTexts {
    std::array<std::string_view, 5> hands;
    std::string_view dora, ura;
};
StartingTexts startingTexts(const std::vector<std::string>& record, bool sannin);
// The same for a record given as views of its lines (the export's).
StartingTexts startingTexts(std::span<const std::string_view> record, bool sannin);
// The parts of buildMoveList, for a reader that plays the tokens (score::moveTokens) one by one:
// the error it stops at for a token (empty when the token makes a move line), and the move line of
// a token: token itself, or written into room when its player digit names no player ("0").
std::string moveTokenError(std::string_view token);
std::string_view moveLineOf(std::string_view token, bool sannin, std::string& room);

} // namespace zuvex::replay
