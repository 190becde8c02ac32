#pragma once
// The trace of the chosen hand in the page: the hand model played to any move (play and undo, a
// seek by the shorter way), and what the page paints of a position (TablePicture). Positions
// count moves played, 0 the starting table, count() the end of the hand, as the window's
// "n / N".
#include "replay/HandAnalysis.h"
#include "replay/HandModel.h"
#include "replay/TraceDriver.h"
#include "score/GameView.h"
#include "score/HandView.h"

#include <array>
#include <string>
#include <vector>

namespace zuvex::web {

class WebTrace {
public:
    // Starts hand handRow of game at its starting table; false (nothing to trace) when the
    // record cannot be played.
    bool start(const score::GameView& game, const score::HandView& hand, std::size_t handRow);
    bool started() const { return started_; }

    int position() const { return model_.played(); }
    // Moves to the end of the hand: the move that ends it (a win or "0E") is the last.
    int count() const { return count_; }
    // Moves to target (kept inside 0..count()); returns the cue letter of the move played
    // when it went one move forward ("N", "C", "K", "R", "A" tsumo, "a" ron; "" for none).
    std::string seek(int target);

    const replay::HandModel& model() const { return model_; }
    const score::GameView& game() const { return game_; }
    const std::vector<std::string>& record() const { return record_; }
    std::size_t handRow() const { return handRow_; }
    bool sannin() const { return game_.threePlayer; }

    // The analysis of the position (game seats).
    const replay::HandAnalysis& analysis();

private:
    bool started_ = false;
    score::GameView game_;
    std::vector<std::string> record_;
    std::size_t handRow_ = 0;
    replay::HandModel model_;
    int count_ = 0;
    replay::HandAnalysis analysis_;
};

} // namespace zuvex::web
