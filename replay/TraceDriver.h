#pragma once
// The playback driver of a trace, without a timer: the hand model played and taken back one move
// per tick, the trace-control values TraceState, TraceDir and TumoNo, the fresh start, and the
// events of the steps (sound cues, the end of the hand and its taking back). The Qt program calls
// tick() from its timer and switches the timer off when a tick returns TickResult::Stop; zuvex-cli
// and the GIF call the ticks in a loop.
#include "replay/HandModel.h"
#include "replay/MoveListBuilder.h"
#include "replay/TraceEvents.h"

#include <string>
#include <vector>

namespace zuvex::replay {

class TraceDriver {
public:
    // events may be null (no sound, nobody told about the end of a hand); it must outlive the
    // driver or be swapped first.
    explicit TraceDriver(TraceEvents* events = nullptr) : events_(events) {}
    void setEvents(TraceEvents* events) { events_ = events; }

    // Fresh start of a hand: TraceState 0, TumoNo 0, progress 0; the model at the start of the
    // hand; the progress maximum (n-3 when line n-3 of the n move lines is a win, else n-2). A
    // failed build returns its error and leaves TraceState at -1, so the next start reads the
    // hand again.
    BuildResult start(const std::vector<std::string>& record, bool sannin);

    // The trace is over or abandoned (back to the list, before "to the start"): TraceState -1.
    void stop() { traceState_ = -1; }

    // One timer tick in the current direction.
    TickResult tick() {
        return traceDir_ == TraceDirection::Forward ? forwardTick() : backwardTick();
    }
    // Plays move TumoNo and moves TumoNo on; stops at the end of the list, at "[END]" and when the
    // move ends the hand (a win or the end token).
    TickResult forwardTick();
    // Takes back the newest move played; stops when it runs past the first move (TumoNo -1).
    TickResult backwardTick();

    // Rewind pressed: TraceDir backward; a trace that has ended is loaded again (TraceState 0).
    // Returns true when that happened and the timer has to be switched on.
    bool rewindPressed();
    // Rewind released: forward again.
    void rewindReleased() { traceDir_ = TraceDirection::Forward; }

    int traceState() const { return traceState_; }
    TraceDirection traceDir() const { return traceDir_; }
    // TumoNo: the next move to play; the moves played, except -1 once rewound past the start.
    int nextMove() const { return nextMove_; }
    bool loaded() const { return traceState_ == 0; }
    // The progress bars: position and maximum.
    int progress() const { return progress_; }
    int progressMaximum() const { return progressMax_; }

    // The hand at the position (game seats, as its moves).
    const HandModel& model() const { return model_; }
    // The hand header (record line 0), told with the end of the hand.
    const std::string& headerLine() const { return header_; }

private:
    TraceEvents* events_;
    HandModel model_;
    std::string header_;
    int traceState_ = -1;
    TraceDirection traceDir_ = TraceDirection::Forward;
    int nextMove_ = 0;
    int progress_ = 0;
    int progressMax_ = 100;
};

// The sound cue of a move as played (t its transition): riichi and wins always, a pon, chi or
// kan only when it changed the hand; '\0' for none.
char cueOf(const Transition& t);

// A win or the end token: the move shows the end of the hand.
bool endsTheHand(const Move& m);

} // namespace zuvex::replay
