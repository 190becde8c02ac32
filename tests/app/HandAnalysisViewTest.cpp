// The hand analysis on the table of the window: off, the table shows the renderer's picture pixel
// for pixel; the key A (or the options box) paints the analysis inside the boxes beside the
// labels only, follows the steps, and is kept in the settings file.
#include "WindowFixture.h"

#include "codec/SjisCodec.h"
#include "render/AnalysisOverlay.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTest>

namespace zuvex::app::test {
namespace {

using HandAnalysisView = WindowFixture;

QImage shown(MainWindow& w) {
    return w.tableView()->tableImage()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage table(MainWindow& w) {
    return w.tableImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels where a and b differ, outside the analysis boxes and inside them.
std::pair<int, int> differences(const QImage& a, const QImage& b, const render::LabelData& labels) {
    std::pair<int, int> n{0, 0};
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            bool inBox = false;
            for (int s = 1; s <= 4; ++s)
                inBox = inBox || render::AnalysisOverlay::boxOf(labels, s, 999).contains(x, y);
            ++(inBox ? n.second : n.first);
        }
    return n;
}

TEST_F(HandAnalysisView, KeyAShowsItBesideTheLabelsAndTheSettingsKeepIt) {
    MainWindow& w = openActive(false);
    const QString file = QDir::cleanPath(
        QString::fromStdString((zuvex::test::corpusDir() / "01-tonpu-mattari-1game.txt").string()));
    w.openAtStart(file);
    w.lists().selectGame(0);
    QTest::keyClick(&w, Qt::Key_A); // on the lists the key does nothing
    EXPECT_FALSE(w.options().handAnalysis());

    w.menu().traceAction()->trigger(); // トレース開始
    ASSERT_FALSE(w.tableView()->isHidden());
    w.playback().timer().stop();
    for (int i = 0; i < 60; ++i)
        w.playback().playOneMove();
    EXPECT_EQ(shown(w), table(w)) << "off: the table as the renderer drew it";

    QTest::keyClick(&w, Qt::Key_A);
    ASSERT_TRUE(w.options().handAnalysis());
    const auto [outside, inside] = differences(shown(w), table(w), w.tableSettings().labels);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 0);

    // It follows the steps: another position paints other boxes.
    const QImage before = shown(w);
    for (int i = 0; i < 20; ++i)
        w.playback().playOneMove();
    const QImage after = shown(w);
    EXPECT_EQ(differences(after, table(w), w.tableSettings().labels).first, 0);
    EXPECT_GT(differences(after, before, w.tableSettings().labels).second, 0);

    QTest::keyClick(&w, Qt::Key_A);
    EXPECT_FALSE(w.options().handAnalysis());
    EXPECT_EQ(shown(w), table(w));
    QTest::keyClick(&w, Qt::Key_A);
    closeWindow();
    EXPECT_EQ(readIni().readString("Options", codec::toSjis(QStringLiteral("手牌分析")), ""), "1");

    // Read back at the next start.
    MainWindow& again = open();
    EXPECT_TRUE(again.options().handAnalysisBox()->isChecked());
}

// 伏牌ﾓｰﾄﾞ: a hidden hand's analysis box stays empty; turning its box off shows the hand at once
// (the very picture a seek to the same move draws) and its analysis with it.
TEST_F(HandAnalysisView, UnhidingShowsTheHandAtOnceAndAHiddenHandsAnalysisStaysHidden) {
    MainWindow& w = openActive(false);
    w.openAtStart(QDir::cleanPath(QString::fromStdString(
        (zuvex::test::corpusDir() / "01-tonpu-mattari-1game.txt").string())));
    w.lists().selectGame(0);
    w.lists().hiddenHandsBox()->click(); // 伏牌ﾓｰﾄﾞ
    w.menu().traceAction()->trigger();
    ASSERT_FALSE(w.tableView()->isHidden());
    w.playback().pause();
    w.playback().seekTo(30);
    QTest::keyClick(&w, Qt::Key_A);
    ASSERT_TRUE(w.options().handAnalysis());
    ASSERT_TRUE(w.tableView()->hideBox()[1]->isChecked());
    const auto& labels = w.tableSettings().labels;
    const QRect rightBox = render::AnalysisOverlay::boxOf(labels, 2, 999);
    ASSERT_FALSE(rightBox.isEmpty());
    const QImage hidden = table(w);
    EXPECT_EQ(shown(w).copy(rightBox), hidden.copy(rightBox)) << "no analysis of a hidden hand";

    w.tableView()->hideBox()[1]->setChecked(false);
    const QImage unhidden = table(w);
    EXPECT_NE(unhidden, hidden) << "the hand shows at once";
    EXPECT_EQ(w.playback().movesPlayed(), 30);
    EXPECT_NE(shown(w).copy(rightBox), unhidden.copy(rightBox)) << "and its analysis";
    w.playback().seekTo(31);
    w.playback().seekTo(30);
    EXPECT_EQ(table(w), unhidden) << "the picture a seek to the same move draws";
}

} // namespace
} // namespace zuvex::app::test
