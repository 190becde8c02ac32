// Opening files as a player does: a file that is no score file, what an open clears and chooses,
// the keys of the menus (also while the table is shown), the names the save dialogs propose and
// the recent files.
#include "WindowFixture.h"

#include "codec/SjisCodec.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QImageReader>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <random>

namespace zuvex::app::test {
namespace {

QString corpus(const char* name) {
    return QDir::cleanPath(QString::fromStdString((zuvex::test::corpusDir() / name).string()));
}

class Opening : public WindowFixture {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return dir.filePath(name);
    }
    // Starts a trace of the chosen hand and leaves the table shown.
    static void showTable(MainWindow& w) {
        QTest::mouseClick(w.playbackBar()->start, Qt::LeftButton);
        w.playback().pause();
        ASSERT_FALSE(w.tableView()->isHidden());
    }
};

TEST_F(Opening, AFileWithoutScoreTextIsNamedAndTheListsStay) {
    MainWindow& w = open();
    w.openAtStart(corpus("03-tenhou-hounan-3games.txt"));
    ASSERT_EQ(w.lists().gameListModel().rowCount(), 3);
    w.lists().selectGame(1);
    const QString caption = w.windowTitle();
    const QString status = w.statusLine()->text();

    QByteArray noise(4096, '\0');
    std::mt19937 random(11);
    for (auto& b : noise)
        b = static_cast<char>(random() & 0xff);
    noise.replace('=', 'x'); // no game header line by chance
    const QString files[] = {
        write("empty.txt", {}),
        write("noise.bin", noise),
        write("README.md", "# A project\n\nSome words about it.\n\n- a list\n"),
    };
    for (const QString& f : files) {
        dialogs.warnings.clear();
        w.commands().openFile(f);
        ASSERT_EQ(dialogs.warnings.size(), 1) << f.toStdString();
        EXPECT_TRUE(dialogs.warnings[0].contains(QDir::toNativeSeparators(f)));
        EXPECT_TRUE(dialogs.warnings[0].contains("牌譜データがありません"));
        // What was shown stays.
        EXPECT_EQ(w.lists().gameListModel().rowCount(), 3);
        EXPECT_EQ(w.lists().selectedGame(), 1);
        EXPECT_EQ(w.windowTitle(), caption);
        EXPECT_EQ(w.statusLine()->text(), status);
    }
    EXPECT_EQ(w.commands().recentFiles, QStringList{corpus("03-tenhou-hounan-3games.txt")});
}

TEST_F(Opening, AnOpenClearsTheLastFileAndChoosesTheFirstGameAndHand) {
    MainWindow& w = open();
    w.openAtStart(corpus("02-tonnan-tonpuso-2games-2000.txt"));
    w.lists().selectGame(1);
    w.lists().handList()->setCurrentRow(3);
    showTable(w);
    w.playback().toEnd();
    ASSERT_FALSE(w.resultLine()->text().isEmpty());

    // Dropped on the table: the table is left, and nothing of the last file stays.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(corpus("01-tonpu-mattari-1game.txt"))});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject&>(w).event(&drop);
    EXPECT_TRUE(w.tableView()->isHidden());
    EXPECT_EQ(w.lists().gameListModel().rowCount(), 1);
    EXPECT_EQ(w.lists().selectedGame(), 0);
    EXPECT_EQ(w.lists().selectedHand(), 0);
    EXPECT_EQ(w.statusLine()->text(), w.lists().handList()->item(0)->text());
    EXPECT_EQ(w.resultLine()->text(), "");
    EXPECT_TRUE(w.playbackBar()->start->isEnabled());
}

TEST_F(Opening, MenuKeysWorkOnTheListsAndOnTheTable) {
    MainWindow& w = openActive(false);
    const QString file = corpus("01-tonpu-mattari-1game.txt");

    // Ctrl+O asks for a file.
    dialogs.openAnswers = {file};
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs.openRequests.size(), 1u);
    ASSERT_EQ(w.lists().selectedHand(), 0);

    // Ctrl+C on the hand list copies the hand's score text, not the row.
    w.lists().handList()->setFocus();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(w.lists().handList(), Qt::Key_C, Qt::ControlModifier);
    const QString hand = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(hand.contains("東1局")) << hand.toStdString();
    EXPECT_TRUE(hand.contains("持点")) << "with the game's header lines";
    EXPECT_FALSE(hand.contains("東2局"));
    // Ctrl+Shift+C: the whole game.
    QTest::keyClick(w.lists().gameList(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("東2局"));

    // On the table: Ctrl+C still copies, and Ctrl+V asks its question and, answered, leaves the
    // table for the lists of the pasted text.
    showTable(w);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), hand);
    dialogs.questions.clear();
    QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialogs.questions, QStringList{"クリップボードから牌譜データを取り込みます"});
    EXPECT_TRUE(w.tableView()->isHidden());
    EXPECT_EQ(w.lists().gameListModel().rowCount(), 1);
    EXPECT_EQ(w.lists().selectedGame(), 0);

    // Ctrl+O on the table: the file dialog, then the lists.
    showTable(w);
    dialogs.openAnswers = {corpus("03-tenhou-hounan-3games.txt")};
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(w.tableView()->isHidden());
    EXPECT_EQ(w.lists().gameListModel().rowCount(), 3);
}

TEST_F(Opening, SaveDialogsProposeNamesOfTheGameAndHand) {
    MainWindow& w = open();
    w.openAtStart(corpus("01-tonpu-mattari-1game.txt")); // titled "… 開始 2016/01/01 00:43"
    w.lists().handList()->setCurrentRow(1);
    w.menu().saveHandAction()->trigger();
    w.menu().saveGameAction()->trigger();
    w.menu().saveJsonAction()->trigger();
    w.menu().saveGifAction()->trigger();
    ASSERT_EQ(dialogs.saveRequests.size(), 4u);
    EXPECT_EQ(dialogs.saveRequests[0].fileName, "2016-01-01 東2局 0本場.mjs");
    EXPECT_EQ(dialogs.saveRequests[1].fileName, "2016-01-01.mjs");
    EXPECT_EQ(dialogs.saveRequests[2].fileName, "2016-01-01.json");
    EXPECT_EQ(dialogs.saveRequests[3].fileName, "2016-01-01 東2局 0本場.gif");

    // A title without a date gives its words, less what no file name may hold.
    const QString undated =
        write("undated.txt", QByteArray::fromStdString(codec::toSjis(QStringLiteral(
                                 "===== 東風戦 1卓 開始 00:43 =====\r\n"
                                 "  持点25000 [1]あなた R1500 [2]下家 R1500 [3]対面 R1500 [4]上家 "
                                 "R1500\r\n  東1局 0本場(リーチ0) 対面 1000 上家 -1000 \r\n"
                                 "    流局\r\n"))));
    w.commands().openFile(undated);
    w.menu().saveHandAction()->trigger();
    ASSERT_EQ(dialogs.saveRequests.size(), 5u);
    EXPECT_EQ(dialogs.saveRequests[4].fileName, "東風戦 1卓 開始 00-43 東1局 0本場.mjs");
}

// File 06 is a hand without its header: its game row has no title (the outcome line is none),
// the players are named as the game view names them, and the names proposed come from the file.
TEST_F(Opening, AHandWithoutItsHeaderHasNoTitle) {
    MainWindow& w = open();
    w.openAtStart(corpus("06-tonpu-hand-fragment-noheader.txt"));
    const auto& games = w.lists().gameListModel();
    ASSERT_EQ(games.rowCount(), 1);
    const QString row = games.data(games.index(0, 0), Qt::DisplayRole).toString();
    EXPECT_FALSE(row.contains(QStringLiteral("30符"))) << row.toStdString();
    EXPECT_EQ(row.trimmed(), QStringLiteral("1:"));
    QStringList players;
    for (int r = 0; r < w.lists().playerList()->count(); ++r)
        players << w.lists().playerList()->item(r)->text().trimmed();
    EXPECT_EQ(players, (QStringList{"1", "2", "3", "4"}));
    w.menu().saveGameAction()->trigger();
    w.menu().saveHandAction()->trigger();
    ASSERT_EQ(dialogs.saveRequests.size(), 2u);
    EXPECT_EQ(dialogs.saveRequests[0].fileName, "06-tonpu-hand-fragment-noheader.mjs");
    EXPECT_EQ(dialogs.saveRequests[1].fileName, "06-tonpu-hand-fragment-noheader 1局目.mjs");
}

TEST_F(Opening, TheLastEightFilesAreKeptInTheSettingsFile) {
    QStringList opened;
    {
        MainWindow& w = open();
        for (int i = 0; i < 10; ++i) {
            const QString f = dir.filePath(QStringLiteral("f%1.txt").arg(i));
            QFile::copy(corpus("04-tenhou-cut-1hand-ryukyoku.txt"), f);
            w.commands().openFile(f);
            opened.prepend(f);
        }
        w.commands().openFile(opened[3]); // again: to the top, once
        opened.move(3, 0);
        const auto actions = w.menu().recentMenu()->actions();
        ASSERT_EQ(actions.size(), 8);
        EXPECT_TRUE(actions[0]->text().endsWith(QDir::toNativeSeparators(opened[0])));
        EXPECT_TRUE(actions[7]->text().endsWith(QDir::toNativeSeparators(opened[7])));
        closeWindow();
    }
    const IniFile ini = readIni();
    EXPECT_EQ(ini.readString("Recent", "File1", ""), codec::toSjis(opened[0]));
    EXPECT_EQ(ini.readString("Recent", "File8", ""), codec::toSjis(opened[7]));

    // The next start lists them, and a choice opens its file.
    MainWindow& again = open();
    const auto actions = again.menu().recentMenu()->actions();
    ASSERT_EQ(actions.size(), 8);
    actions[2]->trigger();
    EXPECT_EQ(again.listCaption(), again.mainCaption() + " - " + QFileInfo(opened[2]).fileName());
    EXPECT_EQ(again.commands().recentFiles.front(), opened[2]);
}

// GIFで書き出す asks the size and the time per move and writes what was chosen: the starting table
// and one frame per move of that delay, the last held.
TEST_F(Opening, TheGifIsWrittenAtTheChosenSizeAndDelay) {
    MainWindow& w = open();
    w.openAtStart(corpus("04-tenhou-cut-1hand-ryukyoku.txt"));
    showTable(w); // written from the table too, and the trace counts the moves
    dialogs.gifAnswer = UserDialogs::GifChoice{2, 250};
    const QString out = dir.filePath("hand.gif");
    dialogs.saveAnswers = {out};
    w.menu().saveGifAction()->trigger();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    QImageReader reader(out, "gif");
    QImage frame;
    std::vector<int> delays;
    while (reader.read(&frame)) {
        EXPECT_EQ(frame.size(), QSize(2 * 623, 2 * 489));
        delays.push_back(reader.nextImageDelay());
    }
    ASSERT_GE(delays.size(), 3u);
    for (std::size_t k = 0; k + 1 < delays.size(); ++k)
        EXPECT_EQ(delays[k], 250) << "frame " << k;
    EXPECT_EQ(delays.back(), 2000);
    EXPECT_EQ(static_cast<int>(delays.size()), w.playback().moveCount() + 1);

    // The next time the last choice is proposed; a cancel writes nothing.
    dialogs.gifAnswer.reset();
    dialogs.saveAnswers = {dir.filePath("none.gif")};
    w.menu().saveGifAction()->trigger();
    EXPECT_EQ(dialogs.gifAsked.scale, 2);
    EXPECT_EQ(dialogs.gifAsked.delayMs, 250);
    EXPECT_FALSE(QFile::exists(dir.filePath("none.gif")));
}

} // namespace
} // namespace zuvex::app::test
