#pragma once
// The tile sheet: the bitmap every tile picture is copied from. It holds the 9 x 5 grid of tile
// pictures four times, once per orientation (1 upright, 2 turned a quarter counter-clockwise,
// 3 upside down, 4 turned a quarter clockwise), and must be at least 360 x 320 pixels.
#include "table/TileCells.h"

#include <QImage>
#include <QString>

namespace zuvex::render {

// The tile-cell rules are the table's (table/TileCells.h).
using table::tileCell;
using table::TileCell;
using table::tileOrigin;

class TileSheet {
public:
    // An empty sheet: every tile draws as nothing.
    TileSheet() = default;
    // Any image; it is kept as 32-bit RGB. A sheet smaller than 360 x 320 is kept as it is: the
    // cells that do not lie wholly inside it draw as nothing.
    explicit TileSheet(const QImage& image);

    // The default tile bitmap of a program: its executable's path with ".bmp" for its extension.
    static QString defaultPath(const QString& executablePath);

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
