// Our own tile set: the sheet layout's four turned copies, and the bitmap drawn at build time.
#include "CodedSheet.h"

#include "support/TestPaths.h"
#include "tools/tiles/SheetLayout.h"
#include "tools/tiles/TilePainter.h"

#include <QFile>

#include <gtest/gtest.h>

#include <set>

namespace zuvex::render {
namespace {

using tiles::SheetLayout;

// The upright grid coded like the test sheet's upright copy.
QImage codedGrid() {
    return test::codedSheetImage().copy(0, 0, 180, 140);
}

// Where the upright picture's pixel (u, v) of a cell lies in the cell of orientation o (the
// copies are the upright grid turned: 2 a quarter counter-clockwise, 3 a half, 4 a quarter
// clockwise, so the top of every tile points where its seat's centre of the table is).
QPoint turned(int o, int u, int v) {
    switch (o) {
    case 2:
        return {v, 19 - u};
    case 3:
        return {19 - u, 27 - v};
    case 4:
        return {27 - v, u};
    default:
        return {u, v};
    }
}

// Every cell of every copy of sheet shows the upright grid's cell turned as its orientation says.
std::string checkTurnedCopies(const QImage& sheet, const QImage& grid) {
    for (int o = 1; o <= 4; ++o)
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 9; ++c) {
                const QRect cell = test::codedCellRect(o, c, r);
                for (int v = 0; v < 28; ++v)
                    for (int u = 0; u < 20; ++u) {
                        const QPoint t = turned(o, u, v);
                        if (sheet.pixel(cell.x() + t.x(), cell.y() + t.y()) !=
                            grid.pixel(20 * c + u, 28 * r + v))
                            return "orientation " + std::to_string(o) + " cell " +
                                   std::to_string(c) + "," + std::to_string(r);
                    }
            }
    return {};
}

TEST(TileSet, LayoutPutsTheGridFourTimesTurned) {
    const QImage sheet = SheetLayout::assemble(codedGrid());
    ASSERT_EQ(sheet.size(), QSize(360, 320));
    EXPECT_EQ(checkTurnedCopies(sheet, codedGrid()), "");
    // the unused region stays table green
    EXPECT_TRUE(test::allColour(sheet, 280, 140, 80, 180, kGreen));
}

class BuiltTileSet : public testing::Test {
protected:
    void SetUp() override {
        path = QString::fromStdString((zuvex::test::binDir() / "zuvex.bmp").string());
        ASSERT_TRUE(sheet.load(path)) << path.toStdString();
    }
    QImage cell(int c, int r) const { return sheet.copy(20 * c, 28 * r, 20, 28); }
    QString path;
    QImage sheet;
};

TEST_F(BuiltTileSet, IsA24BitBitmapOfTheSheetsSize) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray head = f.read(30);
    ASSERT_EQ(head.left(2), QByteArray("BM"));
    EXPECT_EQ(static_cast<unsigned char>(head[28]), 24); // bits per pixel
    EXPECT_EQ(sheet.size(), QSize(360, 320));
    EXPECT_EQ(checkTurnedCopies(sheet.convertToFormat(QImage::Format_RGB32),
                                sheet.copy(0, 0, 180, 140).convertToFormat(QImage::Format_RGB32)),
              "");
}

TEST_F(BuiltTileSet, EveryPictureIsItsOwn) {
    std::set<QByteArray> seen;
    int pictures = 0;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < (r == 4 ? 3 : 9); ++c) {
            const QImage img = cell(c, r).convertToFormat(QImage::Format_RGB32);
            seen.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()),
                                   static_cast<int>(img.sizeInBytes())));
            ++pictures;
        }
    EXPECT_EQ(pictures, 39);
    EXPECT_EQ(seen.size(), 39u);
}

// Strongly red pixels of a cell.
int redPixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            n += qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90;
        }
    return n;
}

TEST_F(BuiltTileSet, RedFivesAreRedderThanTheirFives) {
    for (int suit = 0; suit < 3; ++suit)
        EXPECT_GT(redPixels(cell(suit, 4)), redPixels(cell(4, suit)) + 15) << "suit " << suit;
}

TEST_F(BuiltTileSet, BackAndHiddenPictureShowNoFace) {
    // a face is mostly the light face colour; the back and the hidden-tile picture have none
    auto light = [](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += qGray(img.pixel(x, y)) > 230;
        return n;
    };
    EXPECT_EQ(light(cell(7, 3)), 0);
    EXPECT_EQ(light(cell(8, 3)), 0);
    EXPECT_GT(light(cell(4, 3)), 200); // 白: an empty framed face
}

} // namespace
} // namespace zuvex::render
