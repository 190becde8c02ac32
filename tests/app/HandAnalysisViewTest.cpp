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
    return w.renderer().image().convertToFormat(QImage::Format_RGB32);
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
    const auto [outside, inside] = differences(shown(w), table(w), w.renderer().labels());
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 0);

    // It follows the steps: another position paints other boxes.
    const QImage before = shown(w);
    for (int i = 0; i < 20; ++i)
        w.playback().playOneMove();
    const QImage after = shown(w);
    EXPECT_EQ(differences(after, table(w), w.renderer().labels()).first, 0);
    EXPECT_GT(differences(after, before, w.renderer().labels()).second, 0);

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

} // namespace
} // namespace zuvex::app::test
