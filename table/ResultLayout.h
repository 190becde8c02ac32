#pragma once
// The band below the table (rows kPanelTop.. of the picture), where nothing of the table lies, so
// it covers no tile, meld, dora cell, label or switch: the status of the hand on its first line
// (round and honba, riichi sticks on the table, tiles left in the wall), and at the end the
// outcome as the hand's header gives it and every seat's change. The band is part of every
// picture, not only of an ended hand's, so the picture keeps one size while stepping.
#include "table/DrawList.h"
#include "table/Scene.h"

#include <cstdint>
#include <string>

namespace zuvex::table {

// The status line (Shift-JIS): "<round>  供託 <sticks>  残り <wall>", the round left out when
// the scene has none.
std::string statusLine(const Scene& scene);

// The round and honba of a hand header ("  東1局 1本場(リーチ2)  ..." gives "東1局 1本場"): the
// header without its leading blanks up to its first "(" or double blank; empty when neither
// comes within the first 20 bytes (a header of another kind).
std::string roundOf(const std::string& header);

// A seat's entry in the result panel: "[東]name +gain", and where the seat's riichi stood in the
// hand (its 1000 is part of the change), the change before the deposit and the deposit:
// "[東]name +0 (+1000 供託 -1000)".
std::string seatResult(const std::string& seat, std::int64_t gain, bool riichiStood);

// Appends the band's items: its fill, the status line and, for an ended hand, the outcome line
// and the seats' entries, two to a line from display seat 1 on.
void appendPanel(DrawList& out, const Scene& scene);

} // namespace zuvex::table
