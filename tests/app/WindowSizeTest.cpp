// The window grows and the table with it: the lists take the room, the table is scaled to fit
// (smooth) or to a whole factor (sharp, each pixel repeated), Ctrl+0 / Ctrl++ / Ctrl+- choose,
// the switches follow the table; and Qt's own texts are Japanese.
#include "WindowFixture.h"

#include "app/QtJapanese.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

namespace zuvex::app::test {
namespace {

class WindowSize : public WindowFixture {
protected:
    // A window with a traced hand shown, its table drawn with the built tile set.
    MainWindow& openTraced() {
        MainWindow& w = openActive(true);
        w.commands().openFile(QString::fromStdString(
            (zuvex::test::corpusDir() / "01-tonpu-mattari-1game.txt").string()));
        w.lists().selectGame(0);
        w.playback().startOrResume();
        w.playback().pause();
        w.playback().seekTo(20);
        return w;
    }
    // What the table image shows, at the widget's device pixel ratio 1.
    static QImage shown(MainWindow& w) {
        return w.tableView()->tableImage()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST(TableZoomTest, FitWholeStepsAndSharpness) {
    const QSize designed(623, 433);
    EXPECT_DOUBLE_EQ(TableZoom().scaleIn(designed), 1.0);
    EXPECT_DOUBLE_EQ(TableZoom().scaleIn(QSize(1246, 1000)), 2.0) << "width bounds";
    EXPECT_DOUBLE_EQ(TableZoom().scaleIn(QSize(2000, 866)), 2.0) << "height bounds";
    const QSize between(934, 650); // 1.5 wide, 1.501 high
    EXPECT_DOUBLE_EQ(TableZoom().scaleIn(between), 934.0 / 623);
    EXPECT_EQ(TableZoom().larger(between), TableZoom::whole(2));
    EXPECT_EQ(TableZoom().smaller(between), TableZoom::whole(1));
    EXPECT_EQ(TableZoom::whole(2).larger(between), TableZoom::whole(3));
    EXPECT_EQ(TableZoom::whole(1).smaller(between), TableZoom::whole(1)) << "1x is the least";
    EXPECT_EQ(TableZoom::whole(8).larger(between), TableZoom::whole(8));
    EXPECT_TRUE(TableZoom::sharpAt(2, 1));
    EXPECT_TRUE(TableZoom::sharpAt(1, 2)) << "1x on a 2x screen: each pixel twice";
    EXPECT_TRUE(TableZoom::sharpAt(1.5, 2));
    EXPECT_FALSE(TableZoom::sharpAt(1.5, 1));
    EXPECT_EQ(TableZoom::fromSetting(0), TableZoom());
    EXPECT_EQ(TableZoom::fromSetting(9), TableZoom()) << "out of range reads as fitted";
    EXPECT_EQ(TableZoom::fromSetting(3).toSetting(), 3);
}

TEST_F(WindowSize, TheListsTakeTheRoomOfALargerWindow) {
    MainWindow& w = open();
    w.show();
    const int listHeight = w.lists().handList()->height();
    const int memoWidth = w.lists().recordView()->width();
    w.resize(w.width() + 300, w.height() + 300);
    QApplication::processEvents();
    EXPECT_EQ(w.lists().handList()->height(), listHeight + 100);
    EXPECT_EQ(w.lists().recordView()->width(), memoWidth + 300);
    EXPECT_EQ(w.statusLine()->geometry().bottom(), w.centralWidget()->height() - 1)
        << "the status line stays at the bottom";
    EXPECT_EQ(w.playbackBar()->width(), w.centralWidget()->width());
}

// At 1x, at 2x and at a fitted scale between: the drawn table's size and whether its pixels are
// repeated exactly (sharp) or blended (smooth).
TEST_F(WindowSize, TableIsScaledSharpAtWholeFactorsAndSmoothBetween) {
    MainWindow& w = openTraced();
    const QImage table = w.renderer().image().convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(shown(w) == table) << "the designed size shows the table at 1x";

    w.resize(1300, 1100);
    QApplication::processEvents();
    w.zoomTable(TableZoom::whole(2));
    QImage big = shown(w);
    const QPoint origin = w.tableView()->tableImage()->toWidget(QPoint(0, 0));
    EXPECT_EQ(w.tableView()->tableImage()->toWidget(QPoint(623, 433)) - origin, QPoint(1246, 866));
    EXPECT_TRUE(w.tableView()->tableImage()->sharp());
    for (int y = 0; y < 433; y += 3)
        for (int x = 0; x < 623; x += 3)
            for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                ASSERT_EQ(big.pixel(origin + QPoint(2 * x, 2 * y) + d), table.pixel(x, y))
                    << x << "," << y;

    // Fitted between 1x and 2x: the table fills the area's width, drawn smooth (blended colours
    // appear that the table does not have).
    w.resize(1000, 1100);
    QApplication::processEvents();
    QTest::keyClick(&w, Qt::Key_0, Qt::ControlModifier);
    EXPECT_TRUE(w.tableView()->tableImage()->zoom().fitted());
    const double s = w.tableView()->tableImage()->scale();
    EXPECT_GT(s, 1.0);
    EXPECT_LT(s, 2.0);
    EXPECT_EQ(w.tableView()->tableImage()->toWidget(QPoint(623, 0)).x() -
                  w.tableView()->tableImage()->toWidget({0, 0}).x(),
              w.tableView()->tableImage()->width());
    EXPECT_FALSE(w.tableView()->tableImage()->sharp());
    QSet<QRgb> colours;
    for (int y = 0; y < table.height(); ++y)
        for (int x = 0; x < table.width(); ++x)
            colours.insert(table.pixel(x, y));
    const QImage fitted = shown(w);
    int blended = 0;
    for (int y = 0; y < fitted.height(); y += 2)
        for (int x = 0; x < fitted.width(); x += 2)
            blended += colours.contains(fitted.pixel(x, y)) ? 0 : 1;
    EXPECT_GT(blended, 100);

    // Ctrl++ from the fit: the next whole factor; Ctrl+-: down again. A switch keeps its place
    // on the table.
    QTest::keyClick(&w, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(w.tableView()->tableImage()->zoom(), TableZoom::whole(2));
    QTest::keyClick(&w, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(w.tableView()->tableImage()->zoom(), TableZoom::whole(1));
    EXPECT_EQ(w.tableView()->hideBox()[0]->pos(),
              w.tableView()->tableImage()->pos() +
                  w.tableView()->tableImage()->toWidget(QPoint(151, 377)));
}

TEST_F(WindowSize, MaximisedStateAndZoomAreKept) {
    MainWindow& w = open();
    w.showMaximized();
    w.zoomTable(TableZoom::whole(3));
    QApplication::processEvents();
    closeWindow();
    const IniFile ini = readIni();
    EXPECT_EQ(ini.readString("View", "Maximized", ""), "1");
    EXPECT_EQ(ini.readString("View", "Zoom", ""), "3");
    MainWindow& again = open();
    EXPECT_TRUE(again.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(again.tableView()->tableImage()->zoom(), TableZoom::whole(3));
}

TEST(QtJapaneseTest, QtsOwnButtonsAndFileDialogSpeakJapanese) {
    ASSERT_TRUE(installQtJapanese(*QCoreApplication::instance()))
        << "qt6-translations-l10n is not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("はい(&Y)"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
}

} // namespace
} // namespace zuvex::app::test
