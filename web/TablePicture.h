#pragma once
// What the page paints of one position: the table scene (table/SceneBuilder) turned into a
// compact list of drawing operations in table-image pixels (623 x 433), and the texts drawn over
// it. The page paints the list as it is, in order; it lays nothing out itself.
//
// Operations, each a run of int32 values:
//   kTile  sx sy w h dx dy   copy w x h pixels of the tile sheet from (sx, sy) to (dx, dy);
//                            nothing when the source is not wholly inside the sheet
//   kFill  rgb x y w h       fill the rectangle
//   kFrame rgb x y w h       its one-pixel outline
//   kXor   rgb x y w h       XOR the rectangle's pixels with rgb
#include "replay/HandAnalysis.h"
#include "table/Scene.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zuvex::web {

enum Op : std::int32_t { kTile = 1, kFill = 2, kFrame = 3, kXor = 4 };

// A text over the table: Shift-JIS bytes from (x, y), its top-left corner before turning by
// escapement tenths of a degree counter-clockwise; with a background, its cells are opaque.
struct TableText {
    int x = 0, y = 0, escapement = 0;
    std::uint32_t colour = 0xFFFFFF;
    std::int32_t background = -1; // rgb, or -1 for none
    int size = 15;                // cell height in pixels
    std::string text;
};

struct PictureOptions {
    bool tsumogiriMark = true;
    bool uraDoraFromStart = false;
    bool kanDoraFromStart = false;
};

struct TablePicture {
    std::vector<std::int32_t> ops;
    std::vector<TableText> texts;
};

// Where a tile code's picture lies in the upright copy of the sheet: column and row of the
// 9 x 5 grid. withBacks: 裏 and 立 count too (the dora rows and hidden tiles).
struct SheetCell {
    int column = 0, row = 0;
    bool inGrid() const { return column >= 0 && column <= 8 && row >= 0 && row <= 4; }
};
bool sheetCell(std::string_view code, bool withBacks, SheetCell& cell);
// The top-left corner of a cell in the copy of orientation 1..4.
std::array<int, 2> cellOrigin(int orientation, int column, int row);


// Paints scene: the table, dora boxes, hands, melds, discards, marks, the turn marker and the
// winning-tile frame. labels: the seat labels (index display seat 1..4; empty: none) and the
// result strip's two lines (empty before the end).
TablePicture paintScene(const table::Scene& scene, const PictureOptions& options,
                        const std::array<std::string, 5>& labels,
                        const std::array<std::string, 2>& result);

} // namespace zuvex::web
