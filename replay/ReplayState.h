#pragma once
// The state of a traced table. Per-seat entries are indexed by display seat 1..4 (1 bottom, the
// front seat; 2 right; 3 top; 4 left); index 0 is unused. Texts are Shift-JIS byte strings.
#include "replay/DiscardRows.h"
#include "replay/Rect.h"

#include <array>
#include <string>

namespace zuvex::replay {

struct ReplayState {
    std::array<std::string, 5> concealed;        // concealed hands (tile codes)
    std::array<std::string, 5> melds;            // meld texts (3-byte units, newest meld first)
    std::string doraText;                        // dora list of the hand
    std::string uraDoraText;                     // ura-dora list
    std::string riichiText;                      // "<seat>R" per riichi, oldest first
    std::string stepText;                        // last stepped token, ":" and its action letter
    std::string endingSeat;                      // seat digit of the token that ended the hand
    std::array<std::string, 5> discardMarks;     // one character per discard (0, N, C, K, R)
    std::array<std::string, 5> discardMarksCopy; // the acting seat's marks, copied each step
    Rect kanUnitRect;         // rectangle of meld unit kanUnit, recorded by the drawing
    Rect drawnTileRect;       // rectangle of the last hand tile drawn
    int kanUnit = -1;         // meld unit whose rectangle goes to kanUnitRect, or -1
    int doraShown = 1;        // dora indicators face up
    int doraOpen = -1;        // 0: the next dora drawing shows everything
    bool threePlayer = false; // three-player game
    DiscardRows rows;         // cellInRow, rowNumber, discardCount and the discard tables

    friend bool operator==(const ReplayState&, const ReplayState&) = default;
};

} // namespace zuvex::replay
