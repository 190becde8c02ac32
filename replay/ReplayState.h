#pragma once
// The state of a traced table. Per-seat entries are indexed by display seat 1..4 (1 bottom, the
// front seat; 2 right; 3 top; 4 left); index 0 is unused. Texts are Shift-JIS byte strings.
#include "replay/DiscardRows.h"
#include "replay/Rect.h"

#include <array>
#include <string>

namespace zuvex::replay {

struct ReplayState {
    std::array<std::string, 5> Tehai;        // concealed hands (tile codes)
    std::array<std::string, 5> Furo;         // meld texts (3-byte units, newest meld first)
    std::string DoraText;                    // dora list of the hand
    std::string UraText;                     // ura-dora list
    std::string RiichiText;                  // "<seat>R" per riichi, oldest first
    std::string StepText;                    // last stepped token, ":" and its action letter
    std::string AgariNo;                     // seat digit of the token that ended the hand
    std::array<std::string, 5> SuteMark;     // one character per discard (0, N, C, K, R)
    std::array<std::string, 5> SuteMarkCopy; // copy of the acting seat's SuteMark after each step
    Rect KanRect;            // rectangle of meld unit KanPos, recorded by the drawing
    Rect TumoRect;           // rectangle of the last hand tile drawn
    int KanPos = -1;         // meld unit whose rectangle goes to KanRect, or -1
    int DoraCount = 1;       // dora indicators face up
    int DoraOpen = -1;       // 0: the next dora drawing shows everything
    bool SanninFlag = false; // three-player game
    DiscardRows rows;        // SuteNext, SuteRow, SuteCount and the discard tables

    friend bool operator==(const ReplayState&, const ReplayState&) = default;
};

} // namespace zuvex::replay
