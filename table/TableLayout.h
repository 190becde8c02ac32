#pragma once
// Geometry of the hand and meld areas of the table image (623 x 433). No pixels: the scene places
// tiles where these say, and frames a winning tile by its full cell.
#include "table/Rect.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zuvex::table {

constexpr int kTableWidth = 623;
constexpr int kTableHeight = 433;

// Start points of the eight areas of HaiDisp (1-4 hands of seats 1-4, 5-8 their melds).
constexpr std::array<int, 9> HandX{0, 171, 542, 452, 81, 622, 594, 0, 28};
constexpr std::array<int, 9> HandY{0, 370, 353, 66, 73, 401, 0, 28, 430};
// Length along the strip and depth of a meld tile, by call marker value (0 also for "X").
constexpr std::array<int, 4> MeldW{20, 28, 28, 28};
constexpr std::array<int, 4> MeldH{28, 20, 20, 20};

// The rectangle HaiDisp clears before drawing an area (normalised); empty for an area not 1..8.
Rect areaClearRect(int area);

// One tile copied by HaiDisp.
struct TilePlacement {
    int unit = 0;        // index of the tile code (hand) or meld unit (melds) in the text
    std::string code;    // the two bytes of the tile code
    int orientation = 1; // tile-sheet copy to take the cell from
    int x = 0;           // top-left corner of the copy on the table
    int y = 0;
    int width = 0; // copied size
    int height = 0;
    Rect full; // the tile's full cell rectangle (the winning tile's frame goes round it)
};

// True when code has a picture in the tile sheet: an honour 東南西北白発中, or two bytes led by a
// digit (a suit letter picks the row; a code with none has a cell outside the sheet, drawn as
// nothing but laid out all the same). A hand or meld is laid out up to the first code without one.
bool hasTileCell(std::string_view code);

// Tiles of a hand area (1..4), in drawing order, up to the first code without a cell. hidden: the
// hide box is checked, so each tile is the 14-pixel half of the hidden-tile picture against the
// inner edge (full keeps the whole cell).
std::vector<TilePlacement> handLayout(int area, std::string_view hand, bool hidden);

// The full cell rectangle of tile index (0-based) of a hand area (1..4), the same as the full
// rectangle handLayout gives that tile; empty for an area outside 1..4: the drawn tile's cell
// without laying out the whole hand.
Rect handTileRect(int area, int index);

// Units of a meld area (5..8), in drawing order (oldest unit, the last of the text, first), up to
// the first unit whose code has no cell.
std::vector<TilePlacement> meldLayout(int area, std::string_view melds);

// Orientation of a seat's own tiles (1..4) and of a tile lying sideways in its rows.
constexpr int seatOrientation(int seat) {
    return seat;
}
constexpr int sidewaysOrientation(int orientation) {
    return orientation % 4 + 1;
}

} // namespace zuvex::table
