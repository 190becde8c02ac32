#pragma once
// Moves a trace to any move of its hand with the driver's own steps: forward ticks to go on, a
// fresh start and forward ticks to go back. The model and the trace-control values end exactly
// as that many forward ticks from a fresh start leave them.
#include "replay/TraceDriver.h"

#include <functional>

namespace zuvex::replay {

class TraceSeek {
public:
    // restart: a fresh start of the hand being traced (TraceDriver::start); false when it failed.
    TraceSeek(TraceDriver& driver, std::function<bool()> restart)
        : driver_(driver), restart_(std::move(restart)) {}

    // Moves played: 0 before the first move, moveCount() once the hand has ended.
    int position() const;
    // Forward ticks from a fresh start to the end of the hand.
    int moveCount() const { return driver_.progressMaximum() + 1; }

    // Moves the started trace to target moves played (kept inside 0..moveCount()). TraceDir is
    // forward afterwards; TraceState is -1 at the end of the hand and 0 before it. Returns false
    // when a fresh start was needed and failed.
    bool seek(int target);

private:
    TraceDriver& driver_;
    std::function<bool()> restart_;
};

} // namespace zuvex::replay
