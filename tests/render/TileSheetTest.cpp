// The cell of a tile code, tileOrigin, the cell origins of the four copies, and sheets that are
// missing or too small.
#include "ScenePosition.h"

#include "render/TileSheet.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace zuvex::render {
namespace {

using test::sj;

struct CellCase {
    const char* code; // UTF-8
    std::optional<TileCell> cell;
};

void PrintTo(const CellCase& k, std::ostream* os) {
    *os << k.code;
}

class TileCellRule : public testing::TestWithParam<CellCase> {};

TEST_P(TileCellRule, GivesColumnAndRow) {
    EXPECT_EQ(tileCell(sj(GetParam().code)), GetParam().cell) << GetParam().code;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, TileCellRule,
    testing::Values(CellCase{"1m", TileCell{0, 0}}, CellCase{"9m", TileCell{8, 0}},
                    CellCase{"5p", TileCell{4, 1}}, CellCase{"9s", TileCell{8, 2}},
                    CellCase{"東", TileCell{0, 3}}, CellCase{"北", TileCell{3, 3}},
                    CellCase{"白", TileCell{4, 3}}, CellCase{"中", TileCell{6, 3}},
                    CellCase{"5M", TileCell{0, 4}}, CellCase{"5P", TileCell{1, 4}},
                    CellCase{"5S", TileCell{2, 4}},
                    // the digit of an upper-case code is not used
                    CellCase{"7S", TileCell{2, 4}},
                    // hands and discards do not know 裏 and 立: not led by a digit, no cell
                    CellCase{"裏", std::nullopt}, CellCase{"立", std::nullopt},
                    CellCase{"xm", std::nullopt}, CellCase{"m", std::nullopt},
                    // a digit with an unknown letter, or 0, lies outside the grid
                    CellCase{"3z", TileCell{2, -1}}, CellCase{"0m", TileCell{-1, 0}}));

TEST(TileCellRule, HonourIsNotFoundAcrossTwoCharacters) {
    // the second byte of 東 with the first of 南 is no code of the honour list
    const std::string honours = sj("東南");
    EXPECT_EQ(tileCell(honours.substr(1, 2)), std::nullopt);
}

TEST(TileCellRule, OutsideTheGridIsRecognised) {
    EXPECT_TRUE((TileCell{8, 4}.inGrid()));
    EXPECT_FALSE((TileCell{2, -1}.inGrid()));
    EXPECT_FALSE((TileCell{-1, 0}.inGrid()));
    EXPECT_FALSE((TileCell{9, 0}.inGrid()));
}

TEST(tileOrigin, FindsBackAndHiddenPictureToo) {
    struct {
        const char* code;
        int x, y;
    } cases[] = {{"3p", 40, 28},  {"9s", 160, 56}, {"中", 120, 84},
                 {"裏", 140, 84}, {"立", 160, 84}, {"5S", 40, 112}};
    for (const auto& k : cases) {
        int x = -1, y = -1;
        EXPECT_TRUE(tileOrigin(sj(k.code), x, y)) << k.code;
        EXPECT_EQ(x, k.x) << k.code;
        EXPECT_EQ(y, k.y) << k.code;
    }
    int x = 7, y = 8;
    EXPECT_FALSE(tileOrigin("ab", x, y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
}

TEST(TileSheet, CellOriginsOfTheFourCopies) {
    for (int o = 1; o <= 4; ++o)
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 9; ++c)
                ASSERT_EQ(TileSheet::cellOrigin(o, c, r), test::codedCellRect(o, c, r).topLeft())
                    << o << " " << c << " " << r;
    EXPECT_EQ(TileSheet::cellOrigin(2, 0, 0), QPoint(140, 300));
    EXPECT_EQ(TileSheet::cellOrigin(3, 0, 0), QPoint(340, 112));
    EXPECT_EQ(TileSheet::cellOrigin(4, 0, 0), QPoint(112, 140));
}

TEST(TileSheet, MissingOrBrokenFileKeepsTheCurrentPicture) {
    TileSheet sheet = test::codedSheet();
    QString error;
    EXPECT_FALSE(sheet.load(QStringLiteral("/nonexistent/zuvex.bmp"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(sheet.image(), test::codedSheetImage());

    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("junk.bmp"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BM not really a bitmap");
    f.close();
    EXPECT_FALSE(sheet.load(junk, &error));
    EXPECT_TRUE(sheet.isComplete());

    const QString good = dir.filePath(QStringLiteral("good.bmp"));
    ASSERT_TRUE(test::codedSheetImage().convertToFormat(QImage::Format_RGB888).save(good, "BMP"));
    TileSheet loaded;
    EXPECT_TRUE(loaded.isNull());
    EXPECT_TRUE(loaded.load(good));
    EXPECT_EQ(loaded.image(), test::codedSheetImage());
}

// A sheet too small for some cells: those draw nothing, the others draw, nothing crashes.
TEST(TileSheet, CellsOutsideASmallSheetDrawNothing) {
    test::ScenePosition p;
    p.sheet = TileSheet(test::codedSheetImage().copy(0, 0, 100, 60));
    EXPECT_FALSE(p.sheet.isComplete());
    p.seat(1).concealed = test::tiles("1m5m6m1p1s");
    const QImage img = p.paint();
    EXPECT_EQ(test::checkCopied(img, 171, 370, 20, 28, 1, 0, 0), "");
    EXPECT_EQ(test::checkCopied(img, 231, 370, 20, 28, 1, 0, 1), "");
    // 5m (x 80..99) is inside, 6m (x 100..119) is not, 1s (y 56..83) is cut off at y 60
    EXPECT_EQ(test::checkCopied(img, 191, 370, 20, 28, 1, 4, 0), "");
    EXPECT_TRUE(test::allColour(img, 211, 370, 20, 28, kGreen));
    EXPECT_TRUE(test::allColour(img, 251, 370, 20, 28, kGreen));

    p.sheet = TileSheet();
    p.seat(2).concealed = test::tiles("1m2m3m");
    p.state.dora = test::tiles("1m");
    const QImage empty = p.paint();
    EXPECT_TRUE(test::allColour(empty, 542, 73, 28, 280, kGreen));
    EXPECT_TRUE(test::allColour(empty, 221, 216, 20, 28, kGreen));
}

TEST(TileSheet, DefaultPathIsTheExecutablesWithBmp) {
    EXPECT_EQ(TileSheet::defaultPath(QStringLiteral("/opt/z/bin/zuvex")),
              QStringLiteral("/opt/z/bin/zuvex.bmp"));
    EXPECT_EQ(TileSheet::defaultPath(QStringLiteral("C:/z.d/zuvex.exe")),
              QStringLiteral("C:/z.d/zuvex.bmp"));
    EXPECT_EQ(TileSheet::defaultPath(QStringLiteral("/a.b/zuvex")),
              QStringLiteral("/a.b/zuvex.bmp"));
}

} // namespace
} // namespace zuvex::render
