#pragma once
// The 623 x 433 table image and the drawing state the table routines share: pen colour and mode,
// brush colour and style. Every primitive sets the pixels itself, so outlines, fills, XOR and
// hatching follow the table's own rules exactly: a rectangle covers the smaller to the larger
// coordinate with the larger one excluded, its one-pixel outline in the pen colour and its inside
// in the brush.
#include "render/DrawingTables.h"

#include <QImage>

namespace zuvex::render {

class TileSheet;

enum class BrushStyle {
    Solid,     // inside filled with the brush colour
    Clear,     // inside left alone: outline only
    DiagCross, // hatch lines both ways at 45 degrees on the 8-pixel pattern; gaps left alone
};

enum class PenMode {
    Copy, // pixels take the colour
    Xor,  // pixels are XORed with the colour, so drawing twice restores them
};

class TableCanvas {
public:
    static constexpr int kWidth = 623;
    static constexpr int kHeight = 433;

    // A green table image in the normal state, kWidth wide and height high (a picture with the
    // band below the table is higher than the table).
    explicit TableCanvas(int height = kHeight);
    int height() const { return height_; }

    const QImage& image() const { return image_; }
    QRgb pixel(int x, int y) const { return image_.pixel(x, y); }

    // The normal state: pen and brush green, brush solid, pen mode copy.
    void setNormal();
    bool isNormal() const;
    void setPen(QRgb colour) { pen_ = colour; }
    void setBrush(QRgb colour) { brush_ = colour; }
    void setBrushStyle(BrushStyle style) { brushStyle_ = style; }
    void setPenMode(PenMode mode) { penMode_ = mode; }
    QRgb pen() const { return pen_; }
    QRgb brush() const { return brush_; }
    BrushStyle brushStyle() const { return brushStyle_; }
    PenMode penMode() const { return penMode_; }

    // Every primitive below changes only the pixels inside the clip rectangle (left, top
    // included; right, bottom excluded); the whole image unless set.
    void setClip(int left, int top, int right, int bottom);
    void clearClip() { setClip(0, 0, kWidth, height_); }
    bool inClip(int x, int y) const {
        return x >= clipLeft_ && y >= clipTop_ && x < clipRight_ && y < clipBottom_;
    }
    int clipLeft() const { return clipLeft_; }
    int clipTop() const { return clipTop_; }
    int clipRight() const { return clipRight_; }
    int clipBottom() const { return clipBottom_; }

    // Rectangle with corners in any order; pixels outside the image are skipped.
    void rectangle(int x1, int y1, int x2, int y2);
    // Line from (x1, y1) to (x2, y2), the end point excluded, in the pen colour and mode.
    void line(int x1, int y1, int x2, int y2);
    // Plain copy of w x h sheet pixels from (sx, sy) to (dx, dy). Nothing is copied when the
    // source is not wholly inside the sheet; the part of the target outside the image is skipped.
    void copyFrom(const TileSheet& sheet, int sx, int sy, int w, int h, int dx, int dy);
    // The pixels, row by row (kWidth to a row), for writing; valid until the next call of a
    // const accessor copies the image.
    QRgb* writable();

private:
    void applyPen(QRgb* px, int x, int y) const;
    int height_ = kHeight;
    QImage image_;
    QRgb pen_ = kGreen;
    QRgb brush_ = kGreen;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    PenMode penMode_ = PenMode::Copy;
    int clipLeft_ = 0;
    int clipTop_ = 0;
    int clipRight_ = kWidth;
    int clipBottom_ = kHeight;
};

} // namespace zuvex::render
