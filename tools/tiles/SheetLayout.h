#pragma once
// Assembles the 360 x 320 tile sheet from the upright 180 x 140 grid: the grid itself at the top
// left, turned a half turn at the top right, a quarter turn counter-clockwise at (140, 140) and a
// quarter turn clockwise at (0, 140); the region x 280..359, y 140..319 stays table green.
#include <QImage>

namespace zuvex::tiles {

class SheetLayout {
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 320;
    static constexpr int kGridWidth = 180;
    static constexpr int kGridHeight = 140;

    // grid must be 180 x 140; the result is 32-bit RGB.
    static QImage assemble(const QImage& grid);
    // The sheet as a 24-bit image, ready to be written as a BMP.
    static QImage toBmpFormat(const QImage& sheet);
};

} // namespace zuvex::tiles
