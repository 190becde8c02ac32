// Generated games whose every figure is known: the game view must read back what was written.
#include "score/CutOut.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "tools/gen/ScoreGenerator.h"

#include "ScoreFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

using namespace zuvex::score;
using namespace zuvex::test;

namespace {

// The name field of a hand row, worked out apart from the code: a CP932 name cut before a
// double-byte character that would not fit 12 bytes, padded with blanks.
std::string nameField(const std::string& name) {
    std::size_t end = 0;
    while (end < name.size()) {
        const auto c = static_cast<unsigned char>(name[end]);
        const std::size_t len = ((c >= 0x81 && c <= 0x9F) || c >= 0xE0) ? 2 : 1;
        if (end + len > 12)
            break;
        end += len;
    }
    return name.substr(0, end) + std::string(12 - end, ' ');
}

enum Style { NetHeaders, RiichiLeftOut, OtherWriter };

// Seed, and how the games are written.
class GeneratedGames : public ::testing::TestWithParam<std::tuple<std::uint64_t, Style>> {};

TEST_P(GeneratedGames, ViewsReadBackWhatWasWritten) {
    TempDir dir;
    zuvex::gen::GeneratorOptions options;
    options.seed = std::get<0>(GetParam());
    options.riichiLeftOutPercent = std::get<1>(GetParam()) == RiichiLeftOut ? 100 : 0;
    options.otherWriterPercent = std::get<1>(GetParam()) == OtherWriter ? 100 : 0;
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
        EXPECT_EQ(view.threePlayer, want.players == 3);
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
        // A won hand's row names the winner (bare, on whole characters) and the winner's gain.
        for (std::size_t h = 0; h < want.hands.size(); ++h) {
            const auto& hand = want.hands[h];
            if (hand.winner == 0)
                continue;
            const std::string& stored = want.storedNames[static_cast<std::size_t>(hand.winner - 1)];
            const std::string bare =
                stored.substr(0, std::min(stored.find('/'), stored.size() - 1));
            char points[16];
            std::snprintf(points, sizeof points, "[%5d]:", hand.scoreChange[hand.winner - 1]);
            EXPECT_EQ(view.handRows[h].substr(13, 12 + 8), nameField(bare) + points)
                << "hand " << h;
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
                                            ::testing::Values(NetHeaders, RiichiLeftOut,
                                                              OtherWriter)));

// Riichi in every shape that moves sticks: one whose discard is won on (no stick), one in a
// drawn hand (its stick stays on the table), sticks carried into a later hand. In both header
// kinds the totals are the starting points less the sticks left on the table.
TEST(GeneratedGamesSticks, EveryShapeAddsUp) {
    TempDir dir;
    for (const int leftOut : {0, 100}) {
        SCOPED_TRACE(leftOut ? "headers without riichi payments" : "net headers");
        zuvex::gen::GeneratorOptions options;
        options.seed = 5;
        options.games = 40;
        options.riichiLeftOutPercent = leftOut;
        std::vector<zuvex::gen::GameSummary> games;
        const auto path = dir.path() / "sticks.txt";
        {
            std::ofstream out(path, std::ios::binary);
            zuvex::gen::writeScoreText(
                options, out, [&](const zuvex::gen::GameSummary& g) { games.push_back(g); });
        }
        const auto index = ScoreIndex::open(path);
        ASSERT_EQ(index.gameCount(), games.size());
        int wonOnRiichi = 0;
        int drawnRiichi = 0;
        int carried = 0;
        for (std::size_t g = 0; g < games.size(); ++g) {
            const auto& want = games[g];
            for (const auto& hand : want.hands) {
                carried += hand.sticksBefore > 0 && hand.end != zuvex::gen::HandEnd::Draw;
                for (std::size_t t = 0; t + 2 < hand.tokens.size(); ++t)
                    if (hand.tokens[t][1] == 'R' && hand.tokens[t + 2][1] == 'A' &&
                        hand.tokens[t + 2][0] != hand.tokens[t][0])
                        ++wonOnRiichi;
                if (hand.end == zuvex::gen::HandEnd::Draw)
                    for (const auto& t : hand.tokens)
                        drawnRiichi += t[1] == 'R';
            }
            const auto view = GameView::build(index, g);
            std::int64_t total = 0;
            for (int n = 0; n < want.players; ++n)
                total += view.pointTable[static_cast<std::size_t>(n)].back();
            EXPECT_EQ(total,
                      std::int64_t{want.startingPoints} * want.players - 1000 * want.sticksLeft)
                << "game " << g + 1;
        }
        EXPECT_GT(wonOnRiichi, 0);
        EXPECT_GT(drawnRiichi, 0);
        EXPECT_GT(carried, 0);
    }
}

} // namespace
