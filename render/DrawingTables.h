#pragma once
// Fixed positions and colours of the table image, indexed by display seat (1 bottom, 2 right,
// 3 top, 4 left) or tile-sheet orientation; index 0 is unused.
#include <QRgb>

#include <array>

namespace zuvex::render {

// Table colours.
constexpr QRgb kGreen = 0xFF008000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kClaim = 0xFFFF7FFF; // XOR colour of the claim mark
constexpr int kClaimCorner = 5;     // side of the claim mark's corner block, in pixels

// Tile sheet: each orientation's copy of the 9 x 5 grid is addressed from these corners.
constexpr int kSheetMinWidth = 360;
constexpr int kSheetMinHeight = 320;
constexpr int kCellW = 20; // an upright cell; a turned one is 28 x 20
constexpr int kCellH = 28;
constexpr std::array<int, 5> SheetX{0, 0, 140, 360, 140};
constexpr std::array<int, 5> SheetY{0, 0, 320, 140, 140};

// Name labels: start point and escapement (tenths of a degree, counter-clockwise).
constexpr std::array<int, 5> NameX{0, 171, 524, 452, 102};
constexpr std::array<int, 5> NameY{0, 352, 353, 84, 74};
constexpr std::array<int, 5> NameEsc{0, 0, 900, 1800, 2700};

// Current-player marker: the rectangle (GenzaiX, GenzaiY)-(GenzaiX+GenzaiW, GenzaiY+GenzaiH).
constexpr std::array<int, 5> GenzaiX{0, 171, 524, 452, 102};
constexpr std::array<int, 5> GenzaiY{0, 352, 353, 84, 74};
constexpr std::array<int, 5> GenzaiW{0, 15, 15, -15, -15};
constexpr std::array<int, 5> GenzaiH{0, 15, -15, -15, 15};

// Text cells of DispFont: 15 pixels high, one byte of Shift-JIS text per half-width column.
constexpr int kFontCellHeight = 15;
constexpr int kFontColumnWidth = 8;

} // namespace zuvex::render
