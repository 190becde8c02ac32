// Every real score file lists, shows every game and hand, and cuts out without error; a cut-out
// lists and shows the same rows as the text it came from.
#include "score/CutOut.h"
#include "score/GameView.h"
#include "score/HandView.h"

#include "ScoreFixture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

using namespace zuvex::score;
using namespace zuvex::test;

namespace {

class Corpus : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(Corpus, ListsShowsAndCutsOut) {
    TempDir dir;
    const auto index = ScoreIndex::open(GetParam());
    ASSERT_TRUE(index.ok()) << index.error();
    for (std::size_t g = 0; g < index.gameCount(); ++g) {
        SCOPED_TRACE("game " + std::to_string(g + 1));
        const auto view = GameView::build(index, g);
        ASSERT_TRUE(view.ok()) << view.error;
        EXPECT_EQ(view.playerRows.size(), static_cast<std::size_t>(view.playerCount));
        EXPECT_EQ(view.rankingRows.size(), static_cast<std::size_t>(view.playerCount));
        for (int n = 0; n < view.playerCount; ++n)
            EXPECT_EQ(view.pointTable[static_cast<std::size_t>(n)].size(),
                      view.handRows.size() + 1);

        // The game cut-out gives back the same game view.
        const auto gameOut = dir.path() / ("game" + std::to_string(g) + ".mjs");
        CutOut::writeGame(index, g, gameOut);
        const auto gameCut = ScoreIndex::open(gameOut);
        ASSERT_EQ(gameCut.gameCount(), 1u);
        EXPECT_EQ(gameCut.gameRows()[0].substr(8), index.gameRows()[g].substr(8));
        const auto again = GameView::build(gameCut, 0);
        EXPECT_EQ(again.playerRows, view.playerRows);
        EXPECT_EQ(again.rankingRows, view.rankingRows);
        EXPECT_EQ(again.handRows, view.handRows);
        EXPECT_EQ(again.pointTable, view.pointTable);
        EXPECT_EQ(again.resultState, view.resultState);

        for (std::size_t h = 0; h < view.handLines.size(); ++h) {
            SCOPED_TRACE("hand " + std::to_string(h + 1));
            const auto hand = HandView::build(index, view.handLines[h]);
            ASSERT_TRUE(hand.ok()) << hand.error;
            EXPECT_TRUE(hand.traceable());
            // A hand cut-out: one game, one hand, the same row and record.
            const auto handOut = dir.path() / "hand.mjs";
            CutOut::writeHand(index, g, hand, handOut);
            const auto handCut = ScoreIndex::open(handOut);
            ASSERT_EQ(handCut.gameCount(), 1u);
            const auto one = GameView::build(handCut, 0);
            ASSERT_EQ(one.handRows.size(), 1u);
            EXPECT_EQ(one.handRows[0], view.handRows[h]);
            EXPECT_EQ(one.resultState, -1);
            EXPECT_EQ(HandView::build(handCut, one.handLines[0]).lines, hand.lines);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, Corpus, ::testing::ValuesIn(corpusFiles()), [](const auto& p) {
    std::string name = p.param.stem().string();
    for (auto& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Corpus);

// 東風荘's own files give net changes: the running scores add up the headers as written.
TEST(CorpusFigures, NetHeadersAreReadAsWritten) {
    for (const char* name : {"01-tonpu-mattari-1game.txt", "02-tonnan-tonpuso-2games-2000.txt"}) {
        const auto index = ScoreIndex::open(corpusDir() / name);
        for (std::size_t g = 0; g < index.gameCount(); ++g) {
            SCOPED_TRACE(std::string(name) + " game " + std::to_string(g + 1));
            const auto view = GameView::build(index, g);
            EXPECT_EQ(view.headerStyle, HeaderStyle::Net);
            for (std::size_t h = 0; h < view.handScores.size(); ++h)
                for (std::size_t n = 0; n < 4; ++n)
                    EXPECT_EQ(view.pointTable[n][h + 1] - view.pointTable[n][h],
                              view.handScores[h].headerChange[n]);
        }
    }
}

// Other clients leave the riichi payments out of the headers: with them paid, every game of
// file 03 ends where its players started (game 3 stops with no sticks on the table), ranked as
// its result section ranks them.
TEST(CorpusFigures, HeadersWithoutRiichiPaymentsAddUp) {
    const auto index = ScoreIndex::open(corpusDir() / "03-tenhou-hounan-3games.txt");
    ASSERT_EQ(index.gameCount(), 3u);
    for (std::size_t g = 0; g < 3; ++g) {
        SCOPED_TRACE("game " + std::to_string(g + 1));
        const auto view = GameView::build(index, g);
        ASSERT_TRUE(view.ok()) << view.error;
        EXPECT_EQ(view.headerStyle, HeaderStyle::RiichiLeftOut);
        std::int64_t sum = 0;
        for (std::size_t n = 0; n < 4; ++n)
            sum += view.pointTable[n].back();
        EXPECT_EQ(sum, 4 * 25000);
    }
    // Totals by rank: they add up to 100000 and fall in the order of the result section.
    const struct {
        std::size_t game;
        std::vector<std::string> rows;
    } ranked[] = {
        {0,
         {"1位 愛内里菜 +50       40700点", "2位 ネームレス７ +20   39800点",
          "3位 ガミゴン -23       16800点", "4位 ranu- -47          2700点"}},
        {1,
         {"1位 やむやむ。 +56     46500点", "2位 タケオしゃん +20   40000点",
          "3位 遊走 -30           9900点", "4位 hhhdhhh -46        3600点"}},
    };
    for (const auto& r : ranked) {
        const auto view = GameView::build(index, r.game);
        std::vector<std::string> want;
        for (const auto& row : r.rows)
            want.push_back(sj(row));
        EXPECT_EQ(view.rankingRows, want) << "game " << r.game + 1;
    }
    // The cut of its first hand (drawn, two riichi) tells the same kind on its own.
    const auto cut = ScoreIndex::open(corpusDir() / "04-tenhou-cut-1hand-ryukyoku.txt");
    const auto one = GameView::build(cut, 0);
    EXPECT_EQ(one.headerStyle, HeaderStyle::RiichiLeftOut);
    using P = std::vector<std::int64_t>;
    EXPECT_EQ(one.pointTable[0], (P{25000, 25000}));
    EXPECT_EQ(one.pointTable[1], (P{25000, 26000}));
    EXPECT_EQ(one.pointTable[2], (P{25000, 25000}));
    EXPECT_EQ(one.pointTable[3], (P{25000, 22000}));
}

// Figures checked by hand against the files.
TEST(CorpusFigures, KnownTotalsAndRows) {
    const auto tonnan = ScoreIndex::open(corpusDir() / "02-tonnan-tonpuso-2games-2000.txt");
    ASSERT_EQ(tonnan.gameCount(), 2u);
    EXPECT_EQ(tonnan.gameRows()[1],
              sj("    198:東南戦ランキング超上級 487卓 開始 2000/11/13 16:43"));
    const auto first = GameView::build(tonnan, 0);
    EXPECT_EQ(first.handRows.size(), 12u);
    EXPECT_EQ(first.rankingRows[0], sj("1位 泉れい        +31  41500点"));
    EXPECT_EQ(first.rankingRows[3], sj("4位 爆牌のたつ    -28  9600点"));

    // Other clients: "name/rank/sex" on the player line, 持点25000, two blanks after ")".
    const auto tenhou = ScoreIndex::open(corpusDir() / "03-tenhou-hounan-3games.txt");
    ASSERT_EQ(tenhou.gameCount(), 3u);
    const auto t1 = GameView::build(tenhou, 0);
    ASSERT_TRUE(t1.ok()) << t1.error;
    EXPECT_EQ(t1.handRows.size(), 14u);
    EXPECT_EQ(t1.handRows[0], sj(" 東1局 0本場:            [     ]:流局"));
    // The winner, not the first name of the header (other clients list seats in order).
    EXPECT_EQ(t1.handRows[1], sj(" 東1局 1本場:ネームレス７[ 3300]:30符1000点1飜ロン 断幺九1"));
    // Bare names: "ネームレス７/七段/女 " lists without its rank and sex.
    EXPECT_EQ(t1.playerRows[3], sj("ネームレス７  R2053"));
    EXPECT_EQ(t1.pointTable[0].front(), 25000);
    EXPECT_EQ(t1.rankingRows[0], sj("1位 愛内里菜 +50       40700点"));
    const auto t3 = GameView::build(tenhou, 2);
    EXPECT_EQ(t3.handRows.size(), 2u);
    EXPECT_EQ(t3.resultState, -1);

    // Game 3: "リップルラップル -2000 ④センチ 3000" names ④センチ, whatever the length of the
    // name before it.
    EXPECT_EQ(t3.handRows[1].substr(13, 20), sj("④センチ    [ 3000]:"));
}

} // namespace
