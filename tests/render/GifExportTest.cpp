// Animated GIF of a hand: decoded by Qt's reader (and, for the stored rectangles, by giflib's own
// reader) and compared with the pictures the renderer draws position by position.
#include "CliStatus.h"

#include "render/GifAnimation.h"
#include "render/HandPicture.h"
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
    TileSheet sheet;
    EXPECT_TRUE(sheet.load(QString::fromStdString((zuvex::test::binDir() / "zuvex.bmp").string())));
    // The positions as a trace reaches them, each painted whole by a picture of its own.
    replay::TraceDriver driver;
    EXPECT_TRUE(driver.start(hand.lines, view.threePlayer).ok());
    const auto picture = [&] {
        HandPicture p;
        p.setSheet(sheet);
        p.setLabels(LabelData::fromViews(view, hand.lines, row, c.front));
        p.setFront(c.front);
        p.start(hand.lines, view.threePlayer);
        return p.show(std::max(0, driver.nextMove())).copy();
    };
    std::vector<QImage> out{picture()};
    for (bool more = true; more;) {
        more = driver.forwardTick() == replay::TickResult::Continue;
        out.push_back(picture());
    }
    return out;
}

// A decoded frame and how long it is shown.
struct Shown {
    QImage image;
    int ms = 0;
};

// Decodes a GIF with Qt's reader: every image of the file, as a viewer shows it (an image shown for
// a moment while the next builds the position would count as a frame of its own).
std::vector<Shown> decode(const QString& path) {
    QImageReader reader(path, "gif");
    std::vector<Shown> out;
    QImage image;
    while (reader.read(&image))
        out.push_back({image.convertToFormat(QImage::Format_RGB32), reader.nextImageDelay()});
    return out;
}

// How far a decoded frame is from the picture: the largest difference of a colour channel, and
// the share of pixels that differ at all. The median cut of a picture of more than 255 colours
// moves colours a little; a wrong tile, label or position moves them far.
struct Distance {
    int largest = 0;
    double share = 0;
};

Distance distance(const QImage& frame, const QImage& picture) {
    const QImage a = frame.convertToFormat(QImage::Format_RGB32);
    const QImage b = picture.convertToFormat(QImage::Format_RGB32);
    Distance d;
    if (a.size() != b.size())
        return {255, 1};
    std::int64_t differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int m = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            d.largest = std::max(d.largest, m);
            differing += m > 0 ? 1 : 0;
        }
    d.share = static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
    return d;
}

// Within the median cut's error: no channel off by more than kMostOff (a picture of thousands of
// colours), kTableMostOff on the table, whose pixels mostly hold few colours, on no more than a
// twentieth of the table.
constexpr int kMostOff = 48;
constexpr int kTableMostOff = 12;
constexpr double kTableShareOff = 0.05;

class GifOfAHand : public testing::TestWithParam<HandCase> {};

TEST_P(GifOfAHand, OneFramePerMoveAfterTheWholeStartingTable) {
    const HandCase c = GetParam();
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("hand.gif"));
    const QString file = QString::fromStdString((zuvex::test::corpusDir() / c.file).string());
    ASSERT_EQ(cliStatus({"gif", file, QString::number(c.game), QString::number(c.hand), "-o", out,
                         "--front", QString::number(c.front), "--delay", "300"}),
              0);
    const auto expected = positions(c); // the starting table and one picture per move
    const auto frames = decode(out);
    ASSERT_EQ(frames.size(), expected.size()) << "moves + 1 frames";
    for (std::size_t k = 0; k < frames.size(); ++k) {
        const Distance d = distance(frames[k].image, expected[k]);
        EXPECT_LE(d.largest, kTableMostOff) << "position " << k;
        EXPECT_LT(d.share, kTableShareOff) << "position " << k;
        EXPECT_EQ(frames[k].ms, k + 1 < frames.size() ? 300 : 2000) << "position " << k;
    }
    // The first and the last position against what trace --png writes.
    const std::size_t last = frames.size() - 1;
    for (const std::size_t k : {std::size_t{0}, last}) {
        const QString png = dir.filePath(QStringLiteral("k%1.png").arg(k));
        ASSERT_EQ(
            cliStatus({"trace", file, QString::number(c.game), QString::number(c.hand), "--front",
                       QString::number(c.front), "--forward", QString::number(k), "--png", png}),
            0);
        const Distance d = distance(frames[k].image, QImage(png));
        EXPECT_LE(d.largest, kTableMostOff) << "position " << k;
        EXPECT_LT(d.share, kTableShareOff) << "position " << k;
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

TEST(GifAnimation, StoresOnlyTheChangedRectangleOneImageAPosition) {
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
    ASSERT_TRUE(gif.addFrame(first, 1500));
    ASSERT_TRUE(gif.addFrame(second, 100));
    ASSERT_TRUE(gif.finish(1000));

    const auto rects = storedRects(path);
    ASSERT_EQ(rects.size(), 2u); // one image for each position, however many its colours
    EXPECT_EQ(rects[0].Width, 120);
    EXPECT_EQ(rects[0].Height, 90);
    const GifImageDesc& change = rects.back();
    EXPECT_EQ(change.Left, 10);
    EXPECT_EQ(change.Top, 40);
    EXPECT_EQ(change.Width, 21);
    EXPECT_EQ(change.Height, 5);

    const auto frames = decode(QString::fromStdString(path));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].ms, 1500);
    EXPECT_EQ(frames[1].ms, 1000);
    // The first picture through the median cut: close, not exact.
    const Distance d = distance(frames[0].image, first);
    EXPECT_LE(d.largest, kMostOff);
    EXPECT_GT(d.largest, 0);
    // The second changed two colours: those pixels exact, the rest as the first frame showed it.
    QImage shown = frames[0].image;
    for (int y = 40; y < 43; ++y)
        for (int x = 10; x < 15; ++x)
            shown.setPixel(x, y, qRgb(1, 2, 3));
    shown.setPixel(30, 44, qRgb(200, 100, 50));
    EXPECT_EQ(frames[1].image, shown);
}

TEST(GifAnimation, AFewColoursStayExactAndManyStayClose) {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("wide.gif")).toStdString();
    const QImage wide = manyColours(600, 2); // 600 colours in each row
    GifAnimation gif;
    ASSERT_TRUE(gif.open(path));
    ASSERT_TRUE(gif.addFrame(wide, 100));
    ASSERT_TRUE(gif.finish(100));
    const auto frames = decode(QString::fromStdString(path));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_LE(distance(frames[0].image, wide).largest, kMostOff);

    // At most 255 colours: the palette is exactly theirs.
    QImage flat(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int c = std::min((y / 4) * 16 + x / 4, 254);
            flat.setPixel(x, y, qRgb(c, 255 - c, 7));
        }
    ASSERT_TRUE(gif.open(path));
    ASSERT_TRUE(gif.addFrame(flat, 100));
    ASSERT_TRUE(gif.finish(100));
    const auto exact = decode(QString::fromStdString(path));
    ASSERT_EQ(exact.size(), 1u);
    EXPECT_EQ(exact[0].image, flat);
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
    EXPECT_LE(distance(frames.back().image, half).largest, kMostOff);
    EXPECT_EQ(frames.back().image.size(), half.size());
}

} // namespace
} // namespace zuvex::render
