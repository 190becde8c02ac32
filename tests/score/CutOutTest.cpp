/*
 * Cuts one hand or one whole game out of small made-up score files, opens the result as a score
 * file of its own, and compares what it lists and shows with the source. ScoreIndex finds the
 * games, GameView gives the line each hand starts on, and HandView turns such a line into the
 * record a hand cut-out is written from. The failure cases expect ScoreError, and unchanged bytes
 * in a score file or earlier cut-out named as the target.
 */
#include "score/CutOut.h"
#include "score/GameView.h"
#include "score/ScoreError.h"

#include "ScoreFixture.h"

#include <gtest/gtest.h>

using namespace zuvex::score;
using namespace zuvex::test;

namespace {

// The two hands differ in round, names and result, so a cut-out holding the wrong one gives a
// different row.
const std::vector<std::string> kHand1 =
    handLines("東1局 0本場(リーチ0) 対面 2600 上家 -2600 ", "40符");
const std::vector<std::string> kHand2 =
    handLines("東2局 0本場(リーチ0) 下家 1000 あなた -1000 ", "流局");

TEST(CutOut, HandCutOutReopensAsOneHand) {
    TempDir dir;
    const auto game = gameLines({kHand1, kHand2});
    const auto index = ScoreIndex::open(dir.write("s.txt", sjText(game)));
    const auto view = GameView::build(index, 0);
    const auto hand = HandView::build(index, view.handLines[1]);

    const auto lines = CutOut::handLines(index, 0, hand);
    // The 2 counts the game header and the player line, copied ahead of the hand's own record.
    ASSERT_EQ(lines.size(), 2 + hand.lines.size());
    EXPECT_EQ(lines[0], sj(game[0]));
    EXPECT_EQ(lines[1], sj(game[1]));

    const auto out = dir.path() / "hand.mjs";
    CutOut::writeHand(index, 0, hand, out);
    EXPECT_EQ(readBytes(out), CutOut::toText(lines));

    const auto cut = ScoreIndex::open(out);
    EXPECT_EQ(cut.gameRows(), index.gameRows());
    const auto cutView = GameView::build(cut, 0);
    ASSERT_EQ(cutView.handRows.size(), 1u);
    EXPECT_EQ(cutView.handRows[0], view.handRows[1]);
    EXPECT_EQ(cutView.resultState, -1);
    // Without a result section the four ranking rows are one blank each, not empty strings.
    EXPECT_EQ(cutView.rankingRows, (std::vector<std::string>{" ", " ", " ", " "}));
    EXPECT_EQ(HandView::build(cut, cutView.handLines[0]).lines, hand.lines);
}

TEST(CutOut, GameCutOutStopsAtTheNextGameOrTheEnd) {
    TempDir dir;
    auto first = gameLines({kHand1});
    first.push_back("extra line inside the game after its result");
    auto second = gameLines({kHand2}, false);
    second.pop_back(); // the hand's closing blank line: the text ends right after the moves
    auto all = first;
    all.insert(all.end(), second.begin(), second.end());
    // The text ends without a line end: the last game still goes to the end.
    const auto index = ScoreIndex::open(dir.write("s.txt", sj(joinLines(all, "\n", false))));
    ASSERT_EQ(index.gameCount(), 2u);

    std::vector<std::string> expectFirst, expectSecond;
    for (const auto& l : first)
        expectFirst.push_back(sj(l));
    for (const auto& l : second)
        expectSecond.push_back(sj(l));
    // The extra line shows that a game runs up to the next game's header, not just to the end of
    // its result section.
    EXPECT_EQ(CutOut::gameLines(index, 0), expectFirst);
    EXPECT_EQ(CutOut::gameLines(index, 1), expectSecond);

    for (std::size_t g = 0; g < 2; ++g) {
        const auto out = dir.path() / ("game" + std::to_string(g) + ".mjs");
        CutOut::writeGame(index, g, out);
        EXPECT_EQ(readBytes(out), CutOut::toText(CutOut::gameLines(index, g)));
        const auto cut = ScoreIndex::open(out);
        ASSERT_EQ(cut.gameCount(), 1u);
        const auto a = GameView::build(index, g);
        const auto b = GameView::build(cut, 0);
        EXPECT_EQ(b.handRows, a.handRows);
        EXPECT_EQ(b.rankingRows, a.rankingRows);
        EXPECT_EQ(b.pointTable, a.pointTable);
    }
    // Games count from 0, so 2 is the first index past the two games.
    EXPECT_THROW(CutOut::gameLines(index, 2), ScoreError);
}

TEST(CutOut, WriteErrorsAreReportedAndTheSourceStaysWhole) {
    TempDir dir;
    const std::string text = sjText(gameLines({kHand1}));
    const auto src = dir.write("s.txt", text);
    const auto index = ScoreIndex::open(src);

    // Over the score file itself: refused, source untouched.
    EXPECT_THROW(CutOut::writeGame(index, 0, src), ScoreError);
    const auto view = GameView::build(index, 0);
    const auto hand = HandView::build(index, view.handLines[0]);
    EXPECT_THROW(CutOut::writeHand(index, 0, hand, src), ScoreError);
    EXPECT_EQ(readBytes(src), text);

    // An unwritable place.
    EXPECT_THROW(CutOut::writeGame(index, 0, dir.path() / "no" / "such" / "dir.mjs"), ScoreError);
    // On Linux this device can be opened, but writing to it fails as if the disk were full.
    EXPECT_THROW(CutOut::writeGame(index, 0, "/dev/full"), ScoreError);
    try {
        CutOut::writeHand(index, 0, hand, dir.path());
        ADD_FAILURE() << "writing over a folder succeeded";
    } catch (const ScoreError& e) {
        EXPECT_NE(std::string(e.what()).find("cut-out"), std::string::npos);
    }

    // A source that vanished: the target is not created or truncated.
    const auto target = dir.write("keep.mjs", "keep");
    // The index was built while the file existed, so it is the writing call that has to notice the
    // loss.
    std::filesystem::remove(src);
    EXPECT_THROW(CutOut::writeGame(index, 0, target), ScoreError);
    EXPECT_EQ(readBytes(target), "keep");
}

} // namespace
