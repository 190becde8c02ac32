#pragma once
// The replay engine driven tick by tick as TraceDriver drives the hand model (same trace-control
// values): what the engine's own tests, the old painting's tests, benchmarks and fuzz targets
// step it with.
#include "replay/MoveListBuilder.h"
#include "replay/ReplayEngine.h"
#include "replay/TraceEvents.h"

#include <string>
#include <vector>

namespace zuvex::replay {

class EngineDriver {
public:
    explicit EngineDriver(ReplayEngine& engine) : engine_(engine) {}

    // Fresh start of a hand: TraceState 0, TumoNo 0, progress 0, doraShown 1; builds the move list
    // and the start state; resets the discard state; sets the progress maximum (n-3 when line n-3
    // of the n lines is a win, else n-2); draws the starting table (TakuDisp). A failed build
    // returns its error, draws nothing and leaves TraceState at -1, so the next start reads the
    // hand again.
    BuildResult start(const std::vector<std::string>& record, int front, bool sannin);

    // The trace is over or abandoned (back to the list, before "to the start"): TraceState -1.
    void stop() { traceState_ = -1; }

    // One timer tick in the current direction.
    TickResult tick() {
        return traceDir_ == TraceDirection::Forward ? forwardTick() : backwardTick();
    }
    // Plays line TumoNo and moves TumoNo on; stops at the end of the list, at "[END]" and when the
    // step shows the end of the hand.
    TickResult forwardTick();
    // Takes back the newest line played; stops when it runs past the first move (TumoNo -1).
    TickResult backwardTick();

    // Rewind pressed: TraceDir backward; a trace that has ended is loaded again (TraceState 0).
    // Returns true when that happened and the timer has to be switched on.
    bool rewindPressed();
    // Rewind released: forward again.
    void rewindReleased() { traceDir_ = TraceDirection::Forward; }

    int traceState() const { return traceState_; }
    TraceDirection traceDir() const { return traceDir_; }
    int nextMove() const { return nextMove_; }
    bool loaded() const { return traceState_ == 0; }
    // The progress bars: position and maximum.
    int progress() const { return progress_; }
    int progressMaximum() const { return progressMax_; }

    ReplayEngine& engine() const { return engine_; }

private:
    ReplayEngine& engine_;
    int traceState_ = -1;
    TraceDirection traceDir_ = TraceDirection::Forward;
    int nextMove_ = 0;
    int progress_ = 0;
    int progressMax_ = 100;
};

} // namespace zuvex::replay
