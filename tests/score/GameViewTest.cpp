/*
 * Checks what GameView::build reads from a score text: players, hands, running points and ranking,
 * and what it still delivers when a figure is malformed or the text stops early. Tests on
 * hand-written lines go through viewOf, which writes the lines to disk, indexes them and builds
 * the view of one game. Each player's row of the point table starts with the starting points and
 * gains one entry per hand, and its last entry supplies the total in the ranking rows. The last
 * two tests instead compare two ways of building the same view, over whole files of games.
 */
#include "score/GameView.h"
#include "score/HandView.h"

#include "ScoreFixture.h"
#include "support/GeneratedFile.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

using namespace zuvex::score;
using namespace zuvex::test;

namespace {

// row is the zero-based game within the text. Each call writes g.txt again, so a test may call
// this repeatedly with one TempDir, and each view shows the lines passed to that call.
GameView viewOf(const TempDir& dir, const std::vector<std::string>& utf8Lines,
                const GameViewOptions& options = {}, std::size_t row = 0) {
    const auto index = ScoreIndex::open(dir.write("g.txt", sjText(utf8Lines)));
    // EXPECT rather than ASSERT, because the fatal GoogleTest macros return without a value and
    // cannot be used in a function that returns one.
    EXPECT_TRUE(index.ok());
    EXPECT_GT(index.gameCount(), row);
    // The index ends with this call while the tests go on reading the view, so a view must not
    // depend on its index once built.
    return GameView::build(index, row, options);
}

// Views hold their rows in the encoding of the score text, so expected rows written as UTF-8 must
// be converted before they are compared.
std::vector<std::string> sjAll(const std::vector<std::string>& utf8) {
    std::vector<std::string> out;
    for (const auto& s : utf8)
        out.push_back(sj(s));
    return out;
}

// Follows three hands through every list of the view. あなた goes 25000, 25000, 24000, 32000:
// untouched by the first hand, -1000 in the second, +8000 in the third.
TEST(GameView, FourPlayerGameWithResult) {
    TempDir dir;
    const auto view = viewOf(
        dir,
        gameLines({handLines("東1局 0本場(リーチ0) 対面 2600 上家 -2600 ", "40符 二飜ロン"),
                   handLines("東2局 0本場(リーチ0) 下家 1000 あなた -1000 ", "流局"),
                   handLines("東3局 0本場(リーチ0) あなた 8000 下家 -4000 対面 -2000 上家 -2000 ",
                             "満貫ツモ")}));
    ASSERT_TRUE(view.ok()) << view.error;
    EXPECT_FALSE(view.threePlayer);
    EXPECT_EQ(view.playerCount, 4);
    EXPECT_EQ(view.headerLine, 1);
    EXPECT_EQ(view.playerRows, sjAll({"あなた        R1500", "下家          R1500",
                                      "対面          R1500", "上家          R1500"}));
    // The stored name keeps the blank that stood before the "R" of the rating.
    EXPECT_EQ(view.playerName[0], sj("あなた "));
    // The second hand is a draw, so its name and points stay blank in the row, although its 1000
    // points still move in the point table.
    EXPECT_EQ(view.handRows, sjAll({" 東1局 0本場:対面        [ 2600]:40符 二飜ロン",
                                    " 東2局 0本場:            [     ]:流局",
                                    " 東3局 0本場:あなた      [ 8000]:満貫ツモ"}));
    EXPECT_EQ(view.handLines, (std::vector<std::int64_t>{3, 13, 23}));
    // Starting points from 持点25000, not a fixed 27000.
    using P = std::vector<std::int64_t>;
    EXPECT_EQ(view.pointTable[0], (P{25000, 25000, 24000, 32000}));
    EXPECT_EQ(view.pointTable[1], (P{25000, 25000, 26000, 22000}));
    EXPECT_EQ(view.pointTable[2], (P{25000, 27600, 27600, 25600}));
    EXPECT_EQ(view.pointTable[3], (P{25000, 22400, 22400, 20400}));
    EXPECT_EQ(view.resultState, 0);
    // Order and +10/-3 figures come from the text's own ranking; only the points are added, from
    // the last entry of the point table. Nothing is sorted again, which is why second place can
    // show 32000 points above first place's 25600.
    EXPECT_EQ(view.rankingRows,
              sjAll({"1位 対面          +10  25600点", "2位 あなた        +0   32000点",
                     "3位 下家          -3   22000点", "4位 上家          -7   20400点"}));
    EXPECT_EQ(view.frontSeat, -1);
}

// The user name is looked for as a part of each player's text, and the last player holding it
// wins: "abc" is in both seat 0 and seat 1 (xabcx) and gives 1. "R4" gives seat 3, so the text
// searched reaches beyond the name into the rating.
TEST(GameView, FrontSeatFromTheUserName) {
    TempDir dir;
    const auto game = gameLines({}, false, "  持点25000 [1]abc R1 [2]xabcx R2 [3]def R3 [4]gh R4");
    // front is the expected zero-based seat, or -1 when no seat is to be put in front.
    struct Case {
        bool use;
        std::string name;
        int front;
    };
    const Case cases[] = {{true, "abc", 1},   {true, "def", 2}, {true, "", -1},
                          {false, "def", -1}, {true, "zz", -1}, {true, "R4", 3}};
    for (const auto& c : cases) {
        const auto view = viewOf(dir, game, GameViewOptions{c.use, c.name});
        EXPECT_EQ(view.frontSeat, c.front) << c.name << " " << c.use;
    }
}

TEST(GameView, ThreePlayerGameWithoutResultLine) {
    TempDir dir;
    const auto view = viewOf(
        dir, gameLines({handLines("東1局 0本場(リーチ0) a 1000 b -1000 ", "30符", 3)}, false,
                       "  持点35000 [1]a R1 [2]b R2 [3]c R3 [4]d R4", "三人東風戦 1卓 開始"));
    ASSERT_TRUE(view.ok());
    EXPECT_TRUE(view.threePlayer);
    EXPECT_EQ(view.playerCount, 3);
    // The name then ends at the last "R" of that segment, not the first, so "R3" stays inside it.
    EXPECT_EQ(view.playerRows.size(), 3u);
    // Player 3's segment runs to the end of the line.
    EXPECT_EQ(view.playerName[2], "c R3 [4]d ");
    EXPECT_TRUE(view.playerName[3].empty());
    EXPECT_TRUE(view.pointTable[3].empty());
    EXPECT_EQ(view.resultState, -1);
    // Without a result line there is one blank row for each of the three players, not an empty
    // list.
    EXPECT_EQ(view.rankingRows, (std::vector<std::string>{" ", " ", " "}));
    EXPECT_EQ(view.pointTable[0], (std::vector<std::int64_t>{35000, 36000}));
}

TEST(GameView, SanninOnlyInTheTitle) {
    TempDir dir;
    // "三人" in the header's last word is left out of the title: four players.
    auto game = gameLines({}, false);
    // Only the title changes: the player line still names four players, so the count cannot make
    // this a three-player game by itself.
    game[0] = "===== 東風戦 1卓 三人";
    EXPECT_FALSE(viewOf(dir, game).threePlayer);
}

// This player line has no 持点 entry, so the points start at 27000. With no hands, that single entry
// is also the last one, and the ranking shows it as the total.
TEST(GameView, NoHandsWithResultGivesStartingTotals) {
    TempDir dir;
    auto game = gameLines({}, true, "  [1]あなた R1 [2]下家 R2 [3]対面 R3 [4]上家 R4");
    const auto view = viewOf(dir, game);
    ASSERT_TRUE(view.ok());
    EXPECT_TRUE(view.handRows.empty());
    EXPECT_EQ(view.rankingRows[0], sj("1位 対面          +10  27000点"));
    EXPECT_EQ(view.pointTable[0], (std::vector<std::int64_t>{27000}));
}

// The bad figure in the second hand drops that hand whole, including the readable 1000 of 下家, and
// ends the reading: the well-formed third hand is not listed either.
TEST(GameView, ConversionErrorKeepsPartialResults) {
    TempDir dir;
    const auto view =
        viewOf(dir, gameLines({handLines("東1局 0本場(リーチ0) 対面 2600 上家 -2600 ", "40符"),
                               handLines("東2局 0本場(リーチ0) 下家 1000 あなた 1x00 ", "30符"),
                               handLines("東3局 0本場(リーチ0) 下家 1000 あなた -1000 ", "30符")}));
    EXPECT_EQ(view.error, "'1x00' " + sj("は整数ではありません"));
    EXPECT_EQ(view.handRows.size(), 1u);
    EXPECT_EQ(view.handLines.size(), 1u);
    // Every row covers exactly the hands listed, even the one written before the failure.
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(view.pointTable[static_cast<std::size_t>(n)].size(), 2u) << n;
    // The first hand still counts: 25000 + 2600.
    EXPECT_EQ(view.pointTable[2][1], 27600);
    // The ranking keeps bytes 3 to 32, without totals; resultState keeps its start value.
    EXPECT_EQ(view.rankingRows[0], sj("1位 対面          +10"));
    EXPECT_EQ(view.resultState, 0);
    EXPECT_EQ(view.playerRows.size(), 4u);
}

// Neither zz nor yy is a player, yet the figure in the headline must still convert. An unknown
// name with a proper number, as in MissingNamesAndSegmentsChangeNothing, is no error.
TEST(GameView, HeadlineNumberThatIsNotAnInteger) {
    TempDir dir;
    const auto view =
        viewOf(dir, gameLines({handLines("東1局 0本場(リーチ0) zz 2a00 yy", "40符")}, false));
    EXPECT_EQ(view.error, "'2a00' " + sj("は整数ではありません"));
    EXPECT_TRUE(view.handRows.empty());
    EXPECT_EQ(view.pointTable[0].size(), 1u);
}

// The headline gives names without the "/七段/男" part, so only the text before the slash can match.
// It also has two blanks ahead of the first name, a name ending in "-" whose 1000 must stay
// positive, and a last figure with no blank after it.
TEST(GameView, OtherClientsNamesAndBlanks) {
    TempDir dir;
    const auto view = viewOf(
        dir,
        gameLines({handLines("東1局 0本場(リーチ0)  ガミ 1000 愛内 1000 ranu- 1000 ネーム -3000",
                             "30符1000点1飜ロン")},
                  false,
                  "  持点25000 [1]ガミ/七段/男 R2104 [2]愛内/八段/女 R2139 [3]ranu-/八段/男 "
                  "R2185 [4]ネーム/七段/女 R2053"));
    ASSERT_TRUE(view.ok()) << view.error;
    EXPECT_EQ(view.handRows[0], sj(" 東1局 0本場:ガミ        [ 1000]:30符1000点1飜ロン"));
    EXPECT_EQ(view.pointTable[3], (std::vector<std::int64_t>{25000, 22000}));
    EXPECT_EQ(view.pointTable[2], (std::vector<std::int64_t>{25000, 26000}));
}

TEST(GameView, MissingNamesAndSegmentsChangeNothing) {
    TempDir dir;
    // Player 2 has no "R": an empty name never matches. Without " [4]" the line names three
    // players, so the game is a three-player game whatever its title.
    const auto view =
        viewOf(dir, gameLines({handLines("東1局 0本場(リーチ0) a 100 b -100 ", "30符"),
                               handLines("東2局 0本場(リーチ0) zz 1 ", "30符")},
                              false, "  [1]a R1 [2]b [3]c R3"));
    ASSERT_TRUE(view.ok()) << view.error;
    using P = std::vector<std::int64_t>;
    // The first hand gives a +100; the 100 taken from b reaches nobody because player 2 has no
    // stored name. The second hand names only zz, so each row repeats its value and keeps one
    // entry per hand.
    EXPECT_EQ(view.pointTable[0], (P{27000, 27100, 27100}));
    EXPECT_EQ(view.pointTable[1], (P{27000, 27000, 27000}));
    EXPECT_EQ(view.playerCount, 3);
    EXPECT_TRUE(view.pointTable[3].empty());
    // The name field is 14 bytes wide and blank here; the segment's remaining text follows it.
    EXPECT_EQ(view.playerRows[1], "              b");
}

// Indexes past 99 must work in every list. 対面 gains 100 a hand and ends at 40000; 上家 loses 100 a
// hand and stands at 15100 after 99 hands and 10000 after 150.
TEST(GameView, MoreThanNinetyNineHands) {
    TempDir dir;
    std::vector<std::vector<std::string>> hands;
    for (int i = 0; i < 150; ++i)
        hands.push_back(
            handLines("東1局 " + std::to_string(i) + "本場(リーチ0) 対面 100 上家 -100 ", "30符"));
    const auto view = viewOf(dir, gameLines(hands));
    ASSERT_TRUE(view.ok());
    EXPECT_EQ(view.handRows.size(), 150u);
    ASSERT_EQ(view.pointTable[2].size(), 151u);
    EXPECT_EQ(view.pointTable[2][150], 25000 + 150 * 100);
    EXPECT_EQ(view.pointTable[3][99], 25000 - 99 * 100);
    EXPECT_EQ(view.rankingRows[3], sj("4位 上家          -7   10000点"));
}

TEST(GameView, EndOfIndexEndsTheGame) {
    TempDir dir;
    // The result line is the last line: no ranking lines to read; a hand header on the last
    // line is never taken as a hand.
    auto game = gameLines({handLines("東1局 0本場(リーチ0) 対面 2600 上家 -2600 ", "40符")}, false);
    game.push_back("  東2局 0本場(リーチ0) 対面 100 上家 -100 ");
    auto view = viewOf(dir, game);
    EXPECT_EQ(view.handRows.size(), 1u);

    game.back() = "  ---- 試合結果 ----";
    view = viewOf(dir, game);
    EXPECT_EQ(view.resultState, 0);
    // A result line with nothing after it gives an empty list, unlike a game with no result line,
    // which gets blank rows.
    EXPECT_TRUE(view.rankingRows.empty());

    // Only the header line: no player line at all.
    view = viewOf(dir, {"===== t x"});
    EXPECT_TRUE(view.ok());
    EXPECT_TRUE(view.handRows.empty());
    EXPECT_EQ(view.resultState, -1);
}

TEST(GameView, SecondGameStopsAtItsOwnEnd) {
    TempDir dir;
    auto first =
        gameLines({handLines("東1局 0本場(リーチ0) 対面 2600 上家 -2600 ", "40符")}, false);
    auto second = gameLines({handLines("東1局 0本場(リーチ0) 下家 500 上家 -500 ", "30符")});
    first.insert(first.end(), second.begin(), second.end());
    const auto a = viewOf(dir, first, {}, 0);
    const auto b = viewOf(dir, first, {}, 1);
    // The first game has no result line of its own: the search stops at the next game.
    EXPECT_EQ(a.resultState, -1);
    EXPECT_EQ(a.handRows.size(), 1u);
    EXPECT_EQ(b.resultState, 0);
    EXPECT_EQ(b.handRows.size(), 1u);
    // Hand lines count from the start of the whole text, not of the game. After the insert, first
    // holds both games, so the difference of sizes is the length of the first game; its
    // successor's hand is on the third line after that.
    EXPECT_EQ(b.handLines[0], static_cast<std::int64_t>(first.size() - second.size() + 3));
}

} // namespace

// Two stored names that overlap ("対面 " holds "面 "): a ranking row naming 対面 matches both
// players, and the last player in the list gives the total.
TEST(GameView, RankingRowMatchingTwoStoredNamesTakesTheLast) {
    // In the headline 面 stands before 対面, so the first place that holds "面 " is its own entry, and
    // the point table keeps the two apart: 25000 + 2600 and 25000 - 2600. Only the ranking row
    // mixes them, showing 22400 for 対面.
    TempDir dir;
    const auto view = viewOf(
        dir,
        gameLines({handLines("東1局 0本場(リーチ0) 面 -2600 対面 2600 ", "40符 二飜ロン")}, true,
                  "  持点25000 [1]あなた R1500 [2]下家 R1500 [3]対面 R1500 [4]面 R1500"));
    ASSERT_TRUE(view.ok()) << view.error;
    EXPECT_EQ(view.pointTable[2].back(), 27600);
    EXPECT_EQ(view.pointTable[3].back(), 22400);
    EXPECT_EQ(view.rankingRows[0], sj("1位 対面          +10  22400点"));
    // 下家 matches one stored name only and gets its own unchanged points.
    EXPECT_EQ(view.rankingRows[2], sj("3位 下家          -3   25000点"));
}

// A walk over many games reads through one open text; its views must be the views each build
// opens the file for, whatever order the walk takes (the text's buffer and line notes then move
// forward and back).
TEST(GameView, OneOpenTextGivesTheViewsOfSeparateReads) {
    std::size_t hands = 0;
    for (const auto& path : zuvex::test::corpusFiles()) {
        const auto index = ScoreIndex::open(path);
        TextFile text(4096); // small: jumps leave the buffer often
        text.open(path);
        for (const bool backwards : {false, true}) {
            for (std::size_t k = 0; k < index.gameCount(); ++k) {
                // Walking backwards over five games, k = 0 gives game 4 and k = 4 gives game 0; k
                // stays below the count, so the unsigned subtraction cannot wrap.
                const std::size_t g = backwards ? index.gameCount() - 1 - k : k;
                const std::string where = path.filename().string() + " game " + std::to_string(g);
                const auto alone = GameView::build(index, g);
                const auto shared = GameView::build(index, text, g);
                ASSERT_EQ(shared.error, alone.error) << where;
                EXPECT_EQ(shared.handRows, alone.handRows) << where;
                EXPECT_EQ(shared.handLines, alone.handLines) << where;
                EXPECT_EQ(shared.playerRows, alone.playerRows) << where;
                EXPECT_EQ(shared.rankingRows, alone.rankingRows) << where;
                EXPECT_EQ(shared.pointTable, alone.pointTable) << where;
                // Hands are read last to first, so the shared text moves back within a game as
                // well. The test before the decrement keeps a game without hands out of the loop.
                for (std::size_t h = alone.handLines.size(); h-- > 0;) {
                    const auto handAlone = HandView::build(index, alone.handLines[h]);
                    const auto handShared = HandView::build(index, text, alone.handLines[h]);
                    EXPECT_EQ(handShared.lines, handAlone.lines) << where << " hand " << h;
                    EXPECT_EQ(handShared.hasHeader, handAlone.hasHeader) << where;
                    ++hands;
                }
            }
        }
    }
    // Keeps the test from passing on an empty corpus. Each hand counts twice, once per direction,
    // so 100 means 50 different hands.
    EXPECT_GE(hands, 100u);
}

// The view without display rows (what the export reads) is the full view less its rows: the same
// hands, scores, names, result section and error, on every game of the corpus, generated games
// of both header styles, and the games a conversion error ends.
TEST(GameView, ScoresOnlyViewIsTheViewWithoutItsRows) {
    TempDir dir;
    auto files = zuvex::test::corpusFiles();
    auto o = generatorOptions(31, 10, 40);
    // Where headers leave the riichi payments out, the points cannot come from the headline
    // figures alone, so this checks that the view without rows still accounts for them.
    o.riichiLeftOutPercent = 50;
    o.otherWriterPercent = 30;
    const GeneratedFile generated(o, "scoresonly");
    files.push_back(generated.path());
    // Both error files have one good hand before the bad one, so the partial results compared are
    // not empty. This one fails on a player's figure, the next on a figure beside names that
    // belong to no player.
    files.push_back(dir.write(
        "error.txt",
        sjText(gameLines({handLines("東1局 0本場(リーチ0) 対面 2600 上家 -2600 ", "40符"),
                          handLines("東2局 0本場(リーチ0) 下家 1000 あなた 1x00 ", "30符")}))));
    files.push_back(
        dir.write("headline.txt",
                  sjText(gameLines({handLines("東1局 0本場(リーチ0) 対面 2600 上家 -2600 ", "40符"),
                                    handLines("東2局 0本場(リーチ0) zz 2a00 yy", "40符")},
                                   false))));
    GameViewOptions scoresOnly;
    scoresOnly.displayRows = false;
    std::size_t games = 0, errors = 0;
    for (const auto& path : files) {
        const auto index = ScoreIndex::open(path);
        for (std::size_t g = 0; g < index.gameCount(); ++g) {
            const std::string where = path.filename().string() + " game " + std::to_string(g + 1);
            const auto full = GameView::build(index, g);
            const auto light = GameView::build(index, g, scoresOnly);
            EXPECT_EQ(light.error, full.error) << where;
            EXPECT_EQ(light.headerLine, full.headerLine) << where;
            EXPECT_EQ(light.playerCount, full.playerCount) << where;
            EXPECT_EQ(light.playerName, full.playerName) << where;
            EXPECT_EQ(light.resultLines, full.resultLines) << where;
            EXPECT_EQ(light.resultState, full.resultState) << where;
            EXPECT_EQ(light.handLines, full.handLines) << where;
            EXPECT_EQ(light.handRecordSizes, full.handRecordSizes) << where;
            EXPECT_EQ(light.headerStyle, full.headerStyle) << where;
            EXPECT_EQ(light.pointTable, full.pointTable) << where;
            // Fatal, because the loop below indexes the light view's hands by the full view's
            // count.
            ASSERT_EQ(light.handScores.size(), full.handScores.size()) << where;
            for (std::size_t h = 0; h < full.handScores.size(); ++h) {
                EXPECT_EQ(light.handScores[h].netChange, full.handScores[h].netChange) << where;
                EXPECT_EQ(light.handScores[h].riichiStood, full.handScores[h].riichiStood) << where;
            }
            EXPECT_TRUE(light.handRows.empty() && light.playerRows.empty() &&
                        light.rankingRows.empty())
                << where;
            ++games;
            errors += full.ok() ? 0 : 1;
        }
    }
    EXPECT_GE(games, 20u);
    // Exactly the two files written above: a conversion error in any corpus or generated game
    // would also change this count.
    EXPECT_EQ(errors, 2u);
}
