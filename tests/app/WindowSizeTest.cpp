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
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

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
    // The picture: 623 x 489, the table and the band below it.
    const QSize designed(623, 489);
    EXPECT_DOUBLE_EQ(TableZoom().scaleIn(designed), 1.0);
    EXPECT_DOUBLE_EQ(TableZoom().scaleIn(QSize(1246, 1000)), 2.0) << "width bounds";
    EXPECT_DOUBLE_EQ(TableZoom().scaleIn(QSize(2000, 978)), 2.0) << "height bounds";
    const QSize between(934, 734); // 1.5 wide, 1.501 high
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
    const QImage table = w.tableImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(shown(w) == table) << "the designed size shows the table at 1x";

    w.resize(1300, 1100);
    QApplication::processEvents();
    w.zoomTable(TableZoom::whole(2));
    QImage big = shown(w);
    const QPoint origin = w.tableView()->tableImage()->toWidget(QPoint(0, 0));
    EXPECT_EQ(w.tableView()->tableImage()->toWidget(QPoint(623, 433)) - origin, QPoint(1246, 866));
    EXPECT_TRUE(w.tableView()->tableImage()->sharp());
    for (int y = 0; y < table.height(); y += 3)
        for (int x = 0; x < table.width(); x += 3)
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

// Past the fit the table scrolls: scroll bars, a left drag pans, Ctrl+wheel zooms about the
// pointer (the table point under it stays), Ctrl+0 fits again; whole factors stay sharp.
TEST_F(WindowSize, ZoomPastTheFitScrollsPansAndKeepsThePointUnderTheWheel) {
    MainWindow& w = openTraced();
    w.resize(900, 700);
    QApplication::processEvents();
    TableView& view = *w.tableView();
    QScrollBar* across = view.scrollArea()->horizontalScrollBar();
    QScrollBar* down = view.scrollArea()->verticalScrollBar();
    EXPECT_EQ(across->maximum(), 0) << "fitted: nothing to scroll";

    QTest::keyClick(&w, Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_EQ(view.tableImage()->zoom(), TableZoom::whole(2));
    EXPECT_TRUE(view.tableImage()->sharp());
    EXPECT_EQ(across->maximum(), 1246 - view.visibleArea().width());
    EXPECT_EQ(down->maximum(), 978 - view.visibleArea().height());
    // Zoomed about the middle: the middle of the table stays in the middle.
    const QPoint middle(view.visibleArea().width() / 2, view.visibleArea().height() / 2);
    EXPECT_NEAR(view.tablePointAt(middle).x(), 311.5, 1.0);
    EXPECT_NEAR(view.tablePointAt(middle).y(), 244.5, 1.0);

    // Ctrl+wheel up at a point: 3x, the same table point under the pointer.
    const QPoint at(200, 150);
    const QPointF held = view.tablePointAt(at);
    QWheelEvent wheel(QPointF(at), QPointF(view.scrollArea()->viewport()->mapToGlobal(at)),
                      QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.scrollArea()->viewport(), &wheel);
    ASSERT_EQ(view.tableImage()->zoom(), TableZoom::whole(3));
    EXPECT_NEAR(view.tablePointAt(at).x(), held.x(), 0.5);
    EXPECT_NEAR(view.tablePointAt(at).y(), held.y(), 0.5);
    EXPECT_TRUE(view.tableImage()->sharp());

    // A left drag pans by what the pointer moved.
    const QPoint before = view.scrollOffset();
    const QPoint grip = view.tableImage()->mapFrom(view.scrollArea()->viewport(), QPoint(300, 300));
    QTest::mousePress(view.tableImage(), Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(view.tableImage(), grip + QPoint(-50, -40));
    QTest::mouseRelease(view.tableImage(), Qt::LeftButton, Qt::NoModifier, grip + QPoint(-50, -40));
    EXPECT_EQ(view.scrollOffset(), before + QPoint(50, 40));

    // The switches scroll with the table.
    EXPECT_EQ(view.hideBox()[0]->pos(), view.tableImage()->toWidget(QPoint(151, 377)));

    QTest::keyClick(&w, Qt::Key_0, Qt::ControlModifier);
    EXPECT_TRUE(view.tableImage()->zoom().fitted());
    EXPECT_EQ(across->maximum(), 0);
    EXPECT_EQ(down->maximum(), 0);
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
