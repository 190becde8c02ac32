#pragma once
// The plain rules of the table picture that every painter shares: the table's colours, the fixed
// places of labels and the turn marker, and where a tile code's picture lies in the tile sheet.
// Places are indexed by display seat (1 bottom, 2 right, 3 top, 4 left) or tile-sheet
// orientation; index 0 is unused.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zuvex::table {

// A colour as 0xAARRGGBB; the alpha byte is always FF.
using Colour = std::uint32_t;

// Table colours.
constexpr Colour kGreen = 0xFF008000;
constexpr Colour kWhite = 0xFFFFFFFF;
constexpr Colour kRed = 0xFFFF0000;
constexpr Colour kClaim = 0xFFFF7FFF; // XOR colour of the claim mark
constexpr int kClaimCorner = 5;       // side of the claim mark's corner block, in pixels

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

// Text cells of the table font: 15 pixels high, one byte of Shift-JIS text per half-width column.
constexpr int kFontCellHeight = 15;
constexpr int kFontColumnWidth = 8;

// Column (0..8) and row (0..4) of a tile picture in the upright grid.
struct TileCell {
    int column = 0;
    int row = 0;
    // Inside the 9 x 5 grid; a cell outside it draws nothing.
    bool inGrid() const { return column >= 0 && column <= 8 && row >= 0 && row <= 4; }
    friend bool operator==(const TileCell&, const TileCell&) = default;
};

// A pixel position in the tile sheet or on the table.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// The cell of a two-byte tile code for hands, melds and discards: an honour of "東南西北白発中" in
// row 3, else digit and suit letter (m p s: rows 0-2, column digit-1; M P S: row 4, columns 0-2).
// Nothing when the code is neither an honour nor led by a digit: the drawing call stops there.
// A digit 0 or a letter other than these gives a cell outside the grid.
std::optional<TileCell> tileCell(std::string_view code);

// tileOrigin: the upright cell origin (20 x column, 28 x row) by the same rule with the honour list
// "東南西北白発中裏立", so the back 裏 (column 7) and the hidden-tile picture 立 (column 8) are
// found too. False, and x and y untouched, when the code has no cell.
bool tileOrigin(std::string_view code, int& x, int& y);

// Top-left corner of the cell (column, row) in the sheet's copy of the given orientation (1..4);
// (-1000, -1000), outside any sheet, for another orientation.
Point cellOrigin(int orientation, int column, int row);

} // namespace zuvex::table
