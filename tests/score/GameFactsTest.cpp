// Names, result rows and starting points of a game, from real files changed where a case needs
// a line the corpus lacks.
#include "score/GameFacts.h"
#include "ScoreFixture.h"
#include "score/GameView.h"
#include "score/ScoreIndex.h"
#include "score/ScoreLayout.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zuvex::score {
namespace {

using test::sj;

// The bytes stay as the file has them, in CP932, so Japanese text to be found or put in goes
// through sj first.
std::string corpusText(const char* name) {
    return test::readBytes(test::corpusDir() / name);
}

// Replaces the first match only. ASSERT_NE returns from this helper, not from the calling test,
// which is marked as failed but runs on with the text unchanged.
void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

TEST(GameFacts, ResultRowsAndPointsOfARealGame) {
    const auto index = ScoreIndex::open(test::corpusDir() / "02-tonnan-tonpuso-2games-2000.txt");
    const auto view = GameView::build(index, 0);
    // resultRows keeps the order of the ranking, while resultPoints below puts the same figures in
    // player order: 泉れい is first in rank but third on the player line, so 31 stands in rows[0] and
    // in points[2].
    const auto rows = resultRows(view);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].name, sj("泉れい"));
    EXPECT_EQ(rows[0].figure, 31.0);
    EXPECT_EQ(rows[3].name, sj("爆牌のたつ"));
    EXPECT_EQ(rows[3].figure, -28.0);
    // The figure comes from +31, a signed result, not from a point total such as 39500点.
    EXPECT_FALSE(rows[0].finalScore);
    // Players 1-4 of the player line: 流竜一 爆牌のたつ 泉れい yoko-chan.
    const auto points = resultPoints(view);
    EXPECT_EQ(points[0], 9.0);
    EXPECT_EQ(points[1], -28.0);
    EXPECT_EQ(points[2], 31.0);
    EXPECT_EQ(points[3], -12.0);
}

TEST(GameFacts, StartingPointsByTheRulesInTurn) {
    test::TempDir dir;
    std::string headerless = corpusText("02-tonnan-tonpuso-2games-2000.txt");
    // Without the 持点 line the names come from the hand headers.
    replaceOnce(headerless,
                sj("  持点27000 [1]流竜一 R1983 [2]爆牌のたつ R2073 [3]泉れい R1970 "
                   "[4]yoko-chan R2036\r\n"),
                "");
    // Copied without the 持点 line, which states 27000 outright and would leave nothing to work
    // back.
    std::string totals = headerless;
    // The result section giving final scores, 2000 below what a 27000 start reaches.
    replaceOnce(totals, "+31", sj("39500点"));
    // 泉れい reaches 41500 from a 27000 start; 39500 is 2000 less and so means 25000. The four new
    // totals add up to 100000, four times 25000.
    replaceOnce(totals, "+9", sj("33200点"));
    replaceOnce(totals, "-12", sj("19700点"));
    replaceOnce(totals, "-28", sj("7600点"));
    // Taken from headerless, not from totals, so the title alone tells the two usual starts apart.
    std::string tenhou = headerless;
    replaceOnce(tenhou, sj("東南戦ランキング超上級 490卓"), sj("天鳳 東南戦"));
    const struct {
        const char* name;
        std::string text;
        std::int64_t each;
    } cases[] = {
        {"持点", corpusText("02-tonnan-tonpuso-2games-2000.txt"), 27000},
        {"worked back from the totals", totals, 25000},
        {"東風荘's usual start", headerless, 27000},
        {"天鳳's usual start", tenhou, 25000},
    };
    for (const auto& c : cases) {
        const auto index = ScoreIndex::open(dir.write("game.txt", c.text));
        const auto view = GameView::build(index, 0);
        ASSERT_TRUE(view.ok()) << c.name;
        std::string title, player;
        TextFile file;
        file.open(index.path());
        index.getPosText(file, view.headerLine, title);
        index.getPosText(file, view.headerLine + 1, player);
        // With the 持点 line gone, a hand header can follow the title at once; it must not be passed
        // on as a player line.
        if (layout::isHandHeader(player))
            player.clear();
        const auto start = startingScores(view, layout::gameTitle(title), player);
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(start[static_cast<std::size_t>(p)], c.each) << c.name << " player " << p + 1;
    }
}

TEST(GameFacts, ACutOutInTheMiddleOfAGameStartsWithItsSticksPaid) {
    // 05: 東1局 1本場(リーチ2), no 持点, a 天鳳 title: 25000 each, two sticks taken in turn.
    const auto index = ScoreIndex::open(test::corpusDir() / "05-tenhou-cut-no-player-line.txt");
    const auto view = GameView::build(index, 0);
    TextFile file;
    file.open(index.path());
    std::string title;
    index.getPosText(file, view.headerLine, title);
    const auto start = startingScores(view, layout::gameTitle(title), "");
    // 25000 - 1000 for each of the first two players; with the 2000 in sticks on the table the sum
    // is still 100000.
    EXPECT_EQ(start, (std::array<std::int64_t, 4>{24000, 24000, 25000, 25000}));
}

TEST(GameFacts, AnUnnamedPlayerTakesTheNameTheResultSectionAdds) {
    test::TempDir dir;
    std::string text = corpusText("05-tenhou-cut-no-player-line.txt");
    text += sj("  ---- 試合結果 ----\r\n  1位 愛内里菜 +50\r\n  2位 ネームレス７ +20\r\n"
               "  3位 ガミゴン -23\r\n  4位 ranu- -47\r\n");
    const auto index = ScoreIndex::open(dir.write("game.txt", text));
    const auto view = GameView::build(index, 0);
    ASSERT_TRUE(view.ok());
    auto names = gameNames(view);
    // Both lists are sorted because the test asks only that the four names are there, not at which
    // seat the added one lands.
    std::sort(names.begin(), names.end());
    auto expected =
        std::array<std::string, 4>{sj("ガミゴン"), sj("ネームレス７"), sj("愛内里菜"), "ranu-"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

} // namespace
} // namespace zuvex::score
