#pragma once
// What the page paints of one position: the table's draw list (table/DrawList.h) packed into one
// array of int32 values, so that the page gets a position in one call and paints it item by item
// in order, and the texts it names.
//
// Items, each a run of int32 values:
//   kCopy sx sy w h x y              copy w x h tile-sheet pixels from (sx, sy) to (x, y); nothing
//                                    when the source does not lie wholly inside the sheet
//   kRect colour fill flags x y w h  the rectangle's one-pixel outline in colour and, with flag
//                                    kFilled, its inside in fill; with kXor the pixels' red, green
//                                    and blue are XORed with those colours instead
//   kLine colour x y x2 y2           a horizontal or vertical line, the end excluded
//   kText n                          texts[n], painted here
// Colours are 0xRRGGBB.
#include "table/DrawList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zuvex::web {

enum Item : std::int32_t { kCopy = 1, kRect = 2, kLine = 3, kText = 4 };
enum RectFlags : std::int32_t { kFilled = 1, kXor = 2 };

// A text of the list: the table font's cells (x, y the top-left corner before turning by
// escapement) or, lineStyle, a result line left aligned in the box (x, y, w, h). background: the
// colour of the cells when opaque, else -1. width: the cells' width (8 pixels a byte).
struct PictureText {
    int x = 0, y = 0, w = 0, h = 0, escapement = 0;
    std::int32_t colour = 0xFFFFFF, background = -1;
    bool lineStyle = false;
    std::string text; // Shift-JIS bytes
};

struct TablePicture {
    std::vector<std::int32_t> items;
    std::vector<PictureText> texts;
};

TablePicture pack(const table::DrawList& list);

} // namespace zuvex::web
