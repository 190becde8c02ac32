/*
 * Copies each pixel of the upright grid into the sheet four times, once per orientation, and
 * converts a finished sheet to 24 bits.
 */
#include "tools/tiles/SheetLayout.h"

namespace zuvex::tiles {

QImage SheetLayout::assemble(const QImage& gridIn) {
    const QImage grid = gridIn.convertToFormat(QImage::Format_RGB32);
    QImage sheet(kWidth, kHeight, QImage::Format_RGB32);
    sheet.fill(qRgb(0, 128, 0));
    // A grid of another size gives an all-green sheet, not an error.
    if (grid.width() != kGridWidth || grid.height() != kGridHeight)
        return sheet;
    // For example, grid corner (0, 0) also lands at (359, 139), (140, 319) and (139, 140).
    for (int v = 0; v < kGridHeight; ++v) {
        for (int u = 0; u < kGridWidth; ++u) {
            const QRgb p = grid.pixel(u, v);
            sheet.setPixel(u, v, p);                              // upright
            sheet.setPixel(359 - u, 139 - v, p);                  // half turn
            sheet.setPixel(140 + v, 140 + kGridWidth - 1 - u, p); // counter-clockwise
            sheet.setPixel(kGridHeight - 1 - v, 140 + u, p);      // clockwise
        }
    }
    return sheet;
}

QImage SheetLayout::toBmpFormat(const QImage& sheet) {
    return sheet.convertToFormat(QImage::Format_RGB888);
}

} // namespace zuvex::tiles
