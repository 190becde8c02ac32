#pragma once
// What the replay steps ask of the table drawing and of the program around it. The renderer
// implements the drawing on a table image; tests implement it by recording the calls. Every call
// happens synchronously, in the order the steps make them.
#include "replay/Rect.h"

#include <array>
#include <string>

namespace zuvex::replay {

class MoveList;
struct ReplayState;

// The drawing. An implementation reads the move list and the replay state it was attached to and
// keeps the drawing's records in that state: HaiDisp sets TumoRect (hand areas) and KanRect (the
// meld unit at KanPos), SuteHaiDisp places the discard in the state's DiscardRows, SuteRev takes
// it back, DoraDisp sets DoraOpen back to -1.
class TableDrawing {
public:
    virtual ~TableDrawing() = default;

    // The move list and state the drawing reads from; set before the first call of a trace.
    virtual void attach(const MoveList* moves, ReplayState* state) = 0;

    // The whole starting table of the hand: cloth, labels, every hand, the dora boxes. Called once
    // per trace start, after the move list and the start state are built and the rows reset.
    virtual void TakuDisp() = 0;

    // Current-player marker after a forward step of line moveIndex / a backward step over it.
    virtual void GenzaiDisp(int moveIndex) = 0;
    virtual void GenzaiRevDisp(int moveIndex) = 0;
    // Area 1-4: hand of that seat (hidden when its hide box is on); 5-8: melds of seat area-4;
    // anything else draws nothing.
    virtual void HaiDisp(int area, const std::string& text) = 0;
    // Discard of token (line moveIndex) as the seat's discard number count.
    virtual void SuteHaiDisp(int seat, int count, int moveIndex, const std::string& token) = 0;
    // Claim mark on the newest discard of the seat of line moveIndex-1 (drawn twice, it is gone).
    virtual void SuteHaiPon(int seat, int moveIndex) = 0;
    // Undo for the seat of line moveIndex-1: mode 0 erases its newest discard, mode 1 removes the
    // claim mark from it.
    virtual void SuteRev(int mode, int moveIndex) = 0;
    virtual void DoraDisp(int count, const std::string& dora, const std::string& ura) = 0;
    // Mode 0: labels with the hand's result; otherwise start labels padded with blanks.
    virtual void TokutenDisp(int mode) = 0;
    // The 2-pixel frame of a winning tile: r and r moved in by one pixel, outlines only, in red
    // (win shown) or in table green (win taken back).
    virtual void FrameWin(const Rect& r, bool red) = 0;
    // Show the image now (end of a hand).
    virtual void Repaint() = 0;

    // The four hide boxes beside the seats (index 0..3 = seats 1..4).
    virtual std::array<bool, 4> hideBoxes() const = 0;
    virtual void setHideBoxes(const std::array<bool, 4>& boxes) = 0;
};

// What the steps tell the program around the table.
class TraceEvents {
public:
    virtual ~TraceEvents() = default;
    // Sound cue: "N" pon, "C" chi, "K" kan, "R" riichi, "A" tsumo, "a" ron.
    virtual void OnseiPlay(char code) = 0;
    // The forward step showed the end of the hand: headerLine (the hand header) goes to the result
    // line, and the trace stops.
    virtual void handEnded(const std::string& headerLine) = 0;
    // The backward step took the end of the hand back: the result line is emptied.
    virtual void handEndUndone() = 0;
};

} // namespace zuvex::replay
