#pragma once
// The picture of a scene as a flat list of primitive drawing items, in paint order, in table
// coordinates (the 623 x 433 table and the band below it, x to the right, y down, (0, 0) its
// top-left pixel). A painter draws the items one after another on the table image and the tile
// sheet, and needs to know nothing of the game: the window, the command-line pictures and the GIF
// paint it with their canvas, the browser page on its own canvas. The list starts with a fill of
// the whole table, so it depends on no earlier picture.
//
// Rectangles here are pixel ranges: left and top included, right = x + w and bottom = y + h
// excluded. Pixels outside the table are skipped; nothing wraps.
#include "table/Scene.h"
#include "table/TileCells.h"

#include <array>
#include <string>
#include <vector>

namespace zuvex::table {

enum class DrawKind : unsigned char {
    // Copy the w x h sheet pixels from (sx, sy) in the tile sheet to the table at (x, y), pixel
    // for pixel (no scaling, no blending). Nothing at all is copied when that source rectangle
    // does not lie wholly inside the sheet (a small or missing sheet draws no tiles).
    Copy,
    // The w x h rectangle at (x, y) (w, h >= 1): its one-pixel outline (the outermost ring of its
    // pixels) in colour, and, when filled, every pixel inside the outline in fill. Not filled: the
    // inside is left alone. xorMode: instead of taking the colour, each pixel's red, green and blue
    // are XORed with those of colour (outline) and fill (inside, when filled), each pixel once, so
    // the same item painted twice restores the picture (the claim mark).
    Rect,
    // A one-pixel line in colour from (x, y) toward (x2, y2), the end point excluded (only
    // horizontal and vertical lines occur).
    Line,
    // Text, the Shift-JIS bytes of text, in colour on fill (when opaque) by style:
    //   Cells: the table font, one 8-pixel column for each byte (a double-byte character takes
    //     two) and 15-pixel rows, white-on-transparent glyphs without antialiasing; (x, y) is the
    //     top-left corner of the unrotated text, which is turned counter-clockwise about that
    //     corner by escapement tenths of a degree (0, 900, 1800 or 2700): at 900 the text runs
    //     upward from (x, y - 1), at 1800 leftward from (x - 1, y - 1), at 2700 downward from
    //     (x - 1, y). Opaque: every pixel of the text's cells that is not ink takes fill.
    //   Line: one line of the result panel, the same face at 12 pixels, proportional, left
    //     aligned in the box (x, y, w, h) and centred in its height; never opaque.
    Text,
};

enum class TextStyle : unsigned char { Cells, Line };

struct DrawItem {
    DrawKind kind = DrawKind::Rect;
    int x = 0; // destination (Copy, Text), top-left corner (Rect), start (Line)
    int y = 0;
    int w = 0; // size (Copy, Rect, the box of a Line text)
    int h = 0;
    int sx = 0; // Copy: top-left corner of the source in the tile sheet
    int sy = 0;
    int x2 = 0; // Line: the end, excluded
    int y2 = 0;
    Colour colour = kGreen; // Rect outline, Line, Text ink
    Colour fill = kGreen;   // Rect inside when filled, Text cells when opaque
    bool filled = false;    // Rect
    bool xorMode = false;   // Rect
    bool opaque = false;    // Text
    TextStyle style = TextStyle::Cells;
    int escapement = 0; // Text (Cells): tenths of a degree counter-clockwise
    std::string text;   // Text: Shift-JIS bytes (Cells: at most 255 are drawn)

    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

using DrawList = std::vector<DrawItem>;

// A w x h rectangle at (x, y) wholly in colour, outline and inside.
inline DrawItem filledRect(int x, int y, int w, int h, Colour colour) {
    DrawItem i;
    i.kind = DrawKind::Rect;
    i.x = x;
    i.y = y;
    i.w = w;
    i.h = h;
    i.colour = i.fill = colour;
    i.filled = true;
    return i;
}

// The display options of the table picture (the options dialog's check boxes).
struct DrawOptions {
    bool tsumogiriMark = true;     // mark a discard of the tile just drawn
    bool uraDoraFromStart = false; // show the ura-dora indicators from the start
    bool kanDoraFromStart = false; // show the kan-dora indicators from the start
    friend bool operator==(const DrawOptions&, const DrawOptions&) = default;
};

// The picture of scene, in paint order: the table, the riichi sticks (TableInfo.h), then the
// band below it (ResultLayout.h). The
// seats' texts come from scene.texts: a seat with no start label gets no hand either.
DrawList buildDrawList(const Scene& scene, const DrawOptions& options);
// The same list written over out, whatever it held, keeping its storage.
void buildDrawList(const Scene& scene, const DrawOptions& options, DrawList& out);
// The table alone (rows 0..kTableH-1), without the sticks and the band below it.
DrawList buildTableItems(const Scene& scene, const DrawOptions& options);

// The table's size.
constexpr int kTableW = 623;
constexpr int kTableH = 433;
// The band below the table: a status line, the outcome line and two lines of seats' changes,
// each kPanelLine high, kPanelPad from the band's edges.
constexpr int kPanelTop = kTableH;
constexpr int kPanelLine = 13;
constexpr int kPanelPad = 2;
constexpr int kPanelH = 4 * kPanelLine + 2 * kPanelPad;
// The whole picture: the table and the band.
constexpr int kPictureH = kTableH + kPanelH;

} // namespace zuvex::table
