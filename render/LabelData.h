#pragma once
// The label data lives with the table's texts (table/SeatLabels.h); the painters name it here.
#include "table/SeatLabels.h"

namespace zuvex::render {
using table::LabelData;
} // namespace zuvex::render
