#pragma once
// Decodes the lines of a move list into typed moves (Move.h), reading each line as the score
// layer reads a move token (score/MoveToken.h). Each move is decoded from its own line and the
// line before it (a call takes that line's discard), nothing else: the hands are not read, so a
// kan's kind is left to the hand rules (the hand model's transition tells it after the play).
#include "replay/Move.h"
#include "replay/MoveList.h"
#include "replay/SeatHand.h"

#include <string_view>
#include <vector>

namespace zuvex::replay {

// The move of line given the line before it (empty for the first line).
Move decodeMove(std::string_view line, std::string_view previous);
// The same into m, every field written: a reader that decodes move after move into one Move
// keeps its texts' room instead of making new ones.
void decodeMove(std::string_view line, std::string_view previous, Move& m);

// A move token of a hand (score::moveTokens) read straight into the rules' move, as decodeMove
// reads the token's move line (MoveListBuilder.h) after the line of the
// token before it (empty for the first), without making that line: the seat is the player
// number, 0 for a player a game of playerCount players does not have. For a reader that plays
// every token of a file once (the export).
struct TokenMove {
    TileMove move;               // seat, action, tiles; fromSeat as Move::fromSeat (also for A)
    std::string_view calledCode; // Move::calledTile as written
    bool listEnd = false;        // Move::listEnd
    bool afterRiichi = false;    // Move::afterRiichi
    bool selfDrawn = false;      // Move::selfDrawn
};
void decodeToken(std::string_view token, std::string_view previous, int playerCount,
                 TokenMove& out);

// Every line of moves, index for index.
std::vector<Move> decodeMoves(const MoveList& moves);

} // namespace zuvex::replay
