#pragma once
// What the table shows of the hand beyond its tiles: a riichi stick in front of each seat whose
// riichi stood, in the gap between the dora boxes and that seat's discards, which no discard row,
// however long, and no dora cell reaches.
#include "table/DrawList.h"
#include "table/Rect.h"
#include "table/Scene.h"

namespace zuvex::table {

// The stick of display seat 1..4 (a 48 x 5 bar, upright beside the side seats); empty for
// another seat.
table::Rect riichiStick(int seat);

// Appends, for each seat whose riichi stood, its stick: white with a red dot in its middle.
void appendRiichiSticks(DrawList& out, const Scene& scene);

} // namespace zuvex::table
