// Generated games whose every figure is known: the game view must read back what was written.
#include "score/CutOut.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "tools/gen/ScoreGenerator.h"

#include "ScoreFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace zuvex::score;
using namespace zuvex::test;

namespace {

// Seed, and the chance that a game's headers leave the riichi payments out.
class GeneratedGames : public ::testing::TestWithParam<std::tuple<std::uint64_t, int>> {};

TEST_P(GeneratedGames, ViewsReadBackWhatWasWritten) {
    TempDir dir;
    zuvex::gen::GeneratorOptions options;
    options.seed = std::get<0>(GetParam());
    options.riichiLeftOutPercent = std::get<1>(GetParam());
    options.games = 6;
    options.threePlayerPercent = 40;
    std::vector<zuvex::gen::GameSummary> games;
    const auto path = dir.path() / "gen.txt";
    {
        std::ofstream out(path, std::ios::binary);
        zuvex::gen::writeScoreText(options, out,
                                   [&](const zuvex::gen::GameSummary& g) { games.push_back(g); });
    }
    const auto index = ScoreIndex::open(path);
    ASSERT_TRUE(index.ok());
    ASSERT_EQ(index.gameCount(), games.size());
    for (std::size_t g = 0; g < games.size(); ++g) {
        SCOPED_TRACE("game " + std::to_string(g + 1));
        const auto& want = games[g];
        EXPECT_EQ(index.gameLine(g), want.headerLine);
        const auto view = GameView::build(index, g);
        ASSERT_TRUE(view.ok()) << view.error;
        EXPECT_EQ(view.playerCount, want.players);
        EXPECT_EQ(view.sanninFlag, want.players == 3);
        EXPECT_EQ(view.resultState, want.hasResult ? 0 : -1);
        ASSERT_EQ(view.handLines.size(), want.hands.size());
        for (std::size_t h = 0; h < want.hands.size(); ++h)
            EXPECT_EQ(view.handLines[h], want.hands[h].headerLine);
        // Headers without the riichi payments are told apart wherever a riichi stood.
        bool paymentsLeftOut = false;
        for (const auto& hand : want.hands)
            paymentsLeftOut = paymentsLeftOut || hand.netChange != hand.scoreChange;
        EXPECT_EQ(view.headerStyle,
                  paymentsLeftOut ? HeaderStyle::RiichiLeftOut : HeaderStyle::Net);
        // The totals are what the players started with, less the sticks left on the table.
        std::int64_t total = 0;
        for (int n = 0; n < want.players; ++n)
            total += view.pointTable[static_cast<std::size_t>(n)].back();
        EXPECT_EQ(total, std::int64_t{want.startingPoints} * want.players - 1000 * want.sticksLeft);
        for (int n = 0; n < want.players; ++n) {
            const auto i = static_cast<std::size_t>(n);
            EXPECT_EQ(view.playerName[i], want.storedNames[i]);
            const auto& row = view.pointTable[i];
            ASSERT_EQ(row.size(), want.hands.size() + 1);
            EXPECT_EQ(row.front(), want.startingPoints);
            for (std::size_t h = 0; h < want.hands.size(); ++h)
                EXPECT_EQ(row[h + 1] - row[h], want.hands[h].netChange[i]) << "hand " << h;
            EXPECT_EQ(row.back(), want.finalPoints[i]);
        }
        // Every hand can be traced, and its cut-out shows the same row again.
        for (std::size_t h = 0; h < view.handLines.size(); ++h) {
            const auto hand = HandView::build(index, view.handLines[h]);
            ASSERT_TRUE(hand.traceable()) << "hand " << h;
            const auto out = dir.path() / "hand.mjs";
            CutOut::writeHand(index, g, hand, out);
            const auto cut = ScoreIndex::open(out);
            const auto one = GameView::build(cut, 0);
            ASSERT_EQ(one.handRows.size(), 1u);
            EXPECT_EQ(one.handRows[0], view.handRows[h]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedGames,
                         ::testing::Combine(::testing::Values(1u, 2u, 3u, 17u, 2024u),
                                            ::testing::Values(0, 100)));

} // namespace
