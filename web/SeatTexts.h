#pragma once
// The texts of the table's seats in the page, Shift-JIS bytes as the table shows them: each seat's
// name label ("　[wind]name points点", with the gain at the end of the hand) and the result strip's
// two lines (the outcome, then each player's change).
#include "score/GameView.h"

#include <array>
#include <string>
#include <vector>

namespace zuvex::web {

// Labels of display seats 1..4 (index 0 unused; empty for a seat without a starting-hand line).
std::array<std::string, 5> seatLabels(const score::GameView& game,
                                      const std::vector<std::string>& record, std::size_t handRow,
                                      int front, bool ended);

// The result strip: the record's outcome line trimmed, and "[wind]name +gain" for each seat
// from the front seat on.
std::array<std::string, 2> resultLines(const score::GameView& game,
                                       const std::vector<std::string>& record,
                                       std::size_t handRow, int front);

} // namespace zuvex::web
