#pragma once
// The tile sheet: the bitmap every tile picture is copied from. It holds the 9 x 5 grid of tile
// pictures four times, once per orientation (1 upright, 2 turned a quarter counter-clockwise,
// 3 upside down, 4 turned a quarter clockwise), and must be at least 360 x 320 pixels.
#include <QImage>
#include <QString>

#include <optional>
#include <string_view>

namespace zuvex::render {

// Column (0..8) and row (0..4) of a tile picture in the upright grid.
struct TileCell {
    int column = 0;
    int row = 0;
    // Inside the 9 x 5 grid; a cell outside it draws nothing.
    bool inGrid() const { return column >= 0 && column <= 8 && row >= 0 && row <= 4; }
    friend bool operator==(const TileCell&, const TileCell&) = default;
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

class TileSheet {
public:
    // An empty sheet: every tile draws as nothing.
    TileSheet() = default;
    // Any image; it is kept as 32-bit RGB. A sheet smaller than 360 x 320 is kept as it is: the
    // cells that do not lie wholly inside it draw as nothing.
    explicit TileSheet(const QImage& image);

    // Loads a bitmap file. On failure returns false with a message in *error (when given) and
    // keeps the current picture.
    bool load(const QString& path, QString* error = nullptr);

    const QImage& image() const { return image_; }
    bool isNull() const { return image_.isNull(); }
    // At least 360 x 320 pixels: every cell is there.
    bool isComplete() const;

    // Top-left corner of the cell (column, row) in the copy of the given orientation (1..4).
    static QPoint cellOrigin(int orientation, int column, int row);
    // Whether the w x h pixels from (x, y) lie wholly inside the sheet.
    bool contains(int x, int y, int w, int h) const;

private:
    QImage image_;
};

} // namespace zuvex::render
