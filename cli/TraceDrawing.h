#pragma once
// The picture a `trace` run leaves behind once the run is over: the table at the position the
// run ended on.
#include "cli/CliOutput.h"
#include "replay/HandAnalysis.h"

#include <cstddef>

namespace zuvex::score {
struct GameView;
class ScoreIndex;
} // namespace zuvex::score

namespace zuvex::cli {

// What a drawing of the run may need to know about the hand.
struct TraceSetup {
    const score::ScoreIndex& index;
    const score::GameView& game;
    std::size_t handRow; // 0-based row of the hand list
    int front;           // front seat index
};

class TraceDrawing {
public:
    virtual ~TraceDrawing() = default;
    // The position the run ended on: moves played of the hand.
    virtual void showPosition(int /*played*/) {}
    // The hand analysis to show on the picture.
    virtual void showAnalysis(const replay::HandAnalysis&) {}
    // Called after the state is printed; returns the exit status.
    virtual int finish(CliOutput&) { return 0; }
};

} // namespace zuvex::cli
