#pragma once
// The replay engine: the replay state and the move list of one hand, and the forward and backward
// steps over the move list. Each move line is decoded once (Move.h); each action has its own play
// and undo, and every forward step records what it changed so that its backward step takes back
// exactly that. It keeps the table records (drawnTileRect, kanUnitRect, the discard rows, the dora
// count) and never draws: every picture goes through TableDrawing, which is handed what to draw,
// every sound cue and the end of a hand through TraceEvents.
#include "replay/HandRules.h"
#include "replay/Move.h"
#include "replay/MoveList.h"
#include "replay/MoveListBuilder.h"
#include "replay/ReplayState.h"
#include "replay/TableDrawing.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zuvex::replay {

enum class StepOutcome {
    Played,    // the line was played (or there was nothing to play)
    HandEnded, // the line was a win or the end token: the end display was shown
};

class ReplayEngine {
public:
    // drawing must outlive the engine (or be swapped first); events may be null (no sound,
    // nobody told about the end of a hand).
    ReplayEngine(TableDrawing& drawing, TraceEvents* events = nullptr);
    ReplayEngine(const ReplayEngine&) = delete;
    ReplayEngine& operator=(const ReplayEngine&) = delete;

    // Swaps the drawing.
    void setDrawing(TableDrawing& drawing);
    TableDrawing& drawing() const { return *drawing_; }
    void setEvents(TraceEvents* events) { events_ = events; }

    // buildMoveList into this engine's move list and state, and the move list decoded; keeps the
    // hand header line (record line 0) for the end display and forgets what earlier steps
    // recorded.
    BuildResult build(const std::vector<std::string>& record, int front, bool sannin);

    // The reset of a trace start: discardMarks emptied, discard rows and drawnTileRect zeroed.
    void resetForTrace();

    // The starting table of the hand (TakuDisp): the bare table, each seat's label and, where
    // the seat has a place, its hand; the dora boxes. Called once per trace start, after the
    // build and the reset.
    void showStartTable();

    // Plays line moveIndex of the move list (the forward step). A line outside the list and the
    // "[END]" line are not played. Bad tokens change nothing they cannot change soundly: a call
    // or kan whose tiles are not in the hand, or that lacks the discard it takes, leaves the
    // table as it was (it is still redrawn); a seat digit outside 1..4 touches no seat.
    StepOutcome stepForward(int moveIndex);

    // Takes back line moveIndex (the backward step), which must be the newest line played: it
    // undoes what that line's forward step recorded. A line whose forward step changed nothing
    // is only redrawn.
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
    // What the forward step of a line changed, for its backward step.
    struct StepRecord {
        bool played = false;        // the forward step ran over this line
        bool placed = false;        // its discard got a record in the discard rows
        bool marked = false;        // it put a claim mark on the previous line's discard
        bool framed = false;        // its end display framed a discard
        bool riichiNoted = false;   // its riichi went into riichiText
        HandChange tiles;           // what it did to the seat's hand and melds (HandRules.h)
        int claimedSeat = 0;        // N, C, open K: the seat whose discard it marked
        char claimedMarkBefore = 0; // that discard's mark before the claim ('\0': no mark)
    };

    // Draw through the drawing and keep the records: drawnTileRect (the hand's last tile laid out),
    // kanUnitRect (meld unit kanUnit), doraOpen (back to -1 once the dora boxes are drawn).
    void showHand(int seat, const std::string& hand);
    void showMelds(int seat, const std::string& melds);
    void showDora(int count);
    // The current-player marker on line moveIndex's seat, taken off clearSeat.
    void showTurn(int moveIndex, int clearSeat);

    StepRecord& record(int moveIndex);
    const Move& previous(int moveIndex) const;
    void sound(char code);

    // The table around the hand rules: each notes in rec what it changed besides the tiles.
    void playTiles(int i, const Move& m, SeatTiles& w, StepRecord& rec);
    void playRiichi(const Move& m, StepRecord& rec);
    void playWin(const Move& m);
    void placeDiscard(int i, const Move& m, StepRecord& rec);
    void claimDiscard(int i, const Move& m, char mark, StepRecord& rec);
    void showHandEnd(int i, const Move& m, const SeatTiles& w, StepRecord& rec);

    // The undos: each takes back what rec says its play changed.
    void undoTiles(const Move& m, SeatTiles& w, const StepRecord& rec);
    void undoRiichi(const Move& m, const StepRecord& rec);
    void unclaimDiscard(const StepRecord& rec);
    void takeBackHandEnd(int i, const Move& m, const StepRecord& rec);

    TableDrawing* drawing_;
    TraceEvents* events_;
    ReplayState state_;
    MoveList moves_;
    std::vector<Move> decoded_;
    std::string header_;
    std::vector<StepRecord> steps_;
};

} // namespace zuvex::replay
