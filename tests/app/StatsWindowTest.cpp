// The 成績 window offscreen: the figures, the two charts and a stopped read, on the hand-made
// record of the stats tests; and the menu command that opens it for the chosen player.
#include "WindowFixture.h"

#include "HandMadeRecord.h"
#include "app/StatsWindow.h"
#include "codec/SjisCodec.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTest>
#include <QValueAxis>

#include <QListWidget>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <cmath>

namespace zuvex::app::test {
namespace {

using zuvex::test::handMadeRecord;
using zuvex::test::TempDir;

// Waits until the window shows the end of the read spied on; false when that takes over a
// minute (a sanitizer build is slow).
bool waitForRead(QSignalSpy& finished) {
    // wait() sees only signals that arrive while it runs. A read that ended earlier would let it
    // run into the timeout, so the recorded signals are looked at first.
    return !finished.isEmpty() || finished.wait(60000);
}

// Looks the column up by its header text, so the tests do not depend on the column order. An
// unknown header gives a text that matches no expected figure and shows up in the failure message.
QString cell(const QTableWidget* t, int row, const char* column) {
    for (int c = 0; c < t->columnCount(); ++c)
        if (t->horizontalHeaderItem(c)->text() == column)
            return t->item(row, c)->text();
    return "(no column)";
}

TEST(StatsWindowTest, ShowsThePlayersFiguresHistoryAndRankCounts) {
    TempDir dir;
    const auto file = dir.write("mjscore.txt", handMadeRecord());
    StatsWindow w;
    // Connected before start, so that the end of a quick read is not missed.
    QSignalSpy finished(&w, &StatsWindow::finished);
    // Names are passed as the CP932 bytes the record holds, not as Unicode text.
    w.start(file, codec::toSjis(QStringLiteral("アリス")));
    ASSERT_TRUE(waitForRead(finished));
    EXPECT_TRUE(w.result().ok());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("成績 - アリス"));

    // One row per table size, as the stats tests work them out.
    const QTableWidget* t = w.figuresTable();
    // Row 0 is the table of four and row 1 the table of three; Alice has one game at each.
    ASSERT_EQ(t->rowCount(), 2);
    EXPECT_EQ(cell(t, 0, "人数"), "4");
    EXPECT_EQ(cell(t, 0, "平均素点差"), "12000.0");
    EXPECT_EQ(cell(t, 0, "平均ポイント"), "37.0");
    EXPECT_EQ(cell(t, 1, "平均ポイント"), "0.0");
    EXPECT_EQ(cell(t, 0, "和了率"), "0.333");
    EXPECT_EQ(cell(t, 1, "人数"), "3");
    EXPECT_EQ(cell(t, 1, "2位"), "1");
    // A dash means there is nothing to take a mean of. A mean that is really zero prints as 0.0,
    // like the points of this same row.
    EXPECT_EQ(cell(t, 1, "平均放銃"), "-");

    // Game by game: first with +37, then second with +0 (the result sections' points).
    const auto history = w.historyChart()->series();
    // The order of the series is fixed: points, rank, running average of the rank. The casts give
    // null for another type, so they are asserted before use.
    ASSERT_EQ(history.size(), 3);
    const auto* points = qobject_cast<QLineSeries*>(history[0]);
    const auto* rank = qobject_cast<QScatterSeries*>(history[1]);
    const auto* average = qobject_cast<QLineSeries*>(history[2]);
    ASSERT_TRUE(points && rank && average);
    EXPECT_EQ(points->name(), QStringLiteral("ポイント"));
    // x is the number of the game, counted from 1 across both table sizes.
    EXPECT_EQ(points->points(), (QList<QPointF>{{1, 37}, {2, 0}}));
    EXPECT_TRUE(points->pointsVisible()) << "a few games: every game a dot";
    EXPECT_EQ(rank->points(), (QList<QPointF>{{1, 1}, {2, 2}}));
    // The mean rank up to each game: 1 after the first, (1 + 2) / 2 = 1.5 after the second.
    EXPECT_EQ(average->points(), (QList<QPointF>{{1, 1}, {2, 1.5}}));
    // Axes of whole numbers only.
    for (auto* axis : w.historyChart()->axes()) {
        const auto* v = qobject_cast<QValueAxis*>(axis);
        ASSERT_TRUE(v);
        // Dynamic ticks lie at the anchor plus multiples of the interval, so both must be whole
        // for the labels to be whole. The format "%d" alone would only hide a fraction.
        EXPECT_EQ(v->tickType(), QValueAxis::TicksDynamic);
        EXPECT_EQ(v->tickInterval(), std::round(v->tickInterval()));
        EXPECT_EQ(v->tickAnchor(), std::round(v->tickAnchor()));
        EXPECT_EQ(v->labelFormat(), "%d");
    }

    // Rank counts, one bar set per table size.
    const auto bars = w.rankChart()->series();
    ASSERT_EQ(bars.size(), 1);
    const auto* series = qobject_cast<QBarSeries*>(bars[0]);
    ASSERT_TRUE(series);
    ASSERT_EQ(series->count(), 2);
    // Copies the bars into a list so that a failed comparison prints all the values.
    const auto counts = [](const QBarSet* set) {
        QList<qreal> v;
        for (int i = 0; i < set->count(); ++i)
            v << set->at(i);
        return v;
    };
    EXPECT_EQ(series->barSets()[0]->label(), QStringLiteral("四人"));
    // The bars are the counts of ranks 1 to 4: one first place at the table of four, one second
    // place at the table of three. The set for three players keeps the fourth bar, at 0.
    EXPECT_EQ(counts(series->barSets()[0]), (QList<qreal>{1, 0, 0, 0}));
    EXPECT_EQ(counts(series->barSets()[1]), (QList<qreal>{0, 1, 0, 0}));
}

// Picks the vertical axis on the right, which belongs to the points. Gives null when there is
// none, so callers assert the result before using it.
QValueAxis* pointsAxisOf(QChart* chart) {
    for (auto* axis : chart->axes(Qt::Vertical))
        if (axis->alignment() == Qt::AlignRight)
            return qobject_cast<QValueAxis*>(axis);
    return nullptr;
}

// A real file's result section: あなた is second with +7 in the one game of 01.
TEST(StatsWindowTest, ResultSectionPointsOfARealFile) {
    StatsWindow w;
    QSignalSpy finished(&w, &StatsWindow::finished);
    w.start(zuvex::test::corpusDir() / "01-tonpu-mattari-1game.txt",
            codec::toSjis(QStringLiteral("あなた")));
    ASSERT_TRUE(waitForRead(finished));
    const QTableWidget* t = w.figuresTable();
    // The file has one game, so there is one table size and one row.
    ASSERT_EQ(t->rowCount(), 1);
    EXPECT_EQ(cell(t, 0, "2位"), "1");
    EXPECT_EQ(cell(t, 0, "平均ポイント"), "7.0");
    const auto history = w.historyChart()->series();
    ASSERT_EQ(history.size(), 3);
    const auto* points = qobject_cast<QLineSeries*>(history[0]);
    ASSERT_TRUE(points);
    EXPECT_EQ(points->name(), QStringLiteral("ポイント"));
    EXPECT_EQ(points->points(), (QList<QPointF>{{1, 7}}));
    const QValueAxis* axis = pointsAxisOf(w.historyChart());
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->titleText(), QStringLiteral("ポイント (試合結果)"));
    EXPECT_EQ(w.historyChart()->title(), QStringLiteral("試合ごとの順位とポイント"));
    // Only asks that the range holds the single point; how much room is left around it is not
    // fixed here.
    EXPECT_LE(axis->min(), 7);
    EXPECT_GE(axis->max(), 7);
}

// Where a game's ranking line gives no points, the chart falls back to raw points and says so;
// the table leaves that game out of the mean of ± points.
TEST(StatsWindowTest, RawPointsWhereTheResultSectionGivesNone) {
    TempDir dir;
    std::string text = handMadeRecord();
    const std::string line = codec::toSjis(QStringLiteral("  1位 アリス    +37"));
    // Cuts " +37" from the ranking line and leaves the rest of the record alone. The search is for
    // CP932 bytes, like the record itself. If the line were not found, replace would throw at
    // npos, so a changed record cannot slip through unnoticed.
    text.replace(text.find(line), line.size(), codec::toSjis(QStringLiteral("  1位 アリス")));
    const auto file = dir.write("mjscore.txt", text);
    StatsWindow w;
    QSignalSpy finished(&w, &StatsWindow::finished);
    w.start(file, codec::toSjis(QStringLiteral("アリス")));
    ASSERT_TRUE(waitForRead(finished));
    const QTableWidget* t = w.figuresTable();
    ASSERT_EQ(t->rowCount(), 2);
    // The one game at the table of four has lost its points, so no mean is left, while the raw
    // difference still stands. The other row keeps its game with +0.
    EXPECT_EQ(cell(t, 0, "平均ポイント"), "-");
    EXPECT_EQ(cell(t, 0, "平均素点差"), "12000.0");
    EXPECT_EQ(cell(t, 1, "平均ポイント"), "0.0");
    const auto history = w.historyChart()->series();
    ASSERT_EQ(history.size(), 3);
    const auto* points = qobject_cast<QLineSeries*>(history[0]);
    ASSERT_TRUE(points);
    EXPECT_EQ(points->name(), QStringLiteral("素点差"));
    // The whole chart changes over: game 2 still has its +0 but is drawn with its raw 500, so one
    // line never mixes two units.
    EXPECT_EQ(points->points(), (QList<QPointF>{{1, 12000}, {2, 500}}));
    const QValueAxis* axis = pointsAxisOf(w.historyChart());
    ASSERT_TRUE(axis);
    EXPECT_TRUE(axis->titleText().startsWith(QStringLiteral("素点差")));
    EXPECT_EQ(w.historyChart()->title(), QStringLiteral("試合ごとの順位と素点差"));
}

TEST(StatsWindowTest, LargeFileShowsProgressAndCanBeStopped) {
    TempDir dir;
    const std::string one = handMadeRecord();
    std::string big;
    big.reserve(StatsWindow::kProgressFrom * 3);
    // Whole copies are added until the text is at least three times the size from which progress
    // is shown.
    while (big.size() < StatsWindow::kProgressFrom * 3)
        big += one;
    const auto file = dir.write("big.txt", big);
    StatsWindow w;
    QSignalSpy finished(&w, &StatsWindow::finished);
    w.show();
    w.start(file, codec::toSjis(QStringLiteral("アリス")));
    // Nothing between start and cancel runs the event loop, so the window is seen here just as
    // start left it.
    EXPECT_TRUE(w.running());
    EXPECT_TRUE(w.progressBar()->isVisibleTo(&w));
    w.cancel();
    // A stopped read reports its end through the same signal as a complete one.
    ASSERT_TRUE(waitForRead(finished));
    EXPECT_TRUE(w.result().cancelled);
    EXPECT_FALSE(w.progressBar()->isVisibleTo(&w));
    EXPECT_EQ(w.statusLabel()->text(), QStringLiteral("集計を中止しました"));
    // The text is a whole number of copies, so the division gives that number; the bound is three
    // games for each. A count below it shows that the read ended early.
    EXPECT_LT(w.result().gamesRead, static_cast<std::int64_t>(3 * big.size() / one.size()));
}

TEST(StatsWindowTest, JapaneseHeadersEveryPlayerWhenNobodyIsChosenAndADoubleClickCharts) {
    TempDir dir;
    const auto file = dir.write("mjscore.txt", handMadeRecord());
    StatsWindow w;
    QSignalSpy finished(&w, &StatsWindow::finished);
    // An empty name means no player is chosen.
    w.start(file, {});
    ASSERT_TRUE(waitForRead(finished));
    const QTableWidget* t = w.figuresTable();
    QStringList headers;
    for (int c = 0; c < t->columnCount(); ++c)
        headers << t->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers.mid(0, 9), (QStringList{"名前", "人数", "対局数", "1位", "2位", "3位", "4位",
                                              "平均順位", "平均素点差"}));
    for (const QString& h : headers)
        EXPECT_FALSE(h.contains('_')) << h.toStdString() << ": a key, not a title";
    // Every player's rows, as zuvex-cli stats lists them; no chart yet.
    EXPECT_EQ(t->rowCount(), static_cast<int>(w.result().players.size()));
    EXPECT_GE(t->rowCount(), 4);
    EXPECT_TRUE(w.historyChart()->series().isEmpty());

    // Sorted by a click on 対局数, most games last.
    const int games = headers.indexOf("対局数");
    // The accessor returns a const table; the test casts that away to act as the user would.
    const_cast<QTableWidget*>(t)->sortItems(games, Qt::AscendingOrder);
    // Compared as numbers, because a sort by text would put 10 before 2.
    for (int r = 1; r < t->rowCount(); ++r)
        EXPECT_LE(t->item(r - 1, games)->text().toInt(), t->item(r, games)->text().toInt());

    // A double-click on アリス's row charts her games and keeps the table of everyone.
    int alice = -1;
    // The sort has moved the rows, so Alice's is looked up by name. -1 remains if she is not
    // there.
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, 0)->text() == QStringLiteral("アリス"))
            alice = r;
    ASSERT_GE(alice, 0);
    // Without this the signal of the first read would satisfy the next wait at once.
    finished.clear();
    // Emitted directly in place of a mouse event. Column 3 is not the name column: the row decides
    // who is charted.
    emit const_cast<QTableWidget*>(t)->cellDoubleClicked(alice, 3);
    ASSERT_TRUE(waitForRead(finished));
    EXPECT_EQ(w.chartedPlayer(), codec::toSjis(QStringLiteral("アリス")));
    EXPECT_EQ(w.historyChart()->series().size(), 3);
    EXPECT_EQ(t->rowCount(), static_cast<int>(w.result().players.size()));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("成績 - アリス"));
}

TEST(StatsWindowTest, TicksAreWholeAndFewAtOneGameAndAtTwoThousand) {
    EXPECT_EQ(StatsWindow::tickStep(0), 1);
    EXPECT_EQ(StatsWindow::tickStep(1), 1);
    // A span of 10 still takes steps of 1, while 11 goes to 2. For 1999 a step of 200 gives just
    // under ten intervals.
    EXPECT_EQ(StatsWindow::tickStep(10), 1);
    EXPECT_EQ(StatsWindow::tickStep(11), 2);
    EXPECT_EQ(StatsWindow::tickStep(1999), 200);
    // The second argument lowers the number of steps: 43000 in steps of 5000 would make 8.6, more
    // than 8, so the step goes up to 10000.
    EXPECT_EQ(StatsWindow::tickStep(43000, 8), 10000);
    EXPECT_EQ(StatsWindow::averageWindow(1), 5);
    EXPECT_EQ(StatsWindow::averageWindow(2000), 50);
}

TEST(StatsWindowTest, EscapeAndTheCloseButtonClose) {
    StatsWindow w;
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    // Closing only hides the window: it can be shown again, and being on the stack it must not
    // delete itself.
    w.show();
    EXPECT_EQ(w.closeButton()->text(), QStringLiteral("閉じる"));
    QTest::mouseClick(w.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

class StatsMenu : public WindowFixture {};

TEST_F(StatsMenu, OpensTheWindowForTheChosenPlayer) {
    TempDir scores;
    const auto file = scores.write("mjscore.txt", handMadeRecord());
    MainWindow& w = open();
    EXPECT_EQ(w.menu().statsAction()->text(), QStringLiteral("成績(&T)…"));

    // Without a file the window only says so.
    w.menu().statsAction()->trigger();
    auto* stats = w.findChild<StatsWindow*>();
    ASSERT_NE(stats, nullptr);
    // The spy can only be set up now, since the first command creates the window. No read is lost,
    // because that command started none.
    QSignalSpy finished(stats, &StatsWindow::finished);
    EXPECT_FALSE(stats->running());
    EXPECT_EQ(stats->statusLabel()->text(), QStringLiteral("牌譜ファイルを開いてください"));

    // The scripted answer to the file dialog that the open command asks for.
    dialogs.openAnswers = {QString::fromStdString(file.string())};
    w.menu().openAction()->trigger();
    ASSERT_TRUE(w.lists().selectGame(0));
    w.lists().playerList()->setCurrentRow(3); // ダン
    w.menu().statsAction()->trigger();
    // The pointer and the spy from above go on being used, which needs the window to be reused.
    EXPECT_EQ(w.findChildren<StatsWindow*>().size(), 1); // the same window again
    ASSERT_TRUE(waitForRead(finished));
    EXPECT_EQ(stats->windowTitle(), QStringLiteral("成績 - ダン"));
    ASSERT_EQ(stats->figuresTable()->rowCount(), 1);
    EXPECT_EQ(cell(stats->figuresTable(), 0, "3位"), "1");

    // Nobody chosen: the name typed beside 使用者指定 counts.
    w.lists().playerList()->clearSelection();
    // Clearing the selection leaves the current row in place, so that is reset too; otherwise Dan
    // could still count as chosen.
    w.lists().playerList()->setCurrentRow(-1);
    w.lists().frontNameEdit()->setText(QStringLiteral("エマ"));
    // Forgets the read for Dan, so that the wait below is for the new one.
    finished.clear();
    w.menu().statsAction()->trigger();
    ASSERT_TRUE(waitForRead(finished));
    EXPECT_EQ(stats->windowTitle(), QStringLiteral("成績 - エマ"));
    ASSERT_EQ(stats->figuresTable()->rowCount(), 1);
    EXPECT_EQ(cell(stats->figuresTable(), 0, "人数"), "3");
}

} // namespace
} // namespace zuvex::app::test
