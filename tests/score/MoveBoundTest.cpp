// A hand's moves are bounded by what a wall can hold (kMaxHandMoves): every real and generated
// hand is within it; a hand past it, even of ten million moves, is reported as not traceable
// after one reading of its lines. A won hand whose moves stop before the win is cut off.
#include "ScoreFixture.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/RiichiMoves.h"
#include "score/ScoreIndex.h"
#include "support/Corpus.h"
#include "tools/gen/ScoreGenerator.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zuvex::score {
namespace {

using namespace zuvex::test;

// A four-player hand record (CP932) whose move lines hold count tokens, 14 to a line (the last
// a win when won is true).
std::vector<std::string> recordWithMoves(std::size_t count, bool won = false,
                                         const char* outcome = "30符 一飜ロン") {
    auto lines = handLines("東1局 0本場(リーチ0) あなた 1000 下家 -1000 ", outcome);
    lines.resize(lines.size() - 3); // the fixture's own move lines and the blank line
    for (auto& l : lines)
        l = sj(l);
    std::string line = "    *";
    std::size_t inLine = 0;
    for (std::size_t i = 0; i < count; ++i) {
        line += won && i + 1 == count ? " 2A" : (i % 2 == 0 ? " 1G1m" : " 1d1m");
        if (++inLine == 14) {
            lines.push_back(line);
            line = "    *";
            inLine = 0;
        }
    }
    if (inLine > 0)
        lines.push_back(line);
    return lines;
}

TEST(MoveBound, TheBoundIsTheWallsAndExact) {
    EXPECT_EQ(kMaxHandMoves, 4 * kWallTiles);
    EXPECT_EQ(kWallTiles, 136u); // 34 kinds of tile, four of each
    const auto atBound = recordWithMoves(kMaxHandMoves);
    EXPECT_FALSE(movesPastBound(atBound));
    EXPECT_EQ(moveTokens(atBound, 4).size(), kMaxHandMoves);
    const auto past = recordWithMoves(kMaxHandMoves + 1);
    EXPECT_TRUE(movesPastBound(past));
    EXPECT_EQ(moveProblem(past, 4), kTooManyMoves);
    // moveTokens stops one past the bound, however long the hand.
    EXPECT_EQ(moveTokens(recordWithMoves(100000), 4).size(), kMaxHandMoves + 1);
    EXPECT_TRUE(moveProblem(recordWithMoves(60, true), 4).empty());
}

TEST(MoveBound, EveryRealAndGeneratedHandIsWithinIt) {
    std::size_t most = 0;
    for (const CorpusHand& h : handsOf(corpusFiles())) {
        EXPECT_FALSE(movesPastBound(h.record)) << h.where();
        most = std::max(most, moveTokens(h.record, h.view->playerCount).size());
    }
    TempDir dir;
    gen::GeneratorOptions options;
    options.seed = 22;
    options.games = 200;
    options.threePlayerPercent = 30;
    const auto path = dir.path() / "gen.txt";
    {
        std::ofstream out(path, std::ios::binary);
        gen::writeScoreText(options, out, [](const gen::GameSummary&) {});
    }
    const auto index = ScoreIndex::open(path);
    ASSERT_TRUE(index.ok());
    std::size_t hands = 0;
    for (std::size_t g = 0; g < index.gameCount(); ++g) {
        const GameView view = GameView::build(index, g);
        for (const auto line : view.handLines) {
            const HandView hand = HandView::build(index, line);
            EXPECT_FALSE(hand.tooManyMoves) << "game " << g + 1;
            EXPECT_TRUE(hand.traceable());
            most = std::max(most, moveTokens(hand.lines, view.playerCount).size());
            ++hands;
        }
    }
    EXPECT_GT(hands, 1000u);
    // The bound leaves room: the longest hand holds well under half of it.
    EXPECT_LT(most, kMaxHandMoves / 2) << most;
}

TEST(MoveBound, TenMillionMovesAreNotTraceable) {
    TempDir dir;
    const auto path = dir.path() / "long.txt";
    {
        std::ofstream out(path, std::ios::binary);
        out << sj("===== 東風戦 1卓 開始 00:43 =====\r\n"
                  "  持点25000 [1]あなた R1500 [2]下家 R1500 [3]対面 R1500 [4]上家 R1500\r\n");
        auto record = recordWithMoves(0);
        for (const auto& l : record)
            out << l << "\r\n";
        // One move line of ten million tokens.
        out << "    *";
        for (int i = 0; i < 5000000; ++i)
            out << " 1G1m 1d1m";
        out << "\r\n";
    }
    const auto index = ScoreIndex::open(path);
    ASSERT_TRUE(index.ok());
    const GameView view = GameView::build(index, 0);
    ASSERT_TRUE(view.ok()) << view.error;
    ASSERT_EQ(view.handLines.size(), 1u);
    const HandView hand = HandView::build(index, view.handLines[0]);
    EXPECT_TRUE(hand.ok()) << hand.error;
    EXPECT_TRUE(hand.tooManyMoves);
    EXPECT_FALSE(hand.traceable());
    EXPECT_EQ(moveProblem(hand.lines, 4), kTooManyMoves);
}

TEST(MoveBound, AWinItsMovesDoNotReachIsCutOff) {
    struct Case {
        const char* name;
        const char* outcome;
        bool won; // the moves end with the win
        bool cutOff;
    };
    const Case cases[] = {
        {"ron reached", "30符 一飜ロン", true, false},
        {"ron cut off", "30符 一飜ロン", false, true},
        {"tsumo cut off", "満貫ツモ 門前清模和", false, true},
        {"draw", "流局", false, false},
        {"neither", "九種九牌", false, false},
    };
    for (const Case& c : cases) {
        const auto record = recordWithMoves(30, c.won, c.outcome);
        const auto tokens = moveTokens(record, 4);
        EXPECT_EQ(winCutOff(record, tokens), c.cutOff) << c.name;
        EXPECT_EQ(moveProblem(record, 4), c.cutOff ? kWinCutOff : std::string_view()) << c.name;
    }
}

} // namespace
} // namespace zuvex::score
