#pragma once
// The state of a traced hand as text, one field a line: what `zuvex-cli trace` prints and the
// window's state panel shows. Seats are places 1..4 around the front seat (SeatPlaces.h), move
// lines carry the place as their seat digit; texts stay Shift-JIS bytes.
#include "replay/HandModel.h"

#include <array>
#include <string>
#include <vector>

namespace zuvex::table {

struct StateRecord {
    std::vector<std::string> moves;   // the move lines, seat digits as places
    std::array<std::string, 5> hand;  // concealed tiles; index place 1..4 (0 unused)
    std::array<std::string, 5> melds; // meld texts as drawn, newest meld first
    // One character per discard: '0', or the call that took it ('N', 'C', 'K'); the discard
    // before a riichi declaration is 'R' (a declaration before any discard writes an 'R' of its
    // own ahead of the discards).
    std::array<std::string, 5> discardMarks;
    std::array<int, 5> discardCount{}; // the discards that have a place in the rows
    std::string riichi;                // "<place>R" per riichi declared, oldest first
    std::string dora, ura;             // the hand's dora and ura-dora lists
    int doraShown = 1;                 // dora indicators face up
};

// The record of the model's position drawn with front (0-based seat) at the bottom.
StateRecord stateRecord(const replay::HandModel& model, int front);

// "moves:" and the move lines, "tumono: N", for places 1..4 "tehai s: …", "furo s: …",
// "sutemark s: …" and "sutecount s: N", then "riichi: …", "dora: …", "ura: …", "doracount: N".
// nextMove: the driver's TumoNo.
std::vector<std::string> stateLines(const StateRecord& record, int nextMove);

} // namespace zuvex::table
