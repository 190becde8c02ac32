#pragma once
// A tile sheet whose every pixel says where it came from: the orientation copy, the cell's column
// and row, and the pixel's place inside the stored cell. A copied pixel on the table thus tells
// which cell of which copy was taken, and which part of it.
#include "render/DrawingTables.h"
#include "render/TableCanvas.h"
#include "render/TileSheet.h"

#include <QImage>

#include <cstdio>
#include <optional>
#include <string>

namespace zuvex::render::test {

struct CodedPixel {
    int orientation = 0;
    int column = 0;
    int row = 0;
    int u = 0; // x inside the stored cell
    int v = 0; // y inside the stored cell
    friend bool operator==(const CodedPixel&, const CodedPixel&) = default;
};

// Cell origins and sizes written out from the layout table, independent of TileSheet.
inline QRect codedCellRect(int o, int c, int r) {
    switch (o) {
    case 1:
        return {20 * c, 28 * r, 20, 28};
    case 2:
        return {140 + 28 * r, 300 - 20 * c, 28, 20};
    case 3:
        return {340 - 20 * c, 112 - 28 * r, 20, 28};
    default:
        return {112 - 28 * r, 140 + 20 * c, 28, 20};
    }
}

inline QRgb encode(const CodedPixel& p) {
    return qRgb((p.orientation << 4) | p.column, (p.row << 5) | p.u, p.v);
}

// Nothing for a pixel that no cell wrote (table green, white marks and the like).
inline std::optional<CodedPixel> decode(QRgb px) {
    const int r = qRed(px), g = qGreen(px), b = qBlue(px);
    const int o = r >> 4;
    if (o < 1 || o > 4 || (r & 15) > 8 || (g >> 5) > 4 || (g & 31) > 27 || b > 27)
        return std::nullopt;
    return CodedPixel{o, r & 15, g >> 5, g & 31, b};
}

// The full coded sheet (360 x 320); the unused parts are black.
inline QImage codedSheetImage() {
    QImage img(kSheetMinWidth, kSheetMinHeight, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 0));
    for (int o = 1; o <= 4; ++o)
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 9; ++c) {
                const QRect cell = codedCellRect(o, c, r);
                for (int v = 0; v < cell.height(); ++v)
                    for (int u = 0; u < cell.width(); ++u)
                        img.setPixel(cell.x() + u, cell.y() + v, encode({o, c, r, u, v}));
            }
    return img;
}

inline TileSheet codedSheet() {
    return TileSheet(codedSheetImage());
}

// Every pixel of the table rectangle (x, y, w, h) shows the stored cell (o, c, r) from its
// inside position (u0, v0) on, pixel for pixel. Returns a description of the first mismatch.
inline std::string checkCopied(const QImage& table, int x, int y, int w, int h, int o, int c, int r,
                               int u0 = 0, int v0 = 0) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const auto got = decode(table.pixel(x + i, y + j));
            const CodedPixel want{o, c, r, u0 + i, v0 + j};
            if (!got || !(*got == want)) {
                char buf[200];
                std::snprintf(buf, sizeof buf,
                              "at (%d,%d): want o%d c%d r%d u%d v%d, got %s o%d c%d r%d u%d v%d",
                              x + i, y + j, o, c, r, u0 + i, v0 + j, got ? "" : "(none)",
                              got ? got->orientation : 0, got ? got->column : 0, got ? got->row : 0,
                              got ? got->u : 0, got ? got->v : 0);
                return buf;
            }
        }
    return {};
}

// Every pixel of the rectangle has the colour.
inline bool allColour(const QImage& img, int x, int y, int w, int h, QRgb colour) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (img.pixel(x + i, y + j) != colour)
                return false;
    return true;
}

} // namespace zuvex::render::test
