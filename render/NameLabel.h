#pragma once
// The seats' label texts live with the table's texts (table/SeatLabels.h); the painters name
// them here.
#include "table/SeatLabels.h"

namespace zuvex::render {
using table::LabelKind;
using table::nameLabel;
using table::SeatEntry;
using table::seatEntry;
} // namespace zuvex::render
