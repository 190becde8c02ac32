// Driving a trace from the keyboard and the seek bar in the main window: the keys act on the
// table only, single steps and seeks give the picture zuvex-cli draws for the same move, next and
// previous hand cross games, the seek bar and its "n / N" label, the focus order, the caption.
#include "WindowFixture.h"

#include "cli/CliRun.h"
#include "codec/SjisCodec.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace zuvex::app::test {
namespace {

namespace fs = std::filesystem;

QString corpus(const char* name) {
    return QString::fromStdString((zuvex::test::corpusDir() / name).string());
}

class KeysAndSteps : public WindowFixture {
protected:
    void openFile(MainWindow& w, const QString& path) {
        w.commands().openFile(path);
        ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    }
    void choose(MainWindow& w, int game, int hand) {
        ASSERT_TRUE(w.lists().selectGame(game));
        w.lists().handList()->setCurrentRow(hand);
    }
    void key(MainWindow& w, Qt::Key k, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                        : static_cast<QWidget*>(&w),
                            k);
    }
    // The picture zuvex-cli draws of hand (0-based) of game after forward ticks (all of them
    // when forward < 0), with the window's front seat and tile set.
    QImage cliPicture(const QString& file, int game, int hand, int front, int forward) {
        const fs::path out = fs::path(dir.path().toStdString()) / "cli.png";
        std::vector<std::string> args = {"trace",
                                         file.toStdString(),
                                         std::to_string(game + 1),
                                         std::to_string(hand + 1),
                                         "--front",
                                         std::to_string(front),
                                         "--png",
                                         out.string(),
                                         "--sheet",
                                         builtTileSet().toStdString()};
        if (forward >= 0) {
            args.push_back("--forward");
            args.push_back(std::to_string(forward));
        }
        const auto r = zuvex::test::runCli(args, dir.path().toStdString());
        EXPECT_EQ(r.status, 0) << r.err;
        QImage image(QString::fromStdString(out.string()));
        fs::remove(out);
        return image.convertToFormat(QImage::Format_RGB32);
    }
    QImage table(MainWindow& w) { return w.tableImage().convertToFormat(QImage::Format_RGB32); }
};

// Every traceable hand of the corpus: Enter starts it, Space pauses, Home and k presses of →
// give the CLI's picture at --forward k; End gives the whole hand's picture (with the result
// panel), ← from there the picture one move before the end (the panel gone); a seek back to k
// from the end gives the --forward k picture again.
TEST_F(KeysAndSteps, StepsAndSeeksDrawWhatTheCliDrawsForEveryCorpusHand) {
    MainWindow& w = openActive(true);
    int hands = 0;
    for (const fs::path& path : zuvex::test::corpusFiles()) {
        const QString file = QString::fromStdString(path.string());
        openFile(w, file);
        for (int g = 0; g < w.lists().gameListModel().rowCount(); ++g) {
            ASSERT_TRUE(w.lists().selectGame(g));
            for (int h = 0; h < w.lists().handList()->count(); ++h) {
                w.lists().handList()->setCurrentRow(h);
                if (!w.playbackBar()->start->isEnabled())
                    continue; // not traceable
                SCOPED_TRACE(path.filename().string() + " game " + std::to_string(g + 1) +
                             " hand " + std::to_string(h + 1));
                const int front = std::max(w.lists().frontSeat(), 0);
                w.lists().handList()->setFocus();
                key(w, Qt::Key_Return);
                ASSERT_TRUE(w.tableView()->isVisible());
                key(w, Qt::Key_Space);
                EXPECT_FALSE(w.playback().timer().isActive());
                const int n = w.playback().moveCount();
                const int k = std::min(5, n - 1);
                key(w, Qt::Key_Home);
                key(w, Qt::Key_Right, k);
                EXPECT_EQ(w.playback().movesPlayed(), k);
                EXPECT_TRUE(table(w) == cliPicture(file, g, h, front, k)) << "after → x" << k;
                key(w, Qt::Key_End);
                EXPECT_EQ(w.playback().movesPlayed(), n);
                EXPECT_TRUE(table(w) == cliPicture(file, g, h, front, -1)) << "End";
                key(w, Qt::Key_Left);
                EXPECT_TRUE(table(w) == cliPicture(file, g, h, front, n - 1)) << "End, ←";
                w.playback().seekTo(n / 2);
                EXPECT_TRUE(table(w) == cliPicture(file, g, h, front, n / 2)) << "seek";
                key(w, Qt::Key_Escape);
                EXPECT_FALSE(w.tableView()->isVisible());
                ++hands;
            }
        }
    }
    EXPECT_GE(hands, 50) << "corpus missing?";
}

TEST_F(KeysAndSteps, TableKeysActOnlyWhileTheTableIsShownAndTheHiddenListsTakeNone) {
    MainWindow& w = openActive(true);
    openFile(w, corpus("01-tonpu-mattari-1game.txt"));
    choose(w, 0, 1);
    ScoreLists& lists = w.lists();
    lists.handList()->setFocus();

    // In the lists the table keys do nothing (the list moves with its own keys).
    key(w, Qt::Key_Space);
    key(w, Qt::Key_Right);
    key(w, Qt::Key_End);
    EXPECT_FALSE(w.tableView()->isVisible());
    EXPECT_EQ(w.driver().traceState(), -1);
    EXPECT_EQ(lists.selectedHand(), 4) << "End moves the list's own selection";
    lists.handList()->setCurrentRow(1);

    // A double-click on a hand starts it, as ">".
    const QRect row = lists.handList()->visualItemRect(lists.handList()->item(1));
    QTest::mouseClick(lists.handList()->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(lists.handList()->viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_TRUE(w.tableView()->isVisible());
    EXPECT_FALSE(lists.isVisible()) << "the lists are hidden under the table";
    const QString status = w.statusLine()->text();

    // Keys the hidden lists would take move the trace instead, never the hand selection.
    for (Qt::Key k : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_Right,
                      Qt::Key_Right, Qt::Key_End, Qt::Key_Left})
        key(w, k);
    EXPECT_EQ(lists.selectedHand(), 1);
    EXPECT_EQ(w.statusLine()->text(), status);
    EXPECT_EQ(w.playback().movesPlayed(), w.playback().moveCount() - 1);
    EXPECT_FALSE(w.playback().timer().isActive()) << "a step pauses";

    // Page Down / Page Up: next / previous hand, started afresh.
    key(w, Qt::Key_PageDown);
    EXPECT_EQ(lists.selectedHand(), 2);
    EXPECT_TRUE(w.playback().timer().isActive());
    EXPECT_EQ(w.playback().movesPlayed(), 0);
    key(w, Qt::Key_PageUp);
    EXPECT_EQ(lists.selectedHand(), 1);

    // Escape: back to the lists, the progress bar and label emptied.
    key(w, Qt::Key_Right);
    key(w, Qt::Key_Escape);
    EXPECT_FALSE(w.tableView()->isVisible());
    EXPECT_TRUE(lists.isVisible());
    EXPECT_EQ(w.playbackBar()->progress->value(), 0);
    EXPECT_EQ(w.playbackBar()->moves->text(), QString());
    EXPECT_EQ(w.windowTitle(), MainWindow::mainCaption() + " - 01-tonpu-mattari-1game.txt");
}

TEST_F(KeysAndSteps, NextAndPreviousHandCrossIntoTheNeighbouringGame) {
    MainWindow& w = openActive(true);
    openFile(w, corpus("02-tonnan-tonpuso-2games-2000.txt"));
    choose(w, 0, 11); // the last hand of the first game
    ASSERT_EQ(w.lists().handList()->count(), 12);
    w.playback().startOrResume();
    key(w, Qt::Key_PageDown);
    EXPECT_EQ(w.lists().selectedGame(), 1);
    EXPECT_EQ(w.lists().selectedHand(), 0);
    EXPECT_TRUE(w.tableView()->isVisible());
    EXPECT_EQ(w.driver().traceState(), 0);
    key(w, Qt::Key_PageUp);
    EXPECT_EQ(w.lists().selectedGame(), 0);
    EXPECT_EQ(w.lists().selectedHand(), 11);
    EXPECT_TRUE(w.tableView()->isVisible());

    // The last hand of the last game: nothing after it.
    choose(w, 1, 9);
    w.playback().startOrResume();
    w.playback().nextHand();
    EXPECT_EQ(w.lists().selectedGame(), 1);
    EXPECT_EQ(w.lists().selectedHand(), 9);
}

TEST_F(KeysAndSteps, SeekBarJumpsToTheMoveUnderTheMouseAndTheLabelCounts) {
    MainWindow& w = openActive(true);
    openFile(w, corpus("01-tonpu-mattari-1game.txt"));
    choose(w, 0, 0);
    w.playbackBar()->start->click();
    w.playbackBar()->pause->click();
    const int n = w.playback().moveCount();
    EXPECT_EQ(w.playbackBar()->moves->text(), QStringLiteral("0 / %1").arg(n));
    SeekBar* bar = w.playbackBar()->progress;
    const int span = bar->width() - 1;
    for (int x : {span / 2, span, 0, span / 4}) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(x, bar->height() / 2));
        const int expected = static_cast<int>(static_cast<double>(x) / span * n + 0.5);
        EXPECT_EQ(w.playback().movesPlayed(), expected) << "x " << x;
        EXPECT_EQ(w.playbackBar()->moves->text(), QStringLiteral("%1 / %2").arg(expected).arg(n));
    }
    // A drag follows the mouse.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(0, 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(span, 2), bar->mapToGlobal(QPointF(span, 2)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(span, 2));
    EXPECT_EQ(w.playback().movesPlayed(), n);

    // The step buttons.
    w.playbackBar()->stepBack->click();
    EXPECT_EQ(w.playback().movesPlayed(), n - 1);
    w.playbackBar()->stepForward->click();
    w.playbackBar()->stepForward->click(); // at the end: nothing more
    EXPECT_EQ(w.playback().movesPlayed(), n);
}

TEST_F(KeysAndSteps, TabReachesEveryPlaybackButton) {
    MainWindow& w = openActive(true);
    openFile(w, corpus("01-tonpu-mattari-1game.txt"));
    choose(w, 0, 0);
    w.playback().startOrResume();
    w.playback().pause();
    std::set<QWidget*> reached;
    w.playbackBar()->pause->setFocus();
    for (int i = 0; i < 60; ++i) {
        reached.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (QPushButton* b : w.playbackBar()->buttonsInTabOrder())
        EXPECT_TRUE(reached.count(b) == 1) << b->text().toStdString();
}

TEST_F(KeysAndSteps, ChoosingAnotherGameClearsTheResultLine) {
    MainWindow& w = openActive(true);
    openFile(w, corpus("02-tonnan-tonpuso-2games-2000.txt"));
    choose(w, 0, 0);
    w.playback().startOrResume();
    w.playback().toEnd();
    EXPECT_FALSE(w.resultLine()->text().isEmpty());
    w.playback().backToLists();
    w.lists().selectGame(1);
    EXPECT_TRUE(w.resultLine()->text().isEmpty());
}

} // namespace
} // namespace zuvex::app::test
