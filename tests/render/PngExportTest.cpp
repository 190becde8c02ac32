// zuvex-cli trace --png: the picture written after the ticks is the table at the position they
// reach, drawn with the default tile set or the one --sheet names.
#include "CliStatus.h"
#include "CodedSheet.h"

#include "render/HandPicture.h"
#include "replay/TraceDriver.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"
#include "support/TestPaths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zuvex::render {
namespace {

const std::filesystem::path kFile = zuvex::test::corpusDir() / "03-tenhou-hounan-3games.txt";

// The table after `ticks` forward ticks of game 1, hand 1, painted in this process at the
// position the ticks reach.
QImage tableAfter(int ticks, const TileSheet& sheet) {
    const auto index = score::ScoreIndex::open(kFile);
    const auto view = score::GameView::build(index, 0);
    const auto hand = score::HandView::build(index, view.handLines[0]);
    replay::TraceDriver driver;
    driver.start(hand.lines, view.threePlayer);
    for (int i = 0; i < ticks; ++i)
        driver.forwardTick();
    // The hand runs past the ticks: each played one move.
    EXPECT_EQ(driver.nextMove(), ticks);
    HandPicture picture;
    picture.setSheet(sheet);
    picture.setLabels(LabelData::fromViews(view, hand.lines, 0, 0));
    picture.setFront(0);
    EXPECT_TRUE(picture.start(hand.lines, view.threePlayer));
    return picture.show(std::max(0, driver.nextMove())).convertToFormat(QImage::Format_RGB32);
}

// zuvex-cli trace with args: its exit status.
int runTrace(const QStringList& args) {
    return cliStatus(QStringList{QStringLiteral("trace")} + args);
}

TEST(PngExport, WritesTheTableAfterTheTicks) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("table.png"));
    ASSERT_EQ(
        runTrace({QString::fromStdString(kFile.string()), QStringLiteral("1"), QStringLiteral("1"),
                  QStringLiteral("--front"), QStringLiteral("0"), QStringLiteral("--forward"),
                  QStringLiteral("40"), QStringLiteral("--png"), out}),
        0);
    QImage png(out);
    ASSERT_FALSE(png.isNull());
    TileSheet sheet;
    ASSERT_TRUE(sheet.load(QString::fromStdString((zuvex::test::binDir() / "zuvex.bmp").string())));
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), tableAfter(40, sheet));
}

TEST(PngExport, UsesTheSheetNamed) {
    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("coded.bmp"));
    ASSERT_TRUE(test::codedSheetImage().convertToFormat(QImage::Format_RGB888).save(bmp, "BMP"));
    const QString out = dir.filePath(QStringLiteral("table.png"));
    ASSERT_EQ(runTrace({QString::fromStdString(kFile.string()), QStringLiteral("1"),
                        QStringLiteral("1"), QStringLiteral("--front"), QStringLiteral("0"),
                        QStringLiteral("--forward"), QStringLiteral("25"), QStringLiteral("--png"),
                        out, QStringLiteral("--sheet"), bmp}),
              0);
    EXPECT_EQ(QImage(out).convertToFormat(QImage::Format_RGB32),
              tableAfter(25, test::codedSheet()));
}

TEST(PngExport, RefusesAMissingSheetAndASheetWithoutPng) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("table.png"));
    const QString file = QString::fromStdString(kFile.string());
    EXPECT_EQ(runTrace({file, "1", "1", "--png", out, "--sheet", dir.filePath("none.bmp")}), 1);
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(runTrace({file, "1", "1", "--sheet", dir.filePath("none.bmp")}), 2);
    EXPECT_EQ(runTrace({file, "1", "1", "--png"}), 2);
}

} // namespace
} // namespace zuvex::render
