#pragma once
// The replay engine: the replay state and the move list of one hand, and the forward and backward
// steps over the move list. It never draws: every picture goes through TableDrawing, every sound
// cue and the end of a hand through TraceEvents.
#include "replay/Move.h"
#include "replay/MoveList.h"
#include "replay/MoveListBuilder.h"
#include "replay/ReplayState.h"
#include "replay/TableDrawing.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zuvex::replay {

enum class StepOutcome {
    Played,    // the line was played (or there was nothing to play)
    HandEnded, // the line was a win or the end token: the end display was shown
};

class ReplayEngine {
public:
    // drawing must outlive the engine (it is attached to this engine's move list and state);
    // events may be null (no sound, nobody told about the end of a hand).
    ReplayEngine(TableDrawing& drawing, TraceEvents* events = nullptr);
    ReplayEngine(const ReplayEngine&) = delete;
    ReplayEngine& operator=(const ReplayEngine&) = delete;

    // Swaps the drawing (attached at once).
    void setDrawing(TableDrawing& drawing);
    TableDrawing& drawing() const { return *drawing_; }
    void setEvents(TraceEvents* events) { events_ = events; }

    // MjhaifuGet into this engine's move list and state; keeps the hand header line (record line
    // 0) for the end display and forgets what earlier steps noted about their lines.
    BuildResult build(const std::vector<std::string>& record, int front, bool sannin);

    // The reset of a trace start: SuteMark emptied, discard rows and TumoRect zeroed.
    void resetForTrace();

    // Plays line moveIndex of the move list (the forward step). A line outside the list and the
    // "[END]" line are not played. Bad tokens change nothing they cannot change soundly: a call
    // or kan whose tiles are not in the hand, or that lacks the discard it takes, leaves the
    // table as it was (it is still redrawn); a seat digit outside 1..4 touches no seat.
    StepOutcome stepForward(int moveIndex);

    // Takes back line moveIndex (the backward step), which must be the newest line played.
    // A line whose forward step changed nothing is only redrawn.
    void stepBack(int moveIndex);

    const ReplayState& state() const { return state_; }
    ReplayState& state() { return state_; }
    const MoveList& moves() const { return moves_; }
    const std::string& headerLine() const { return header_; }
    // The move list decoded, index for index (rebuilt by build()).
    const std::vector<Move>& decodedMoves() const { return decoded_; }
    // What kan line moveIndex made when it was played forward (and not taken back since);
    // KanKind::None for any other line.
    KanKind kanKind(int moveIndex) const;

private:
    // What the forward step of a line did, for its backward step.
    struct LineNote {
        bool played = false;  // the forward step ran over this line
        bool changed = false; // it changed the hand, melds or marks as the token says
        bool placed = false;  // its discard got a record in the discard rows
        bool marked = false;  // it put a claim mark on the previous line's discard
        bool framed = false;  // its end display drew a frame on a discard
        int kanKind = 0;      // 1 added, 3 open, 4 closed
        std::string taken;    // "D": the tile it removed; "N": the meld it made
    };

    LineNote& note(int moveIndex);

    TableDrawing* drawing_;
    TraceEvents* events_;
    ReplayState state_;
    MoveList moves_;
    std::vector<Move> decoded_;
    std::string header_;
    std::vector<LineNote> notes_;
};

} // namespace zuvex::replay
