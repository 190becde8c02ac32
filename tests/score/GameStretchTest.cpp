// The games handed on in stretches while the file is indexed: every game in exactly one stretch,
// with the rows, lines and text of the index open() builds and of the file, whatever the sizes of
// the stretches and of the reads; and a stretch's index reads no line it does not hold.
#include "score/GameStretch.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/LineBlock.h"
#include "score/ScoreError.h"

#include "ScoreFixture.h"
#include "support/GeneratedFile.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace zuvex::score;
using namespace zuvex::test;

namespace {

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

class StretchFiles : public testing::Test {
protected:
    void SetUp() override {
        files = corpusFiles();
        auto o = generatorOptions(31, 9, 40);
        o.otherWriterPercent = 30;
        const std::string generated = zuvex::gen::generateScoreText(o);
        files.push_back(dir.write("generated.txt", generated));
        // The same games with LF and with CR line ends, and without the last line end.
        files.push_back(dir.write("lf.txt", replaceAll(generated, "\r\n", "\n")));
        files.push_back(dir.write("cr.txt", replaceAll(generated, "\r\n", "\r")));
        files.push_back(
            dir.write("cut.txt", generated.substr(0, generated.size() - 2) + "\x1A" + "junk"));
        // A hand before the first game header (a game of its own, listed first), and a game whose
        // last hand runs on into the next game's header and player line.
        const auto hand = handLines("東1局 0本場(リーチ0) 対面 2600 上家 -2600", "40符");
        std::vector<std::string> runOn = gameLines({hand}, false);
        runOn.pop_back(); // the blank line after the moves
        std::vector<std::string> loose(hand.begin(), hand.end());
        std::vector<std::string> next = gameLines(
            {hand}, true, "  持点25000 [1]a R1 [2]b R2 [3]c R3 [4]d R4", "東風戦 2卓 開始 01:10");
        for (const std::vector<std::string>* part : {&runOn, &next, &runOn, &next})
            loose.insert(loose.end(), part->begin(), part->end());
        files.push_back(dir.write("loose-runon.txt", sjText(loose)));
        // A game header as the very last line, and no text at all.
        files.push_back(dir.write("header-last.txt", sjText(gameLines({hand})) + "===== x ====="));
        files.push_back(dir.write("empty.txt", ""));
    }

    TempDir dir;
    std::vector<std::filesystem::path> files;
};

TEST_F(StretchFiles, StretchesCoverTheIndexAndTheText) {
    struct Options {
        std::size_t games, readSize, maxBytes;
    };
    // One game a stretch up to the usual size; reads whose edges fall inside headers; stretches
    // too long to hold.
    const Options table[] = {
        {1, 64, 1 << 20},       {2, 100, 1 << 20}, {3, 4096, 1 << 20},
        {64, 1 << 20, 1 << 20}, {1, 64, 700},      {2, 333, 1500},
    };
    std::size_t unheldRead = 0, notHeld = 0;
    for (const auto& path : files) {
        const auto want = ScoreIndex::open(path);
        ASSERT_TRUE(want.ok()) << path;
        TextFile file;
        file.open(path);
        for (const auto& t : table) {
            const std::string where =
                path.filename().string() + " games " + std::to_string(t.games) + " read " +
                std::to_string(t.readSize) + " max " + std::to_string(t.maxBytes);
            StretchOptions options;
            options.games = t.games;
            options.readSize = t.readSize;
            options.maxBytes = t.maxBytes;
            std::vector<GameStretch> stretches;
            const auto got = indexInStretches(path, options, [&](GameStretch& s) {
                stretches.push_back(std::move(s));
                return std::string();
            });
            ASSERT_TRUE(got.ok()) << where;
            EXPECT_EQ(got.gameRows(), want.gameRows()) << where;
            EXPECT_EQ(got.lineCount(), want.lineCount()) << where;
            for (std::size_t g = 0; g < want.gameCount(); ++g) {
                EXPECT_EQ(got.gameLine(g), want.gameLine(g)) << where;
                EXPECT_EQ(got.headed(g), want.headed(g)) << where;
            }

            std::size_t row = 0;
            for (std::size_t i = 0; i < stretches.size(); ++i) {
                auto& s = stretches[i];
                const bool last = i + 1 == stretches.size();
                const std::string at = where + " stretch " + std::to_string(i);
                ASSERT_EQ(s.firstRow, row) << at;
                const std::size_t count = s.games.gameCount();
                ASSERT_TRUE(last ? count >= 1 && count <= t.games : count == t.games) << at;
                row += count;
                EXPECT_EQ(s.firstLine, i == 0 ? 1 : want.gameLine(s.firstRow)) << at;
                EXPECT_EQ(s.lastLine, last ? want.lineCount() : want.gameLine(row)) << at;
                EXPECT_EQ(s.games.lineCount(),
                          last ? want.lineCount() : ScoreIndex::kUnknownLineCount)
                    << at;
                for (std::size_t k = 0; k < count; ++k) {
                    EXPECT_EQ(s.games.gameRows()[k], want.gameRows()[s.firstRow + k]) << at;
                    EXPECT_EQ(s.games.gameLine(k), want.gameLine(s.firstRow + k)) << at;
                    EXPECT_EQ(s.games.headed(k), want.headed(s.firstRow + k)) << at;
                }
                if (!s.held) {
                    ++notHeld;
                    EXPECT_LT(t.maxBytes, 1u << 20) << at;
                    EXPECT_TRUE(s.text.empty()) << at;
                    continue;
                }
                // Its text is the file's lines, as the file reads them.
                LineBlock block;
                ASSERT_EQ(block.hold(s.firstLine, s.text),
                          static_cast<std::size_t>(s.lastLine - s.firstLine + 1))
                    << at;
                std::string line;
                for (std::int64_t n = s.firstLine; n <= s.lastLine; ++n) {
                    ASSERT_TRUE(want.getPosText(file, n, line)) << at;
                    ASSERT_EQ(block.line(n), line) << at << " line " << n;
                }
                // Its games read through it are the games of the file, where they need no line
                // it does not hold.
                GameViewOptions keep;
                keep.keepHandRecords = true;
                for (std::size_t k = 0; k < count; ++k) {
                    const auto view = GameView::build(s.games, file, &block, k, keep);
                    if (s.games.askedUnheld()) {
                        ++unheldRead;
                        s.games.forgetAskedUnheld();
                        continue;
                    }
                    const auto whole = GameView::build(want, file, s.firstRow + k, keep);
                    EXPECT_EQ(view.error, whole.error) << at;
                    EXPECT_EQ(view.handLines, whole.handLines) << at;
                    EXPECT_EQ(view.handRecords, whole.handRecords) << at;
                    EXPECT_EQ(view.pointTable, whole.pointTable) << at;
                    EXPECT_EQ(view.resultLines, whole.resultLines) << at;
                    EXPECT_EQ(view.playerName, whole.playerName) << at;
                    // A hand's record read on past the game's end (the run-on game) may ask for
                    // lines past the stretch.
                    for (const std::int64_t h : whole.handLines) {
                        const auto record = HandView::build(s.games, file, &block, h);
                        if (s.games.askedUnheld()) {
                            ++unheldRead;
                            s.games.forgetAskedUnheld();
                            continue;
                        }
                        EXPECT_EQ(record.lines, HandView::build(want, h).lines) << at;
                    }
                }
            }
            EXPECT_EQ(row, want.gameCount()) << where;
        }
    }
    // The run-on game at a stretch's end reads past it, and the small sizes leave some
    // stretches unheld: both cases were met.
    EXPECT_GT(unheldRead, 0u);
    EXPECT_GT(notHeld, 0u);
}

TEST(GameStretch, ItsIndexReadsNoLineItDoesNotHold) {
    TempDir dir;
    const auto hand = handLines("東1局 0本場(リーチ0) 対面 2600 上家 -2600", "40符");
    const auto game = sjText(gameLines({hand}));
    const auto path = dir.write("two.txt", game + game);
    StretchOptions one;
    one.games = 1;
    std::vector<GameStretch> stretches;
    const auto index = indexInStretches(path, one, [&](GameStretch& s) {
        stretches.push_back(std::move(s));
        return std::string();
    });
    ASSERT_EQ(stretches.size(), 2u);
    TextFile file;
    file.open(path);
    std::string line;
    for (auto& s : stretches) {
        EXPECT_FALSE(s.games.askedUnheld());
        EXPECT_THROW(s.games.getPosText(file, s.firstLine, line), ScoreError);
        EXPECT_TRUE(s.games.askedUnheld());
        s.games.forgetAskedUnheld();
    }
    // Past the end of the text the last one knows there is no line; the first one cannot know.
    EXPECT_FALSE(stretches[1].games.getPosText(file, index.lineCount() + 1, line));
    EXPECT_FALSE(stretches[1].games.askedUnheld());
    EXPECT_THROW(stretches[0].games.getPosText(file, index.lineCount() + 1, line), ScoreError);
}

} // namespace

namespace {

// The file changes while the pass reads it (between two of its reads, from the stretch handed
// on): games appended are read on and handed on as well, and the index stays the file's; a file
// cut short is told by the finished index as changed, which the export reports.
TEST(GameStretch, AFileChangedWhileReadIsReadOnOrTold) {
    TempDir dir;
    const auto hand = handLines("東1局 0本場(リーチ0) 対面 2600 上家 -2600", "40符");
    const auto game = sjText(gameLines({hand}));
    const struct {
        const char* name;
        bool grow;
    } cases[] = {{"grown", true}, {"cut short", false}};
    for (const auto& c : cases) {
        const auto path = dir.write("changing.txt", game + game + game);
        StretchOptions small;
        small.games = 1;
        small.readSize = 64;
        std::size_t games = 0;
        bool changed = false;
        const auto index = indexInStretches(path, small, [&](GameStretch& s) {
            games += s.games.gameCount();
            if (!changed) {
                changed = true;
                if (c.grow)
                    std::ofstream(path, std::ios::binary | std::ios::app) << game;
                else
                    std::filesystem::resize_file(path, game.size() + 10);
            }
            return std::string();
        });
        ASSERT_TRUE(index.ok()) << c.name;
        EXPECT_EQ(games, index.gameCount()) << c.name;
        if (c.grow) {
            EXPECT_EQ(index.gameCount(), 4u);
            EXPECT_EQ(index.changeError(), "");
            EXPECT_EQ(index.gameRows(), ScoreIndex::open(path).gameRows());
        } else {
            EXPECT_EQ(index.changeError(), ScoreIndex::kFileChanged);
        }
    }
}

} // namespace
