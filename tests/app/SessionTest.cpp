// Whole sessions through the main window: open a real score file, choose a game and a hand,
// trace it, cut it out, paste it back; and the window's own switches.
#include "WindowFixture.h"

#include "codec/SjisCodec.h"
#include "score/CutOut.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace zuvex::app::test {
namespace {

QString corpusFolder() {
    return QDir::cleanPath(QString::fromStdString(zuvex::test::corpusDir().string()));
}

QString corpus(const char* name) {
    return corpusFolder() + "/" + name;
}

// A file that cannot be opened gives empty bytes, just like an empty file, so compare the result
// with text that is known not to be empty.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Session : public WindowFixture {
protected:
    // Ticks timer_ by hand until it goes off; returns the ticks.
    int runToStop(MainWindow& w) {
        int n = 0;
        // The bound ends the loop if a trace never stops its timer. Callers also check for more
        // than 10 ticks where a trace that ends at once would otherwise pass.
        while (w.playback().timer().isActive() && n < 5000) {
            w.playback().playOneMove();
            ++n;
        }
        return n;
    }
    QStringList memoLines(MainWindow& w) {
        return w.lists().recordView()->toPlainText().split('\n');
    }
};

TEST_F(Session, OpenChooseTraceStepBackNextCutAndPasteBack) {
    MainWindow& w = open();
    // The answer must be queued before the trigger, because the command asks for the file while
    // trigger is still running.
    dialogs.openAnswers = {corpus("02-tonnan-tonpuso-2games-2000.txt")};
    w.menu().openAction()->trigger();
    ASSERT_TRUE(dialogs.warnings.isEmpty());
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    ScoreLists& lists = w.lists();
    ASSERT_EQ(lists.gameListModel().rowCount(), 2);
    // After an open the first game and its first hand are chosen.
    EXPECT_EQ(lists.selectedGame(), 0);
    EXPECT_EQ(lists.selectedHand(), 0);
    EXPECT_GT(lists.handList()->count(), 0);
    EXPECT_EQ(w.statusLine()->text(), lists.handList()->item(0)->text());
    EXPECT_TRUE(w.playbackBar()->isEnabled());
    // The remembered folder keeps its trailing slash; saveDir below has the same form.
    EXPECT_EQ(w.commands().scoreDir, corpusFolder() + "/");

    // Choose the second game: its first hand is shown at once.
    lists.selectGame(1);
    ASSERT_EQ(lists.handList()->count(), 10);
    EXPECT_EQ(lists.rankingList()->count(), 4);
    EXPECT_EQ(lists.playerList()->count(), 4);
    EXPECT_EQ(lists.selectedHand(), 0);
    EXPECT_TRUE(w.playbackBar()->isEnabled());
    EXPECT_TRUE(w.playbackBar()->start->isEnabled());

    // Choose the third hand and trace it to the end with the mouse.
    lists.handList()->setCurrentRow(2);
    // Taken before the trace starts, as the reference for the header expected at the end.
    const QStringList record = memoLines(w);
    ASSERT_GE(record.size(), 3);
    EXPECT_EQ(w.statusLine()->text(), lists.handList()->item(2)->text());
    QTest::mouseClick(w.playbackBar()->start, Qt::LeftButton);
    EXPECT_FALSE(w.tableView()->isHidden());
    EXPECT_FALSE(w.playbackBar()->back->isHidden());
    // The menus stay live while the table is shown.
    EXPECT_TRUE(w.menu().fileMenu()->menuAction()->isEnabled());
    EXPECT_TRUE(w.menu().editMenu()->menuAction()->isEnabled());
    EXPECT_TRUE(w.menu().optionsAction()->isEnabled());
    EXPECT_EQ(w.menu().traceAction()->text(), "トレース終了");
    EXPECT_GT(runToStop(w), 10);
    EXPECT_EQ(w.driver().traceState(), -1);
    EXPECT_EQ(w.resultLine()->text(), record[0]) << "the hand header goes to the result line";
    // A set entry means a covered hand, so the value-initialised array of four false entries means
    // that none is covered.
    EXPECT_EQ(w.tableView()->hideBoxes(), (std::array<bool, 4>{})) << "all hands open at the end";

    // Step back one move with the rewind button (any mouse button), then let go.
    const int end = w.driver().nextMove();
    // The right button is used on purpose: holding any button must start the rewind, not only the
    // left one.
    QTest::mousePress(w.playbackBar()->rewind, Qt::RightButton);
    EXPECT_TRUE(w.playback().timer().isActive());
    EXPECT_EQ(w.playback().timer().interval(), 1);
    w.playback().playOneMove();
    QTest::mouseRelease(w.playbackBar()->rewind, Qt::RightButton);
    // The single tick during the hold took one move back. The release itself plays nothing, so
    // nextMove is exactly end - 1.
    EXPECT_EQ(w.driver().nextMove(), end - 1);
    EXPECT_EQ(w.resultLine()->text(), "");
    EXPECT_EQ(w.playback().timer().interval(), 1000);
    EXPECT_EQ(w.driver().traceDir(), replay::TraceDirection::Forward);

    // Next hand: a fresh trace of hand 4.
    QTest::mouseClick(w.playbackBar()->next, Qt::LeftButton);
    EXPECT_EQ(lists.selectedHand(), 3);
    EXPECT_EQ(w.driver().nextMove(), 0);
    EXPECT_EQ(w.driver().traceState(), 0);
    EXPECT_EQ(w.statusLine()->text(), lists.handList()->item(3)->text());
    // Kept for the comparison after the paste, when the list has been replaced by the pasted hand.
    const QStringList hand4 = memoLines(w);

    // Back to the list, cut the hand out into a file.
    QTest::mouseClick(w.playbackBar()->back, Qt::LeftButton);
    EXPECT_TRUE(w.tableView()->isHidden());
    EXPECT_TRUE(w.menu().fileMenu()->menuAction()->isEnabled());
    EXPECT_EQ(w.windowTitle(),
              MainWindow::mainCaption() + QStringLiteral(" - 02-tonnan-tonpuso-2games-2000.txt"))
        << "the open file's name after the caption";
    const QString cut = dir.filePath("hand.mjs");
    dialogs.saveAnswers = {cut};
    w.menu().saveHandAction()->trigger();
    EXPECT_EQ(dialogs.saveRequests.back().title, "局データ保存");
    EXPECT_EQ(dialogs.saveRequests.back().defaultSuffix, "mjs");
    EXPECT_EQ(w.commands().saveDir, dir.path() + "/");
    const QByteArray cutBytes = fileBytes(cut);
    // A reference into the session, used only before the paste below puts another score in its
    // place.
    const auto& index = w.session().index();
    // Game index 1 is the second game. The saved file must match the cut-out text byte for byte,
    // so the Shift-JIS encoding and the line ends are checked too.
    EXPECT_EQ(cutBytes.toStdString(),
              score::CutOut::toText(score::CutOut::handLines(index, 1, w.session().hand())));

    // Copy the same hand and paste it back: one game of one hand, the same record.
    w.menu().copyHandAction()->trigger();
    // The clipboard holds Unicode text, so it is turned back into Shift-JIS before it is compared
    // with the bytes of the saved file.
    EXPECT_EQ(codec::toSjis(QGuiApplication::clipboard()->text()), cutBytes.toStdString());
    // The question is answered with yes, the script's default; the exact list checked next also
    // proves that nothing was asked earlier in the session.
    w.menu().pasteAction()->trigger();
    ASSERT_EQ(dialogs.questions, QStringList{"クリップボードから牌譜データを取り込みます"});
    EXPECT_EQ(lists.gameListModel().rowCount(), 1);
    EXPECT_EQ(lists.selectedGame(), 0) << "a paste chooses its first game";
    EXPECT_EQ(lists.handList()->count(), 1);
    EXPECT_EQ(memoLines(w), hand4);
    EXPECT_EQ(lists.rankingList()->item(0)->text(), " ") << "no result section: blank ranking";
    // A paste goes through a temporary file, which then becomes the open score. That is why the
    // folder for the next open has to be kept apart from the path of the index.
    EXPECT_EQ(w.session().index().path().string(), paths().tempFile().toStdString());
    EXPECT_EQ(w.commands().scoreDir, corpusFolder() + "/") << "a paste keeps the open folder";

    // The pasted hand traces too.
    QTest::mouseClick(w.playbackBar()->start, Qt::LeftButton);
    EXPECT_GT(runToStop(w), 10);
    EXPECT_EQ(w.resultLine()->text(), hand4[0]);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
}

TEST_F(Session, WarningsOfTheOpenPasteAndCutCommands) {
    MainWindow& w = open();
    // Names a file that was never created in the test's folder. The failed open must not be
    // remembered as a folder either.
    dialogs.openAnswers = {dir.filePath("nothing.txt")};
    w.menu().openAction()->trigger();
    ASSERT_EQ(dialogs.warnings.size(), 1);
    EXPECT_TRUE(dialogs.warnings[0].startsWith("指定のファイルがありません！"));
    EXPECT_TRUE(dialogs.warnings[0].contains(QDir::toNativeSeparators(dir.filePath("nothing.txt"))))
        << "the message names the file";
    EXPECT_TRUE(w.commands().scoreDir.isEmpty());

    // The recorded warnings pile up, so they are emptied before a step that compares the whole
    // list.
    dialogs.warnings.clear();
    // With no score open there is neither a hand nor a game to work on. The four commands give
    // their warnings in the order they are triggered, two for the hand and two for the game.
    w.menu().saveHandAction()->trigger();
    w.menu().copyHandAction()->trigger();
    w.menu().saveGameAction()->trigger();
    w.menu().copyGameAction()->trigger();
    EXPECT_EQ(dialogs.warnings,
              (QStringList{"局が選択されてません！", "局が選択されてません！",
                           "試合が選択されてません！", "試合が選択されてません！"}));
    // The selection is checked before a file name is asked for, so neither save command got as far
    // as its dialog.
    EXPECT_TRUE(dialogs.saveRequests.empty());

    // A real score is opened first, so that the refused pastes below have something they could
    // wrongly replace.
    w.openAtStart(corpus("01-tonpu-mattari-1game.txt"));
    ASSERT_EQ(w.lists().gameListModel().rowCount(), 1);
    dialogs.warnings.clear();
    // Only two of the three markers.
    QGuiApplication::clipboard()->setText(QStringLiteral("===== x\n持点 only\n"));
    w.menu().pasteAction()->trigger();
    EXPECT_EQ(dialogs.warnings, QStringList{"クリップボードの内容が牌譜データではありません"});
    // The content is checked before the user is asked, so unsuitable text brings a warning and no
    // question.
    EXPECT_TRUE(dialogs.questions.isEmpty());
    // Score text, but the user answers No.
    QFile f(corpus("01-tonpu-mattari-1game.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QGuiApplication::clipboard()->setText(codec::fromSjis(f.readAll().toStdString()));
    dialogs.answerYes = false;
    w.menu().pasteAction()->trigger();
    // One question in all: the first paste was turned away before asking, the second got its No.
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(w.session().index().path().string(),
              corpus("01-tonpu-mattari-1game.txt").toStdString());
    // The temporary file is written only after a yes, so a No leaves no trace on disk either.
    EXPECT_FALSE(QFile::exists(paths().tempFile()));
}

TEST_F(Session, HiddenHandsSwitchAndCompactCaption) {
    // The ini must be in place before the window is opened, for the compact mode to be on from the
    // start.
    writeIni("[Options]\r\n640x480=1\r\n");
    MainWindow& w = open();
    w.openAtStart(corpus("01-tonpu-mattari-1game.txt"));
    w.lists().selectGame(0);
    QTest::mouseClick(w.lists().hiddenHandsBox(), Qt::LeftButton);
    // The switch covers entries 1 to 3 and leaves entry 0 open.
    EXPECT_EQ(w.tableView()->hideBoxes(), (std::array<bool, 4>{false, true, true, true}));
    // Read before the trace starts, since the caption is expected to begin like this list row.
    const QString row = w.lists().handList()->item(0)->text();
    w.menu().traceAction()->trigger();
    EXPECT_FALSE(w.tableView()->isHidden());
    // The blank, the 11-byte label and the colon.
    EXPECT_EQ(codec::toSjis(w.windowTitle()), codec::toSjis(row).substr(0, 13));
    EXPECT_EQ(w.tableSettings().hideBoxes, (std::array<bool, 4>{false, true, true, true}));
    runToStop(w);
    EXPECT_EQ(w.windowTitle(), memoLines(w)[0]) << "the hand header ends in the caption";
    // The same action both starts and ends the trace, depending on whether the table is shown.
    w.menu().traceAction()->trigger(); // トレース終了
    EXPECT_TRUE(w.tableView()->isHidden());
    EXPECT_EQ(w.windowTitle(),
              MainWindow::mainCaption() + QStringLiteral(" - 01-tonpu-mattari-1game.txt"));
}

TEST_F(Session, SpeedZeroAndTheVersionBox) {
    MainWindow& w = open();
    // setValue emits valueChanged just as a drag does, so the label, the small bar's slider and
    // the timer all have to follow.
    w.playbackBar()->speed->setValue(0); // as the user drags it
    EXPECT_EQ(w.playbackBar()->interval->text(), "0ms");
    EXPECT_EQ(w.tableView()->smallBar()->speed->value(), 0);
    // The label shows the chosen 0 ms, while the timer is held at its minimum of 1.
    EXPECT_EQ(w.playback().timer().interval(), 1);
    w.menu().versionAction()->trigger();
    EXPECT_EQ(dialogs.infos, QStringList{"Zuvex Ver 1.33"});
}

TEST_F(Session, DroppedScoreFileOpens) {
    MainWindow& w = open();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(corpus("03-tenhou-hounan-3games.txt"))});
    // The event keeps only a pointer to data, so data must outlive it. It is sent below through
    // QObject because event is public there but protected in QWidget.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window's handler: the application delivers drops only during a real drag.
    static_cast<QObject&>(w).event(&drop);
    EXPECT_TRUE(dialogs.warnings.isEmpty()) << dialogs.warnings.join("").toStdString();
    EXPECT_EQ(w.lists().gameListModel().rowCount(), 3);
}

TEST_F(Session, TestSwitchTogglesTableAndDataPanel) {
    MainWindow& w = open();
    // Works with no score open. The first call shows the table and hides the data panel, the
    // second swaps them back, so the two are not shown together after either call.
    w.toggleStatePanel();
    EXPECT_FALSE(w.tableView()->isHidden());
    EXPECT_TRUE(w.statePanel()->isHidden());
    w.toggleStatePanel();
    EXPECT_TRUE(w.tableView()->isHidden());
    EXPECT_FALSE(w.statePanel()->isHidden());
    // The panel must have been filled, not just shown, by the time the switch returns.
    EXPECT_TRUE(w.statePanel()->toPlainText().contains("Tehai[1]"));
}

} // namespace
} // namespace zuvex::app::test
