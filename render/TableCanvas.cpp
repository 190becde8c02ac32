#include "render/TableCanvas.h"

#include "render/TileSheet.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zuvex::render {

namespace {

// The platform's diagonal-cross hatch, one byte per row, the leftmost pixel in the high bit,
// aligned to the image's origin.
constexpr unsigned char kDiagCross[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};

bool hatchBit(int x, int y) {
    return (kDiagCross[y & 7] >> (7 - (x & 7))) & 1;
}

} // namespace

TableCanvas::TableCanvas(int height)
    : height_(height), image_(kWidth, height, QImage::Format_RGB32), clipBottom_(height) {
    image_.fill(kGreen);
}

void TableCanvas::setNormal() {
    pen_ = kGreen;
    brush_ = kGreen;
    brushStyle_ = BrushStyle::Solid;
    penMode_ = PenMode::Copy;
}

bool TableCanvas::isNormal() const {
    return pen_ == kGreen && brush_ == kGreen && brushStyle_ == BrushStyle::Solid &&
           penMode_ == PenMode::Copy;
}

QRgb* TableCanvas::writable() {
    // bits() detaches the image from any copy handed out, so writes never reach a copy. The
    // image is 32-bit and 623 pixels wide: rows are packed.
    return reinterpret_cast<QRgb*>(image_.bits());
}

void TableCanvas::setClip(int left, int top, int right, int bottom) {
    clipLeft_ = std::clamp(left, 0, kWidth);
    clipTop_ = std::clamp(top, 0, height_);
    clipRight_ = std::clamp(right, clipLeft_, kWidth);
    clipBottom_ = std::clamp(bottom, clipTop_, height_);
}

void TableCanvas::applyPen(QRgb* px, int x, int y) const {
    if (!inClip(x, y))
        return;
    QRgb& p = px[y * kWidth + x];
    p = penMode_ == PenMode::Xor ? (p ^ (pen_ & 0x00FFFFFF)) : pen_;
}

void TableCanvas::rectangle(int x1, int y1, int x2, int y2) {
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2); // excluded
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2); // excluded
    if (left == right || top == bottom)
        return;
    // Inside first; the outline's pixels are each touched once, so XOR flips every pixel once.
    const int l = std::max(left + 1, clipLeft_);
    const int r = std::min(right - 1, clipRight_);
    const int t = std::max(top + 1, clipTop_);
    const int b = std::min(bottom - 1, clipBottom_);
    QRgb* px = writable();
    if (brushStyle_ != BrushStyle::Clear) {
        const QRgb fill = brush_;
        const bool xorMode = penMode_ == PenMode::Xor;
        if (brushStyle_ == BrushStyle::Solid && !xorMode) {
            // The first row set pixel by pixel, the others copied from it: a copy of a row runs
            // many pixels at a time (a hand's area is filled for most steps of a trace).
            const int from = std::max(l, 0);
            const int to = std::max(r, l);
            if (t < b && from < to) {
                QRgb* first = px + t * kWidth + from;
                std::fill(first, first + (to - from), fill);
                const std::size_t bytes = sizeof(QRgb) * static_cast<std::size_t>(to - from);
                for (int y = t + 1; y < b; ++y)
                    std::memcpy(px + y * kWidth + from, first, bytes);
            }
        }
        for (int y = t; y < b && (brushStyle_ != BrushStyle::Solid || xorMode); ++y) {
            QRgb* row = px + y * kWidth;
            for (int x = l; x < r; ++x) {
                if (brushStyle_ == BrushStyle::DiagCross && !hatchBit(x, y))
                    continue;
                row[x] = xorMode ? (row[x] ^ (fill & 0x00FFFFFF)) : fill;
            }
        }
    }
    // The outline, within the clip only: the top and bottom rows whole, the sides between them.
    const QRgb pen = penMode_ == PenMode::Xor ? (pen_ & 0x00FFFFFF) : pen_;
    const bool xorPen = penMode_ == PenMode::Xor;
    const auto put = [&](QRgb& p) { p = xorPen ? (p ^ pen) : pen; };
    const int xFrom = std::max(left, clipLeft_);
    const int xTo = std::min(right, clipRight_);
    // A rectangle one pixel high or wide has one such row or side, touched once.
    const int rows[2] = {top, bottom - 1};
    for (int k = 0; k < (bottom - 1 != top ? 2 : 1); ++k) {
        const int y = rows[k];
        if (y < clipTop_ || y >= clipBottom_)
            continue;
        QRgb* row = px + y * kWidth;
        for (int x = xFrom; x < xTo; ++x)
            put(row[x]);
    }
    const int yFrom = std::max(top + 1, clipTop_);
    const int yTo = std::min(bottom - 1, clipBottom_);
    const int sides[2] = {left, right - 1};
    for (int k = 0; k < (right - 1 != left ? 2 : 1); ++k) {
        const int x = sides[k];
        if (x < clipLeft_ || x >= clipRight_)
            continue;
        for (int y = yFrom; y < yTo; ++y)
            put(px[y * kWidth + x]);
    }
}

void TableCanvas::line(int x1, int y1, int x2, int y2) {
    // Bresenham from the first point, stopping before the second.
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1;
    int y = y1;
    QRgb* px = writable();
    while (x != x2 || y != y2) {
        applyPen(px, x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void TableCanvas::copyFrom(const TileSheet& sheet, int sx, int sy, int w, int h, int dx, int dy) {
    if (w <= 0 || h <= 0 || !sheet.contains(sx, sy, w, h))
        return;
    const QImage& src = sheet.image();
    const int from = std::max(0, clipLeft_ - dx);
    const int to = std::min(w, clipRight_ - dx);
    if (from >= to)
        return;
    // The rows inside the clip, walked by pointer: a tile is copied for most steps of a trace.
    const int first = std::max(0, clipTop_ - dy);
    const int last = std::min(h, clipBottom_ - dy);
    const std::size_t bytes = sizeof(QRgb) * static_cast<std::size_t>(to - from);
    const auto stride = static_cast<std::ptrdiff_t>(src.bytesPerLine());
    const uchar* s =
        src.constBits() + (sy + first) * stride +
        static_cast<std::ptrdiff_t>(sx + from) * static_cast<std::ptrdiff_t>(sizeof(QRgb));
    QRgb* d = writable() + (dy + first) * kWidth + dx + from;
    for (int j = first; j < last; ++j, s += stride, d += kWidth)
        std::memcpy(d, s, bytes);
}

} // namespace zuvex::render
