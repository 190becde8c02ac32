// The drawing primitives of the table image: rectangle coverage and colours, clear and hatched
// brushes, XOR, lines, sheet copies.
#include "CodedSheet.h"

#include "render/TableCanvas.h"

#include <gtest/gtest.h>

#include <ostream>

namespace zuvex::render {
namespace {

using test::allColour;

constexpr QRgb kBlue = 0xFF0000FF;

// Pixels of the image that differ from green: their bounding box.
QRect changedBox(const QImage& img) {
    // A null QRect united with a pixel gives that pixel, so an untouched image returns QRect(),
    // which the empty case of RectCase compares against. Gaps inside the box do not show.
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != kGreen)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(Canvas, StartsGreenAndNormal) {
    TableCanvas c;
    EXPECT_EQ(c.image().size(), QSize(623, 433));
    EXPECT_TRUE(allColour(c.image(), 0, 0, 623, 433, kGreen));
    EXPECT_TRUE(c.isNormal());
}

struct RectCase {
    int x1, y1, x2, y2;
    QRect covered; // empty: nothing drawn
    // Set when the image's edge cuts the rectangle: the cut sides have no outline to look for, so
    // the colour checks are skipped.
    bool clipped = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RectCase. It makes a failing case print as "10,20-30,50".
void PrintTo(const RectCase& k, std::ostream* os) {
    *os << k.x1 << "," << k.y1 << "-" << k.x2 << "," << k.y2;
}

class CanvasRectangle : public testing::TestWithParam<RectCase> {};

TEST_P(CanvasRectangle, CoversSmallerToLargerWithLargerExcluded) {
    const RectCase& k = GetParam();
    TableCanvas c;
    c.setPen(kWhite);
    c.setBrush(kRed);
    c.rectangle(k.x1, k.y1, k.x2, k.y2);
    EXPECT_EQ(changedBox(c.image()), k.covered);
    // An inside exists only from 3 pixels each way; the 1 x 1 case is all outline.
    if (!k.clipped && k.covered.width() > 2 && k.covered.height() > 2) {
        const QRect& r = k.covered;
        // QRect's right() and bottom() are the last pixels inside, so x from 10 to 30 has its
        // outline at 10 and 29.
        EXPECT_EQ(c.pixel(r.left(), r.top()), kWhite);
        EXPECT_EQ(c.pixel(r.right(), r.bottom()), kWhite);
        EXPECT_EQ(c.pixel(r.left(), r.bottom()), kWhite);
        EXPECT_TRUE(
            allColour(c.image(), r.left() + 1, r.top() + 1, r.width() - 2, r.height() - 2, kRed));
    }
}

// The corners may come in either order on each axis: 353 to 73 covers rows 73 to 352, 280 in all.
// Equal x values draw nothing, not even an outline. At the lower right, 620 to 700 keeps columns
// 620 to 622 of the 623.
INSTANTIATE_TEST_SUITE_P(
    Corners, CanvasRectangle,
    testing::Values(RectCase{10, 20, 30, 50, QRect(10, 20, 20, 30)},
                    RectCase{30, 50, 10, 20, QRect(10, 20, 20, 30)},
                    RectCase{542, 353, 570, 73, QRect(542, 73, 28, 280)},
                    RectCase{5, 5, 6, 6, QRect(5, 5, 1, 1)}, RectCase{5, 5, 5, 9, QRect()},
                    // clipped at the image's edges
                    RectCase{-5, -5, 3, 3, QRect(0, 0, 3, 3), true},
                    RectCase{620, 430, 700, 500, QRect(620, 430, 3, 3), true}));

TEST(Canvas, ClearBrushDrawsOutlineOnly) {
    TableCanvas c;
    c.setPen(kWhite);
    c.setBrushStyle(BrushStyle::Clear);
    c.rectangle(220, 196, 301, 245);
    // From 220 to 301 is 81 columns, the last at 300; from 196 to 245 is 49 rows, the last at 244.
    // The inside is then 79 x 47.
    EXPECT_TRUE(allColour(c.image(), 220, 196, 81, 1, kWhite));
    EXPECT_TRUE(allColour(c.image(), 220, 244, 81, 1, kWhite));
    EXPECT_TRUE(allColour(c.image(), 220, 196, 1, 49, kWhite));
    EXPECT_TRUE(allColour(c.image(), 300, 196, 1, 49, kWhite));
    EXPECT_TRUE(allColour(c.image(), 221, 197, 79, 47, kGreen));
}

TEST(Canvas, LineExcludesItsEndPoint) {
    TableCanvas c;
    c.setPen(kWhite);
    c.line(220, 215, 383, 215);
    // Measured before the second line is drawn, which would widen the box.
    EXPECT_EQ(changedBox(c.image()), QRect(220, 215, 163, 1));
    // Drawn upwards, the line leaves out row 5, the smaller one: the point excluded is the one
    // given last, not the larger coordinate.
    c.line(10, 10, 10, 5);
    EXPECT_EQ(c.pixel(10, 10), kWhite);
    EXPECT_EQ(c.pixel(10, 6), kWhite);
    EXPECT_EQ(c.pixel(10, 5), kGreen);
}

// The claim mark: XOR outline, XOR diagonal-cross hatch inside, gaps untouched; twice restores.
TEST(Canvas, XorHatchFlipsOutlineAndHatchOnlyAndUndoesItself) {
    TableCanvas c;
    c.setPen(kBlue);
    c.setBrush(kBlue);
    // Covers 100 to 139 both ways, so the mark at 95 to 124 by 97 to 125 lies partly on blue and
    // partly on green.
    c.rectangle(100, 100, 140, 140); // something not green under the mark
    const QImage before = c.image();
    c.setPenMode(PenMode::Xor);
    c.setBrushStyle(BrushStyle::DiagCross);
    c.setPen(kClaim);
    c.setBrush(kClaim);
    const QRect r(95, 97, 30, 29);
    // The + 1 turns the inclusive right() and bottom() into the excluded corner that rectangle()
    // takes.
    c.rectangle(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const bool edge = x == r.left() || x == r.right() || y == r.top() || y == r.bottom();
            // The hatch is fixed to the image's origin, not to the rectangle's corner. Pixel (101,
            // 98) has i = 5 and j = 2, and 5 == 7 - 2 puts it on a line.
            const int i = x & 7, j = y & 7;
            const bool hatch = i == j || i == 7 - j; // lines both ways through the 8 x 8 cell
            // A pixel on both outline and hatch must flip once only, since a second flip would
            // bring the old colour back. Blue 0x0000FF becomes 0xFF7F00.
            const QRgb want =
                (edge || hatch) ? (before.pixel(x, y) ^ 0x00FF7FFF) : before.pixel(x, y);
            ASSERT_EQ(c.pixel(x, y), want) << x << "," << y;
        }
    // nothing outside
    EXPECT_EQ(c.pixel(r.left() - 1, r.top()), before.pixel(r.left() - 1, r.top()));
    EXPECT_EQ(c.pixel(r.right() + 1, r.bottom()), before.pixel(r.right() + 1, r.bottom()));
    // Mode, pen and brush are still those of the first call, so the same pixels flip back.
    c.rectangle(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    EXPECT_EQ(c.image(), before);
}

TEST(Canvas, XorOnGreenGivesWhite) {
    TableCanvas c;
    c.setPenMode(PenMode::Xor);
    c.setPen(kClaim);
    c.setBrushStyle(BrushStyle::Clear);
    c.rectangle(10, 10, 20, 20);
    EXPECT_EQ(c.pixel(10, 10), kWhite);
}

TEST(Canvas, SheetCopyIsPlainAndClipped) {
    TableCanvas c;
    const TileSheet sheet = test::codedSheet();
    // Source (20, 28) is the corner of column 1, row 1 in orientation copy 1, whose cells are 20 x
    // 28.
    c.copyFrom(sheet, 20, 28, 20, 28, 5, 6);
    EXPECT_EQ(test::checkCopied(c.image(), 5, 6, 20, 28, 1, 1, 1), "");
    // target partly outside the image: the inside part lands, nothing else changes
    c.copyFrom(sheet, 0, 0, 20, 28, 610, 420);
    // From (610, 420) to the edges of the 623 x 433 image, 13 pixels remain each way.
    EXPECT_EQ(test::checkCopied(c.image(), 610, 420, 13, 13, 1, 0, 0), "");
    c.copyFrom(sheet, 0, 0, 20, 28, -10, -10);
    // The first 10 columns and rows are cut off, so table pixel (0, 0) shows the cell's (10, 10)
    // and 10 x 18 remain. This overwrites part of the first copy, so each copy is checked before
    // the next.
    EXPECT_EQ(test::checkCopied(c.image(), 0, 0, 10, 18, 1, 0, 0, 10, 10), "");
    // source not wholly inside the sheet: nothing
    const QImage before = c.image();
    // 350 + 20 and 300 + 28 pass the 360 x 320 sheet. Unlike the target, the source is not
    // clipped: the whole copy is dropped.
    c.copyFrom(sheet, 350, 300, 20, 28, 100, 100);
    c.copyFrom(sheet, -1, 0, 20, 28, 100, 100);
    EXPECT_EQ(c.image(), before);
}

} // namespace
} // namespace zuvex::render
