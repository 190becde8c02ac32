#pragma once
// The seats' texts of the table in the page (table::SceneTexts), Shift-JIS bytes as the table
// shows them: each seat's name label ("　[wind]name points点", with the gain at the end of the
// hand) and the result panel's two lines (the outcome, then each player's change). Names and
// points come from the game view, which the hand model does not know.
#include "score/GameView.h"
#include "table/Scene.h"

#include <string>
#include <vector>

namespace zuvex::web {

table::SceneTexts seatTexts(const score::GameView& game, const std::vector<std::string>& record,
                            std::size_t handRow, int front);

} // namespace zuvex::web
