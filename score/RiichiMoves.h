#pragma once
// The move tokens of a hand record and the riichi they show. The replay's move list is built from
// the same tokens, so that the scores and the trace agree on what happened.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zuvex::score {

// The move tokens of a hand record (its lines as the hand view holds them: header, outcome,
// starting hands, dora line, move lines). Move lines start at record line playerCount + 3
// (0-based) and end at the first line without "*"; each line's tokens begin two bytes after its
// first "*", split as forEachMoveToken splits them. The views point into record.
std::vector<std::string_view> moveTokens(const std::vector<std::string>& record, int playerCount);

// Which players' riichi stood (entry n-1 for player n, 1..4), by the rule of RiichiStanding
// (score/MoveToken.h). Tokens of other shapes are skipped.
std::array<bool, 4> stoodRiichis(const std::vector<std::string_view>& tokens);

} // namespace zuvex::score
