// A game's lines held in memory (LineBlock) give the same game and hand views as reading the file,
// whatever part of the game the block holds; and the records the game view keeps are the hand
// views' records, but where the hand scan stops at a game header.
#include "score/LineBlock.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreLayout.h"

#include "ScoreFixture.h"
#include "support/GeneratedFile.h"
#include "support/RandomText.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <random>

using namespace zuvex::score;
using namespace zuvex::test;

namespace {

// The fields of a view a reader of its hands relies on.
void expectSameView(const GameView& a, const GameView& b, const std::string& where) {
    EXPECT_EQ(a.error, b.error) << where;
    EXPECT_EQ(a.playerCount, b.playerCount) << where;
    EXPECT_EQ(a.playerName, b.playerName) << where;
    EXPECT_EQ(a.playerRows, b.playerRows) << where;
    EXPECT_EQ(a.rankingRows, b.rankingRows) << where;
    EXPECT_EQ(a.resultLines, b.resultLines) << where;
    EXPECT_EQ(a.handRows, b.handRows) << where;
    EXPECT_EQ(a.handLines, b.handLines) << where;
    EXPECT_EQ(a.pointTable, b.pointTable) << where;
    EXPECT_EQ(a.handRecords, b.handRecords) << where;
    EXPECT_EQ(a.handRecordSizes, b.handRecordSizes) << where;
}

// Files to walk: the corpus, generated games of both header styles and both table sizes, and two
// games of which the first has no result section, so that its last hand's record runs into the
// next game's header.
class BlockFiles : public testing::Test {
protected:
    void SetUp() override {
        files = corpusFiles();
        auto o = generatorOptions(23, 12, 40);
        o.riichiLeftOutPercent = 50;
        o.otherWriterPercent = 30;
        generated = std::make_unique<GeneratedFile>(o, "lineblock");
        files.push_back(generated->path());
        const auto hand = handLines("東1局 0本場(リーチ0) 対面 2600 上家 -2600", "40符");
        auto text = gameLines({hand}, false);
        const auto second = gameLines({hand}, true, "  持点25000 [1]a R1 [2]b R2 [3]c R3 [4]d R4",
                                      "東風戦 2卓 開始 01:10");
        text.pop_back(); // the blank line after the moves: the game header comes right after them
        text.insert(text.end(), second.begin(), second.end());
        runOn = dir.write("runon.txt", sjText(text));
        files.push_back(runOn);
    }

    TempDir dir;
    std::unique_ptr<GeneratedFile> generated;
    std::filesystem::path runOn;
    std::vector<std::filesystem::path> files;
};

TEST_F(BlockFiles, ViewsThroughABlockAreTheViewsOfTheFile) {
    GameViewOptions keep;
    keep.keepHandRecords = true;
    for (const auto& path : files) {
        const auto index = ScoreIndex::open(path);
        ASSERT_TRUE(index.ok()) << path;
        TextFile file;
        file.open(index.path());
        for (std::size_t g = 0; g < index.gameCount(); ++g) {
            const auto plain = GameView::build(index, file, nullptr, g, keep);
            const std::int64_t first = index.gameLine(g);
            const std::int64_t last =
                g + 1 < index.gameCount() ? index.gameLine(g + 1) : index.lineCount();
            struct Case {
                const char* name;
                std::int64_t last;
                std::size_t maxBytes;
            };
            // The whole game, its first half (the rest is read from the file), and a game past
            // the block's size (nothing held).
            const Case cases[] = {{"whole", last, 1 << 20},
                                  {"half", first + (last - first) / 2, 1 << 20},
                                  {"too long", last, 16}};
            for (const auto& c : cases) {
                const std::string where = path.filename().string() + " game " +
                                          std::to_string(g + 1) + " block " + c.name;
                LineBlock block;
                block.read(index, file, first, c.last, c.maxBytes);
                std::string line;
                for (std::int64_t n = first; n <= c.last; ++n) {
                    ASSERT_EQ(block.holds(n), c.maxBytes > 16) << where << " line " << n;
                    if (block.holds(n)) {
                        ASSERT_TRUE(index.getPosText(file, n, line));
                        ASSERT_EQ(block.line(n), line) << where << " line " << n;
                    }
                }
                EXPECT_FALSE(block.holds(first - 1));
                EXPECT_FALSE(block.holds(c.last + 1));
                expectSameView(GameView::build(index, file, &block, g, keep), plain, where);
                for (const std::int64_t h : plain.handLines)
                    EXPECT_EQ(HandView::build(index, file, &block, h).lines,
                              HandView::build(index, h).lines)
                        << where << " hand at " << h;
            }
        }
    }
}

TEST_F(BlockFiles, KeptRecordsAreTheHandViewsButAtAGameHeader) {
    GameViewOptions keep;
    keep.keepHandRecords = true;
    for (const auto& path : files) {
        const auto index = ScoreIndex::open(path);
        std::size_t runOns = 0;
        for (std::size_t g = 0; g < index.gameCount(); ++g) {
            const auto view = GameView::build(index, g, keep);
            ASSERT_EQ(view.handRecords.size(), view.handLines.size());
            ASSERT_EQ(view.handRecordSizes.size(), view.handLines.size());
            for (std::size_t h = 0; h < view.handLines.size(); ++h) {
                const auto& kept = view.handRecords[h];
                // What a reader holding the game's lines takes each record by.
                EXPECT_EQ(view.handRecordSizes[h], kept.size());
                const auto read = HandView::build(index, view.handLines[h]).lines;
                const std::string where = path.filename().string() + " game " +
                                          std::to_string(g + 1) + " hand " + std::to_string(h + 1);
                if (kept == read)
                    continue;
                // The scan stopped at a game header that the hand view reads on past.
                ASSERT_LT(kept.size(), read.size()) << where;
                EXPECT_TRUE(std::equal(kept.begin(), kept.end(), read.begin())) << where;
                EXPECT_TRUE(layout::isGameHeader(read[kept.size()])) << where;
                EXPECT_FALSE(HandView::endsRecord(read[kept.size()])) << where;
                ++runOns;
            }
        }
        EXPECT_EQ(runOns, path == runOn ? 1u : 0u) << path;
        // Without the option no record is kept, but their sizes are.
        if (index.gameCount() > 0) {
            const auto plain = GameView::build(index, 0);
            EXPECT_TRUE(plain.handRecords.empty());
            EXPECT_EQ(plain.handRecordSizes.size(), plain.handLines.size());
        }
    }
}

} // namespace

namespace {

// Random texts over the bytes that matter (line ends, 0x1A, a lead byte), held as they lie in
// memory: the same lines as TextFile reads from a file of those bytes.
TEST(LineBlock, HeldTextHasTheLinesTheFileReads) {
    TempDir dir;
    std::mt19937 rng(2024);
    const char alphabet[] = {'a', 'b', '\r', '\n', '\r', '\n', ' ', '\x95', '\x1A'};
    for (int round = 0; round < 400; ++round) {
        const std::size_t size = rng() % (round < 300 ? 200 : 3000);
        const std::string text = zuvex::test::randomText(rng, size, {alphabet, sizeof(alphabet)});
        std::vector<std::string> want;
        TextFile file(5);
        file.open(dir.write("r.txt", text));
        for (std::string line; file.readLine(line);)
            want.push_back(line);
        LineBlock block;
        ASSERT_EQ(block.hold(7, text), want.size()) << "round " << round;
        for (std::size_t i = 0; i < want.size(); ++i)
            ASSERT_EQ(block.line(7 + static_cast<std::int64_t>(i)), want[i])
                << "round " << round << " line " << i;
        EXPECT_FALSE(block.holds(6));
        EXPECT_FALSE(block.holds(7 + static_cast<std::int64_t>(want.size())));
    }
}

} // namespace
