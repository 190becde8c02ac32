#pragma once
// The hand a tracing command (trace, gif) names by FILE GAME HAND: read, found and checked.
#include "cli/CliOutput.h"

#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"

#include <cstddef>
#include <optional>
#include <string>

namespace zuvex::cli {

struct TracedHand {
    score::ScoreIndex index;
    score::GameView view;
    std::size_t row = 0; // 0-based row of the hand list
    score::HandView record;
    int front = 0; // front seat index
};

// Opens file and reads hand hand (1-based) of game game. front is the front seat asked for
// (nullopt or -1: the game's own, else 0). Reports on out and returns nullopt, with status 1,
// when the file cannot be read, the game or hand is not there or cannot be traced; status 2 when
// front is beyond the players.
std::optional<TracedHand> openTracedHand(const std::string& file, long long game, long long hand,
                                         std::optional<long long> front, CliOutput& out,
                                         int& status);

} // namespace zuvex::cli
