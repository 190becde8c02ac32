// Animated GIF of a hand: decoded by Qt's reader (and, for the stored rectangles, by giflib's own
// reader) and compared with the pictures the renderer draws position by position.
#include "CliStatus.h"

#include "render/GifAnimation.h"
#include "render/TableRenderer.h"
#include "replay/ReplayEngine.h"
#include "replay/TraceDriver.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"
#include "support/FileSizeLimit.h"
#include "support/TestPaths.h"

#include <gif_lib.h>

#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zuvex::render {
namespace {

struct HandCase {
    const char* file;
    int game; // 1-based, as the command line counts
    int hand;
    int front;
};

// Every picture of a trace of the hand: the starting table, then one per forward tick until the
// driver stops, drawn in this process with the default tile set.
std::vector<QImage> positions(const HandCase& c) {
    const auto index = score::ScoreIndex::open(zuvex::test::corpusDir() / c.file);
    const auto view = score::GameView::build(index, static_cast<std::size_t>(c.game - 1));
    const auto row = static_cast<std::size_t>(c.hand - 1);
    const auto hand = score::HandView::build(index, view.handLines[row]);
    TableRenderer r;
    EXPECT_TRUE(
        r.loadSheet(QString::fromStdString((zuvex::test::binDir() / "zuvex.bmp").string())));
    r.setLabels(LabelData::fromViews(view, hand.lines, row, c.front));
    replay::ReplayEngine engine(r);
    replay::TraceDriver driver(engine);
    EXPECT_TRUE(driver.start(hand.lines, c.front, view.sanninFlag).ok());
    std::vector<QImage> out{r.image()};
    for (bool more = true; more;) {
        more = driver.forwardTick() == replay::TickResult::Continue;
        out.push_back(r.image());
    }
    return out;
}

// A decoded position and how long it is shown.
struct Shown {
    QImage image;
    int ms = 0;
};

// Decodes a GIF with Qt's reader. Images shown for 20 ms or less are the partial bands of a
// position, so they are added to the position that follows them.
std::vector<Shown> decode(const QString& path) {
    QImageReader reader(path, "gif");
    std::vector<Shown> out;
    int carried = 0;
    QImage image;
    while (reader.read(&image)) {
        const int delay = reader.nextImageDelay();
        carried += delay;
        if (delay <= 20 && reader.canRead())
            continue;
        out.push_back({image.convertToFormat(QImage::Format_RGB32), carried});
        carried = 0;
    }
    return out;
}

class GifOfAHand : public testing::TestWithParam<HandCase> {};

TEST_P(GifOfAHand, EveryFrameIsTheTableAfterItsMove) {
    const HandCase c = GetParam();
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("hand.gif"));
    const QString file = QString::fromStdString((zuvex::test::corpusDir() / c.file).string());
    ASSERT_EQ(cliStatus({"gif", file, QString::number(c.game), QString::number(c.hand), "-o", out,
                         "--front", QString::number(c.front), "--delay", "500"}),
              0);
    const auto expected = positions(c);
    const auto frames = decode(out);
    ASSERT_EQ(frames.size(), expected.size());
    for (std::size_t k = 0; k < frames.size(); ++k) {
        ASSERT_EQ(frames[k].image, expected[k].convertToFormat(QImage::Format_RGB32))
            << "position " << k;
        EXPECT_EQ(frames[k].ms, k + 1 < frames.size() ? 500 : 2000) << "position " << k;
    }

    // The first and the last position against what trace --png writes.
    const std::size_t last = frames.size() - 1;
    for (const std::size_t k : {std::size_t{0}, last}) {
        const QString png = dir.filePath(QStringLiteral("k%1.png").arg(k));
        ASSERT_EQ(
            cliStatus({"trace", file, QString::number(c.game), QString::number(c.hand), "--front",
                       QString::number(c.front), "--forward", QString::number(k), "--png", png}),
            0);
        EXPECT_EQ(frames[k].image, QImage(png).convertToFormat(QImage::Format_RGB32))
            << "position " << k;
    }
}

// A drawn hand, a ron after a chi and a kan with another front seat, a tsumo.
INSTANTIATE_TEST_SUITE_P(Corpus, GifOfAHand,
                         testing::Values(HandCase{"03-tenhou-hounan-3games.txt", 1, 1, 0},
                                         HandCase{"03-tenhou-hounan-3games.txt", 1, 2, 2},
                                         HandCase{"02-tonnan-tonpuso-2games-2000.txt", 1, 2, 1},
                                         HandCase{"01-tonpu-mattari-1game.txt", 1, 1, 3}),
                         [](const testing::TestParamInfo<HandCase>& param) {
                             const HandCase& c = param.param;
                             return std::string(c.file).substr(0, 2) + "_game" +
                                    std::to_string(c.game) + "_hand" + std::to_string(c.hand) +
                                    "_front" + std::to_string(c.front);
                         });

// The rectangles giflib's reader finds in a file of two pictures that differ in a few pixels.
std::vector<GifImageDesc> storedRects(const std::string& path) {
    int code = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
    std::vector<GifImageDesc> out;
    if (!gif || DGifSlurp(gif) == GIF_ERROR)
        return out;
    for (int i = 0; i < gif->ImageCount; ++i)
        out.push_back(gif->SavedImages[i].ImageDesc);
    DGifCloseFile(gif, &code);
    return out;
}

// A picture of many colours: every pixel its own shade.
QImage manyColours(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, (x * 7 + y * 13) % 256));
    return image;
}

TEST(GifAnimation, StoresOnlyTheChangedRectangleAndKeepsManyColoursExact) {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("a.gif")).toStdString();
    const QImage first = manyColours(120, 90); // 10,800 colours, 120 a row
    QImage second = first;
    for (int y = 40; y < 43; ++y)
        for (int x = 10; x < 15; ++x)
            second.setPixel(x, y, qRgb(1, 2, 3));
    second.setPixel(30, 44, qRgb(200, 100, 50));

    GifAnimation gif;
    ASSERT_TRUE(gif.open(path));
    // Long enough for the first picture's bands to be shown 20 ms each before its last.
    ASSERT_TRUE(gif.addFrame(first, 1500));
    ASSERT_TRUE(gif.addFrame(second, 100));
    ASSERT_TRUE(gif.finish(1000));

    const auto rects = storedRects(path);
    ASSERT_GE(rects.size(), 3u); // the first picture needs several bands of at most 255 colours
    const GifImageDesc& change = rects.back();
    EXPECT_EQ(change.Left, 10);
    EXPECT_EQ(change.Top, 40);
    EXPECT_EQ(change.Width, 21);
    EXPECT_EQ(change.Height, 5);

    const auto frames = decode(QString::fromStdString(path));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].image, first);
    EXPECT_EQ(frames[1].image, second);
    EXPECT_EQ(frames[0].ms, 1500);
    EXPECT_EQ(frames[1].ms, 1000);
}

TEST(GifAnimation, KeepsARowOfMoreThan255ColoursExact) {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("wide.gif")).toStdString();
    const QImage wide = manyColours(600, 2); // 600 colours in each row
    GifAnimation gif;
    ASSERT_TRUE(gif.open(path));
    ASSERT_TRUE(gif.addFrame(wide, 100));
    ASSERT_TRUE(gif.finish(100));
    const auto frames = decode(QString::fromStdString(path));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].image, wide);
}

TEST(GifAnimation, AFailedWriteLeavesNoFile) {
    QTemporaryDir dir;
    const std::filesystem::path path = dir.filePath(QStringLiteral("big.gif")).toStdString();
    GifAnimation gif;
    std::string error;
    bool finished = false;
    {
        const zuvex::test::FileSizeLimit limit(4096); // writes beyond 4 KB fail
        bool ok = gif.open(path, &error);
        for (int i = 0; ok && i < 8; ++i)
            ok = gif.addFrame(manyColours(200, 200 - i), 100) || true;
        finished = ok && gif.finish(100, &error);
    }
    EXPECT_FALSE(finished);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path().toStdString())) << "nothing left behind";

    // A folder that does not exist: refused at once.
    EXPECT_FALSE(gif.open(dir.filePath(QStringLiteral("none/x.gif")).toStdString(), &error));
}

TEST(GifCommand, AnUntraceableHandOrBadArgumentsWriteNothing) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("x.gif"));
    const QString file =
        QString::fromStdString((zuvex::test::corpusDir() / "03-tenhou-hounan-3games.txt").string());
    EXPECT_EQ(cliStatus({"gif", file, "1", "99", "-o", out}), 1); // no such hand
    EXPECT_EQ(cliStatus({"gif", file, "9", "1", "-o", out}), 1);  // no such game
    EXPECT_EQ(cliStatus({"gif", file, "1", "1"}), 2);             // no -o
    EXPECT_EQ(cliStatus({"gif", file, "1", "1", "-o", out, "--scale", "0"}), 2);
    EXPECT_EQ(cliStatus({"gif", file, "1", "1", "-o", out, "--front", "4"}), 2);
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(cliStatus({"gif", file, "1", "1", "-o", dir.filePath("none/x.gif")}), 1);

    // A hand record of fewer than three lines cannot be traced.
    const QString cut = dir.filePath(QStringLiteral("short.txt"));
    QFile f(cut);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("===== T =====\r\n  [1]a R1 [2]b R2 [3]c R3 [4]d R4\r\n"
            "  \x93\x8C"
            "1\x8B\xC7 0\x96\x7B\x8F\xEA(\x83\x8A\x81[\x83\x60"
            "0)  a 0\r\n");
    f.close();
    EXPECT_EQ(cliStatus({"gif", cut, "1", "1", "-o", out}), 1);
    EXPECT_FALSE(QFile::exists(out));
}

TEST(GifCommand, ScaleResizesEveryFrame) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("half.gif"));
    const QString file = QString::fromStdString(
        (zuvex::test::corpusDir() / "04-tenhou-cut-1hand-ryukyoku.txt").string());
    ASSERT_EQ(cliStatus({"gif", file, "1", "1", "-o", out, "--scale", "0.5", "--front", "0"}), 0);
    const auto frames = decode(out);
    const auto expected = positions({"04-tenhou-cut-1hand-ryukyoku.txt", 1, 1, 0});
    ASSERT_EQ(frames.size(), expected.size());
    const QImage half = expected.back().scaled(expected.back().size() * 0.5);
    EXPECT_EQ(frames.back().image, half.convertToFormat(QImage::Format_RGB32));
}

} // namespace
} // namespace zuvex::render
