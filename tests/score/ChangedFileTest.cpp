// A score file that changes under its index: shorter than it was, or another file put at its
// name, is an error for every reader, never lines read as empty; a file that only grew (games
// appended, as a game client writes its file) keeps working.
#include "ScoreFixture.h"
#include "score/CutOut.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreError.h"
#include "score/ScoreIndex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace zuvex::score {
namespace {

using namespace zuvex::test;

std::string twoGames() {
    const auto hand = handLines("東1局 0本場(リーチ0) あなた 1000 下家 -1000 ", "30符 一飜ロン");
    auto lines = gameLines({hand, hand});
    const auto second = gameLines({hand}, true,
                                  "  持点25000 [1]あなた R1500 [2]下家 R1500 "
                                  "[3]対面 R1500 [4]上家 R1500",
                                  "東風戦 2卓 開始 01:43");
    lines.insert(lines.end(), second.begin(), second.end());
    return sjText(lines);
}

TEST(ChangedFile, ShorterThanItsIndexIsAnErrorForEveryReader) {
    TempDir dir;
    const std::string text = twoGames();
    const auto path = dir.write("score.txt", text);
    const ScoreIndex index = ScoreIndex::open(path);
    ASSERT_TRUE(index.ok());
    ASSERT_EQ(index.gameCount(), 2u);
    const GameView before = GameView::build(index, 1);
    ASSERT_TRUE(before.ok()) << before.error;
    ASSERT_FALSE(before.handLines.empty());

    // Cut inside the second game.
    const std::size_t cut = text.find(sj("東風戦 2卓"));
    std::filesystem::resize_file(path, cut + 40);

    const GameView game = GameView::build(index, 1);
    EXPECT_EQ(game.error, ScoreIndex::kFileChanged);
    const HandView hand = HandView::build(index, before.handLines[0]);
    EXPECT_EQ(hand.error, ScoreIndex::kFileChanged);
    EXPECT_TRUE(hand.lines.empty());
    // Even the first game, whose lines are still there: the file is no longer the text indexed.
    EXPECT_EQ(GameView::build(index, 0).error, ScoreIndex::kFileChanged);
    EXPECT_EQ(index.changeError(), ScoreIndex::kFileChanged);
    const auto target = dir.write("out.mjs", "keep");
    EXPECT_THROW(CutOut::writeGame(index, 1, target), ScoreError);
    EXPECT_EQ(readBytes(target), "keep");
}

TEST(ChangedFile, AnotherFileAtItsNameIsAnError) {
    TempDir dir;
    const std::string text = twoGames();
    const auto path = dir.write("score.txt", text);
    const ScoreIndex index = ScoreIndex::open(path);
    // Longer than before, but a new file: its lines are not the indexed ones.
    const auto other = dir.write("other.txt", text + text);
    std::filesystem::rename(other, path);
    EXPECT_EQ(GameView::build(index, 1).error, ScoreIndex::kFileChanged);
    EXPECT_EQ(index.changeError(), ScoreIndex::kFileChanged);
}

TEST(ChangedFile, AppendedGamesKeepTheIndexedOnesReadable) {
    TempDir dir;
    const std::string text = twoGames();
    const auto path = dir.write("score.txt", text);
    const ScoreIndex index = ScoreIndex::open(path);
    const GameView before = GameView::build(index, 1);
    {
        std::ofstream f(path, std::ios::binary | std::ios::app);
        f << text;
    }
    const GameView after = GameView::build(index, 1);
    EXPECT_TRUE(after.ok()) << after.error;
    EXPECT_EQ(after.handRows, before.handRows);
    EXPECT_TRUE(index.changeError().empty());
}

} // namespace
} // namespace zuvex::score
