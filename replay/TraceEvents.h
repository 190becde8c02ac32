#pragma once
// What a trace tells the program around the table as it steps (the sound cues and the end of a
// hand), and the values its ticks are driven by.

#include <string>

namespace zuvex::replay {

// What the steps tell the program around the table.
class TraceEvents {
public:
    virtual ~TraceEvents() = default;
    // Sound cue: "N" pon, "C" chi, "K" kan, "R" riichi, "A" tsumo, "a" ron.
    virtual void playCue(char code) = 0;
    // The forward step showed the end of the hand: headerLine (the hand header) goes to the result
    // line, and the trace stops.
    virtual void handEnded(const std::string& headerLine) = 0;
    // The backward step took the end of the hand back: the result line is emptied.
    virtual void handEndUndone() = 0;
};

// Which way the timer ticks: forward, or backward while rewind is held.
enum class TraceDirection { Forward, Backward };

enum class TickResult {
    Continue, // keep ticking
    Stop,     // TraceState is -1 now: the timer goes off
};

} // namespace zuvex::replay
