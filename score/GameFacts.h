#pragma once
// Facts of a game that its text gives in more than one place: who played, how many points each
// had at the start, and what the result section says. For every reader of a game (the export, the
// window). Everything here is CP932 bytes.
#include "score/GameView.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuvex::score {

// One line of the result section: "  1位 泉れい        +31" (a writer may end the figure with
// 点, and then it is the player's final score, not a result point).
struct ResultRow {
    std::string name;             // bare name
    std::optional<double> figure; // the signed number after the name; nullopt without one
    bool finalScore = false;      // the figure ends with 点
};
ResultRow resultRow(std::string_view line); // one line of the section
std::vector<ResultRow> resultRows(const GameView& view);

// The players' bare names (entry n-1 for player n): the player line's, else those the hand
// headers give (the game view's), and a player still unnamed takes a name of the result section
// that names no other player (in rank order, to the unnamed players in order). "" where none of
// them names the player.
std::array<std::string, 4> gameNames(const GameView& view);

// The result section's figure for each player (entry n-1 for player n), matched by bare name;
// nullopt without a result section or where it does not name the player.
std::array<std::optional<double>, 4> resultPoints(const GameView& view);

// gameNames and resultPoints from the result section's rows as resultRows(view) gives them (and,
// for resultPoints, the names gameNames gives), for a reader that asks both: the section is read
// once.
std::array<std::string, 4> gameNames(const GameView& view, const std::vector<ResultRow>& rows);
std::array<std::optional<double>, 4> resultPoints(const GameView& view,
                                                  const std::vector<ResultRow>& rows,
                                                  const std::array<std::string, 4>& names);

// Each player's points before the game's first hand (entry n-1 for player n):
//   1. the player line's 持点;
//   2. without one, worked back from the result section where it gives every player's final
//      score ("31600点"): the final score less the player's net changes over the game;
//   3. otherwise the writer's usual start: 25000 under a title holding 天鳳, or for a game whose
//      hand headers leave the riichi payments out (Tenhou's client writes them so); else 27000,
//      東風荘's own.
// Under rules 1 and 3 the sticks on the table before the first hand (a cut-out that starts in
// the middle of a game) were paid by someone: 1000 for each is taken from the players in turn,
// from player 1, so that the starting points add up to the game's real total.
std::array<std::int64_t, 4> startingScores(const GameView& view, std::string_view title,
                                           std::string_view playerLine);

} // namespace zuvex::score
