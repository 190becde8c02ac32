/*
 * Steps a replay engine through its move list one tick at a time, in either direction. start
 * builds the list and shows the opening table, after which nextMove_ is the line to play next and
 * the line before it is the newest one played. A traceState_ of -1 means stopped, but nextMove_
 * survives a stop, so rewinding can resume from there.
 */
#include "replay/EngineDriver.h"

namespace zuvex::replay {

namespace {

bool isEndLine(const std::string& line) {
    return line.find("[END]") != std::string::npos;
}

} // namespace

BuildResult EngineDriver::start(const std::vector<std::string>& record, int front, bool sannin) {
    traceState_ = 0;
    nextMove_ = 0;
    progress_ = 0;
    engine_.state().doraShown = 1;
    BuildResult r = engine_.build(record, front, sannin);
    if (!r.ok()) {
        // Nothing half-built is resumed: the next start reads the hand again.
        traceState_ = -1;
        return r;
    }
    const MoveList& moves = engine_.moves();
    const int n = moves.count();
    const std::string& last = moves.line(n - 3);
    progressMax_ = (last.size() >= 2 && last[1] == 'A') ? n - 3 : n - 2;
    engine_.resetForTrace();
    engine_.showStartTable();
    return r;
}

TickResult EngineDriver::forwardTick() {
    if (nextMove_ == -1)
        nextMove_ = 0;
    const MoveList& moves = engine_.moves();
    if (nextMove_ >= moves.count() || isEndLine(moves.line(nextMove_))) {
        traceState_ = -1;
        return TickResult::Stop;
    }
    const StepOutcome outcome = engine_.stepForward(nextMove_);
    progress_ = nextMove_;
    // Advanced before the end check, so a rewind after the last step takes that very step back
    // first.
    ++nextMove_;
    if (outcome == StepOutcome::HandEnded) {
        traceState_ = -1;
        return TickResult::Stop;
    }
    return TickResult::Continue;
}

TickResult EngineDriver::backwardTick() {
    const MoveList& moves = engine_.moves();
    progress_ = nextMove_;
    --nextMove_;
    if (nextMove_ == moves.count())
        --nextMove_;
    if (nextMove_ < 0) {
        nextMove_ = -1;
        traceState_ = -1;
        return TickResult::Stop;
    }
    // The end line is never played, so there is nothing to take back and it is skipped.
    if (isEndLine(moves.line(nextMove_)))
        --nextMove_;
    if (nextMove_ < 0) {
        nextMove_ = -1;
        traceState_ = -1;
        return TickResult::Stop;
    }
    engine_.stepBack(nextMove_);
    return TickResult::Continue;
}

bool EngineDriver::rewindPressed() {
    traceDir_ = TraceDirection::Backward;
    if (traceState_ == -1) {
        traceState_ = 0;
        return true;
    }
    return false;
}

} // namespace zuvex::replay
