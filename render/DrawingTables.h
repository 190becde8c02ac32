#pragma once
// The table's colours, places and tile-sheet cells live in table/ (table/TileCells.h), shared by
// every painter; the render code names them as its own.
#include "table/TileCells.h"

namespace zuvex::render {

using table::GenzaiH;
using table::GenzaiW;
using table::GenzaiX;
using table::GenzaiY;
using table::kCellH;
using table::kCellW;
using table::kClaim;
using table::kClaimCorner;
using table::kFontCellHeight;
using table::kFontColumnWidth;
using table::kGreen;
using table::kRed;
using table::kSheetMinHeight;
using table::kSheetMinWidth;
using table::kWhite;
using table::NameEsc;
using table::NameX;
using table::NameY;
using table::SheetX;
using table::SheetY;

} // namespace zuvex::render
