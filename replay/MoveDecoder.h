#pragma once
// Decodes the lines of a move list into typed moves (Move.h), reading each line as the score
// layer reads a move token (score/MoveToken.h). Each move is decoded from its own line and the
// line before it (a call takes that line's discard), nothing else: the hands are not read, so a
// kan's kind is left to the engine (ReplayEngine::kanKind after playing it, with a NullDrawing
// when no picture is wanted).
#include "replay/Move.h"
#include "replay/MoveList.h"

#include <string_view>
#include <vector>

namespace zuvex::replay {

// The move of line given the line before it (empty for the first line).
Move decodeMove(std::string_view line, std::string_view previous);
// The same into m, every field written: a reader that decodes move after move into one Move
// keeps its texts' room instead of making new ones.
void decodeMove(std::string_view line, std::string_view previous, Move& m);

// Every line of moves, index for index.
std::vector<Move> decodeMoves(const MoveList& moves);

} // namespace zuvex::replay
