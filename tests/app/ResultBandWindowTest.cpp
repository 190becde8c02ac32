// The picture in the window at the end of every hand: the table view shows the whole picture (the
// table and the result band below it) with nothing over it but the four hide boxes at their places
// on the table, at 1x in the window's own size (every real file) and fitted in the 640 x 480 mode
// beside the small bar's row (a file of the other writer). What the picture holds is checked cell
// by cell in the render tests; here, that the window shows all of it.
#include "WindowFixture.h"

#include "support/TestPaths.h"
#include "table/DrawList.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace zuvex::app::test {
namespace {

using ResultBandWindow = WindowFixture;

QImage rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// The table view as it is on the screen (every child painted in), cropped to the picture's place,
// with the hide boxes painted black; and the picture as the table image paints it alone, with
// the same boxes black.
std::pair<QImage, QImage> viewAndPicture(TableView& view) {
    TableImage& image = *view.tableImage();
    const QRect place(image.mapTo(&view, QPoint(0, 0)), image.size());
    QImage onScreen = rgb(view.grab(place).toImage());
    QImage alone = rgb(image.grab().toImage());
    for (QImage* img : {&onScreen, &alone}) {
        QPainter p(img);
        for (const QCheckBox* box : view.hideBox())
            p.fillRect(QRect(box->mapTo(&view, QPoint(0, 0)) - place.topLeft(), box->size()),
                       Qt::black);
    }
    return {onScreen, alone};
}

// Where a hide box lies on the table image (both are children of the view).
QPoint boxAt(TableView& view, const QCheckBox& box) {
    return box.mapTo(&view, QPoint(0, 0)) - view.tableImage()->mapTo(&view, QPoint(0, 0));
}

// Traces every hand of every game of file to its end and checks each end as check says.
template <typename Check> int everyHandEnd(MainWindow& w, const std::string& file, Check check) {
    w.commands().openFile(QString::fromStdString((zuvex::test::corpusDir() / file).string()));
    int ends = 0;
    for (int game = 0; w.lists().selectGame(game); ++game) {
        w.playback().startOrResume();
        for (int hand = 0; hand < w.lists().handList()->count(); ++hand) {
            if (hand > 0)
                w.playback().nextHand();
            w.playback().pause();
            w.playback().toEnd();
            QApplication::processEvents();
            check(file, game, hand);
            ++ends;
        }
        w.playback().backToLists();
    }
    return ends;
}

TEST_F(ResultBandWindow, TheWholePictureShowsAtOneTimesAtTheEndOfEveryHand) {
    MainWindow& w = openActive(true);
    TableView& view = *w.tableView();
    int ends = 0;
    for (const auto& path : zuvex::test::corpusFiles())
        ends += everyHandEnd(
            w, path.filename().string(), [&](const std::string& f, int game, int hand) {
                ASSERT_FALSE(view.isHidden());
                EXPECT_DOUBLE_EQ(view.tableImage()->scale(), 1.0) << "the window's own size";
                const auto [onScreen, alone] = viewAndPicture(view);
                QImage picture = rgb(w.tableImage());
                {
                    QPainter p(&picture);
                    for (const QCheckBox* box : view.hideBox())
                        p.fillRect(QRect(boxAt(view, *box), box->size()), Qt::black);
                }
                EXPECT_EQ(onScreen, alone) << f << " game " << game << " hand " << hand;
                EXPECT_EQ(alone, picture) << f << " game " << game << " hand " << hand;
                for (const QCheckBox* box : view.hideBox())
                    EXPECT_LT(boxAt(view, *box).y() + box->height(), table::kTableH)
                        << "no hide box over the band";
            });
    EXPECT_GE(ends, 50);
}

TEST_F(ResultBandWindow, TheWholePictureShowsFittedInThe640x480Mode) {
    MainWindow& w = openActive(true);
    w.set640x480(true);
    TableView& view = *w.tableView();
    const int ends = everyHandEnd(
        w, "03-tenhou-hounan-3games.txt", [&](const std::string& f, int game, int hand) {
            ASSERT_FALSE(view.isHidden());
            const TableImage& image = *view.tableImage();
            EXPECT_LT(image.scale(), 1.0);
            // The whole picture inside the window, nothing to scroll, the small bar beside it.
            const QRect picture(image.toWidget(QPoint(0, 0)) + image.mapTo(&w, QPoint(0, 0)),
                                image.toWidget(QPoint(table::kTableW, table::kPictureH)) -
                                    image.toWidget(QPoint(0, 0)));
            EXPECT_TRUE(w.centralWidget()->geometry().contains(picture))
                << picture.x() << "," << picture.y() << " " << picture.width() << "x"
                << picture.height();
            EXPECT_EQ(view.scrollArea()->verticalScrollBar()->maximum(), 0);
            EXPECT_EQ(view.scrollArea()->horizontalScrollBar()->maximum(), 0);
            const QRect bar(view.smallBar()->mapTo(&w, QPoint(0, 0)), view.smallBar()->size());
            EXPECT_FALSE(bar.intersects(picture)) << "the small bar covers the picture";
            EXPECT_TRUE(w.centralWidget()->geometry().contains(bar)) << "the small bar is cut";
            const auto [onScreen, alone] = viewAndPicture(view);
            // Scaled smooth, the same picture may sample a few pixels differently inside its parent
            // than alone; the small bar over it would change several percent.
            ASSERT_EQ(onScreen.size(), alone.size());
            int differ = 0;
            for (int y = 0; y < alone.height(); ++y)
                for (int x = 0; x < alone.width(); ++x)
                    differ += onScreen.pixel(x, y) != alone.pixel(x, y) ? 1 : 0;
            EXPECT_LT(differ, alone.width() * alone.height() / 200)
                << f << " game " << game << " hand " << hand;
        });
    EXPECT_GE(ends, 15);
}

} // namespace
} // namespace zuvex::app::test
