// Hands outside the game layout: before the first game header, in text without one, in a game
// without its player line, and a hand without its own header line.
#include "score/CutOut.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/PasteText.h"

#include "ScoreFixture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

using namespace zuvex::score;
using namespace zuvex::test;

namespace {

std::vector<std::string> sjAll(const std::vector<std::string>& utf8) {
    std::vector<std::string> out;
    for (const auto& s : utf8)
        out.push_back(sj(s));
    return out;
}

// Every hand of every real file is listed (figures counted by hand in the files).
TEST(LooseHands, EveryCorpusHandIsListed) {
    const struct {
        const char* file;
        std::vector<std::size_t> hands; // per game row
    } files[] = {
        {"01-tonpu-mattari-1game.txt", {5}},
        {"02-tonnan-tonpuso-2games-2000.txt", {12, 10}},
        {"03-tenhou-hounan-3games.txt", {14, 12, 2}},
        {"04-tenhou-cut-1hand-ryukyoku.txt", {1}},
        {"05-tenhou-cut-no-player-line.txt", {1}},
        {"06-tonpu-hand-fragment-noheader.txt", {1}},
    };
    for (const auto& f : files) {
        const auto index = ScoreIndex::open(corpusDir() / f.file);
        ASSERT_EQ(index.gameCount(), f.hands.size()) << f.file;
        for (std::size_t g = 0; g < f.hands.size(); ++g) {
            const auto view = GameView::build(index, g);
            EXPECT_TRUE(view.ok()) << f.file << " " << view.error;
            EXPECT_EQ(view.handRows.size(), f.hands[g]) << f.file << " game " << g + 1;
            for (const auto line : view.handLines)
                EXPECT_TRUE(HandView::build(index, line).traceable()) << f.file << " " << line;
        }
    }
}

// File 06 starts at a hand's outcome line: no game header, no hand header.
TEST(LooseHands, AHandWithoutAnyHeader) {
    const auto index = ScoreIndex::open(corpusDir() / "06-tonpu-hand-fragment-noheader.txt");
    ASSERT_EQ(index.gameCount(), 1u);
    EXPECT_FALSE(index.headed(0));
    EXPECT_EQ(index.gameRows()[0], "      1:") << "the outcome line is no title";
    const auto view = GameView::build(index, 0);
    ASSERT_TRUE(view.ok()) << view.error;
    EXPECT_EQ(view.handLines, (std::vector<std::int64_t>{-1}));
    EXPECT_EQ(view.handRows, sjAll({"            :            [     ]:30符 一飜ツモ 門前清模和 "}));
    EXPECT_EQ(view.playerRows,
              sjAll({"1             ", "2             ", "3             ", "4             "}));
    EXPECT_EQ(view.resultState, -1);
    EXPECT_EQ(view.rankingRows, sjAll({" ", " ", " ", " "}));
    EXPECT_EQ(view.pointTable[2], (std::vector<std::int64_t>{27000, 27000}));

    const auto hand = HandView::build(index, -1);
    EXPECT_FALSE(hand.hasHeader);
    ASSERT_EQ(hand.lines.size(), 15u); // the missing header, outcome, 4 hands, dora, 8 moves
    EXPECT_EQ(hand.lines[0], "");
    EXPECT_EQ(hand.lines[1], sj("    30符 一飜ツモ 門前清模和 "));
    EXPECT_TRUE(hand.traceable());

    // Its cut-out makes up no header line and lists the same way.
    TempDir dir;
    const auto out = dir.path() / "hand.mjs";
    CutOut::writeHand(index, 0, hand, out);
    const auto lines = CutOut::handLines(index, 0, hand);
    EXPECT_EQ(lines.front(), hand.lines[1]);
    EXPECT_EQ(lines.size(), 14u);
}

// File 05: a game header, then straight into a hand. Names come from the header, placed at the
// seats the moves show: 4 won ("4A") on 1's discard ("1D3p").
TEST(LooseHands, AGameWithoutItsPlayerLine) {
    const auto index = ScoreIndex::open(corpusDir() / "05-tenhou-cut-no-player-line.txt");
    ASSERT_EQ(index.gameCount(), 1u);
    EXPECT_TRUE(index.headed(0));
    const auto view = GameView::build(index, 0);
    ASSERT_TRUE(view.ok()) << view.error;
    EXPECT_EQ(view.handLines, (std::vector<std::int64_t>{2}));
    EXPECT_EQ(view.handRows, sjAll({" 東1局 1本場:ネームレス７[ 3300]:30符1000点1飜ロン 断幺九1"}));
    EXPECT_EQ(view.playerRows,
              sjAll({"ガミゴン      ", "2             ", "3             ", "ネームレス７  "}));
    // The game's facts give the start (as the export has it): 25000 under the 天鳳 title, the
    // two sticks of 1本場(リーチ2) paid by players 1 and 2.
    using P = std::vector<std::int64_t>;
    EXPECT_EQ(view.pointTable[0], (P{24000, 22700}));
    EXPECT_EQ(view.pointTable[1], (P{24000, 24000}));
    EXPECT_EQ(view.pointTable[2], (P{25000, 25000}));
    EXPECT_EQ(view.pointTable[3], (P{25000, 28300}));

    // The hand cut-out keeps the game header and lists the same hand.
    TempDir dir;
    const auto hand = HandView::build(index, 2);
    const auto lines = CutOut::handLines(index, 0, hand);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], hand.lines[0]);
}

// Hands before the first game header are a game of their own, listed first; the game after
// them reads as before. Names placed from a header naming all four in seat order, winner first.
TEST(LooseHands, HandsBeforeTheFirstGameHeader) {
    TempDir dir;
    std::vector<std::string> text = {"some words copied from a page"};
    for (const auto& l :
         handLines("東1局 0本場(リーチ0) 西 4000 北 -2000 南 -1000 東 -1000 ", "30符 二飜ツモ"))
        text.push_back(l);
    for (const auto& l : handLines("東2局 0本場(リーチ0) 西 1000 東 -1000 ", "30符"))
        text.push_back(l);
    const auto game = gameLines({handLines("東1局 0本場(リーチ0) 対面 2600 上家 -2600 ", "40符")});
    text.insert(text.end(), game.begin(), game.end());
    const auto index = ScoreIndex::open(dir.write("loose.txt", sjText(text)));
    ASSERT_EQ(index.gameCount(), 2u);
    EXPECT_EQ(index.gameRows()[0],
              sj("      2:東1局 0本場(リーチ0) 西 4000 北 -2000 南 -1000 東 -1000 "));
    EXPECT_EQ(index.gameLine(1), 22);

    const auto loose = GameView::build(index, 0);
    ASSERT_TRUE(loose.ok()) << loose.error;
    EXPECT_EQ(loose.handLines, (std::vector<std::int64_t>{2, 12}));
    // The fixture's moves end with "3G7m 3A": 3 won by tsumo, 西; the others in seat order.
    EXPECT_EQ(loose.playerRows,
              sjAll({"北            ", "南            ", "西            ", "東            "}));
    EXPECT_EQ(loose.rankingRows, sjAll({" ", " ", " ", " "}));
    using P = std::vector<std::int64_t>;
    EXPECT_EQ(loose.pointTable[2], (P{27000, 31000, 32000}));
    EXPECT_EQ(loose.pointTable[3], (P{27000, 26000, 25000}));

    const auto headed = GameView::build(index, 1);
    EXPECT_EQ(headed.handRows.size(), 1u);
    EXPECT_EQ(headed.playerName[0], sj("あなた "));
}

// Starting hands and a dora line after a line that cannot be an outcome line (here an empty
// one), or a hand header on the text's last line, are no hand for the game view, so the index
// lists no row for them: the row starts at the next hand, or there is none. It listed a row that
// opened to no hands.
TEST(LooseHands, NoRowStartsAtALineThatEndsARecord) {
    const std::vector<std::string> noOutcome = {"",
                                                "    [1東]1m2m3m4m5m6m7m8m9m1p2p3p4p",
                                                "    [2南]1m2m3m4m5m6m7m8m9m1p2p3p4p",
                                                "    [3西]1m2m3m4m5m6m7m8m9m1p2p3p4p",
                                                "    [表ドラ]1m [裏ドラ]2m",
                                                "    * 1G1s 1d1s"};
    std::vector<std::string> thenAHand = noOutcome;
    for (const char* l :
         {"    30符 一飜ロン", "    [1東]1m2m3m4m5m6m7m8m9m1p2p3p4p",
          "    [2南]1m2m3m4m5m6m7m8m9m1p2p3p4p", "    [3西]1m2m3m4m5m6m7m8m9m1p2p3p4p",
          "    [4北]1m2m3m4m5m6m7m8m9m1p2p3p4p", "    [表ドラ]1m [裏ドラ]2m", "    * 1G1s 1d1s 2A"})
        thenAHand.push_back(l);
    struct Case {
        const char* name;
        const std::vector<std::string>& text;
        std::size_t games;
        std::int64_t firstLine; // of the row, when there is one
    };
    const std::vector<std::string> lastLineHeader = {"some words", "東1局 0本場(リーチ0) "};
    for (const Case& c : {Case{"only the starting hands", noOutcome, 0, 0},
                          Case{"a hand after them", thenAHand, 1, 7},
                          Case{"a hand header on the last line", lastLineHeader, 0, 0}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto index = ScoreIndex::open(dir.write("loose.txt", sjText(c.text)));
        ASSERT_TRUE(index.ok()) << index.error();
        ASSERT_EQ(index.gameCount(), c.games);
        if (c.games == 0)
            continue;
        EXPECT_EQ(index.gameLine(0), c.firstLine);
        const auto view = GameView::build(index, 0);
        EXPECT_TRUE(view.ok()) << view.error;
        EXPECT_EQ(view.handLines, (std::vector<std::int64_t>{-c.firstLine}));
    }
}

TEST(PasteCheck, TakesGamesAndLooseHands) {
    const struct {
        const char* text;
        bool score;
    } cases[] = {
        {"===== x =====\r\n  持点25000 [1]a R1\r\n    [表ドラ]1m [裏ドラ]\r\n", true},
        {"    流局\r\n    [表ドラ]1m [裏ドラ]\r\n    * 1G1m 1d1m\r\n", true},
        {"===== x =====\r\n    [表ドラ]1m [裏ドラ]\r\n    * 1G1m\r\n", true},
        {"===== x =====\r\n  持点25000 [1]a R1\r\n", false},
        {"    * 1G1m 1d1m\r\n", false},
        {"===== x =====\r\n    [表ドラ]1m [裏ドラ]\r\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PasteText::looksLikeScore(sj(c.text)), c.score) << c.text;
}

} // namespace
