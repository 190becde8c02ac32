#pragma once
// Draws the program's own tile pictures, each as an upright 20 x 28 cell: the face on top, the
// tile's orange back showing as a strip along its bottom edge.
#include <QImage>

namespace zuvex::tiles {

class TilePainter {
public:
    static constexpr int kWidth = 20;
    static constexpr int kHeight = 28;

    // Needs a QGuiApplication (for the fonts).
    TilePainter();

    // The upright grid of 9 x 5 cells (180 x 140): rows 0-2 characters, circles and bamboo 1-9;
    // row 3 the winds, the dragons, the back 裏 and the hidden-tile picture 立; row 4 the red fives
    // 5m 5p 5s in columns 0-2, the rest table green.
    QImage uprightGrid() const;

    // One cell: column and row as in the grid.
    QImage cell(int column, int row) const;

private:
    QString family_;
};

} // namespace zuvex::tiles
