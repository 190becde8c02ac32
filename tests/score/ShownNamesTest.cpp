// The names the lists show, and the facts of a game read once for the lists, the labels and the
// export: player segments of both writers to the name and row shown, and a result section after
// hands without a game header read as that game's result.
#include "ScoreFixture.h"
#include "score/GameFacts.h"
#include "score/GameView.h"
#include "score/RowFormat.h"
#include "score/ScoreIndex.h"
#include "score/ScoreLayout.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace zuvex::score {
namespace {

using test::sj;

std::string corpusText(const char* name) {
    return test::readBytes(test::corpusDir() / name);
}

TEST(ShownNames, ASegmentOfEitherWriterToTheNameAndRowShown) {
    const struct {
        const char* segment; // as it stands between " [n]" and " [n+1]"
        const char* bare;    // the name shown everywhere
        const char* row;     // the player list's row
    } cases[] = {
        // The other writer: name/rank/sex and the rating; rank, sex and rating are no name.
        {"ガミゴン/七段/男 R2104", "ガミゴン", "ガミゴン      R2104"},
        {"やむやむ。/七段/男 R2090", "やむやむ。", "やむやむ。    R2090"},
        {"ネームレス７/七段/女 R2053", "ネームレス７", "ネームレス７  R2053"},
        {"④センチ/八段/男 R2180", "④センチ", "④センチ      R2180"},
        // Longer than the 14 bytes of the row's name field: whole, one blank before the rating.
        {"なりたぶらいあん/七段/男 R2124", "なりたぶらいあん", "なりたぶらいあん R2124"},
        {"リップルラップル/七段/女 R2112", "リップルラップル", "リップルラップル R2112"},
        // The 14th byte inside a kanji: the name is not cut there.
        {"あいうえおかxき/初段/男 R1500", "あいうえおかxき", "あいうえおかxき R1500"},
        // Without a rank, without sex and rank, without a rating, an "R" in a name that has
        // no rating.
        {"tca00/男 R2130", "tca00", "tca00         R2130"},
        {"hhhdhhh/七段/男", "hhhdhhh", "hhhdhhh       "},
        {"Ryo/七段/男", "Ryo", "Ryo           "},
        {"ranu-/ R2185", "ranu-", "ranu-         R2185"},
        // 東風荘's own segments: the rows they always had.
        {"流竜一 R1983", "流竜一", "流竜一        R1983"},
        {"yoko-chan R2036", "yoko-chan", "yoko-chan     R2036"},
        {"爆牌のたつ R2073", "爆牌のたつ", "爆牌のたつ    R2073"},
    };
    for (const auto& c : cases) {
        const auto seg = layout::splitSegment(sj(c.segment));
        EXPECT_EQ(layout::bareName(seg.name), sj(c.bare)) << c.segment;
        EXPECT_EQ(rows::shownPlayerRow(seg.name, seg.rating), sj(c.row)) << c.segment;
        if (std::string_view(c.segment).find('/') == std::string_view::npos) {
            EXPECT_EQ(rows::shownPlayerRow(seg.name, seg.rating),
                      rows::playerRow(seg.name, seg.rating))
                << c.segment;
        }
    }
}

TEST(ShownNames, RealGamesListBareNames) {
    const struct {
        const char* file;
        std::size_t game;
        std::vector<const char*> rows;
    } cases[] = {
        {"03-tenhou-hounan-3games.txt",
         0,
         {"ガミゴン      R2104", "愛内里菜      R2139", "ranu-         R2185",
          "ネームレス７  R2053"}},
        {"03-tenhou-hounan-3games.txt",
         2,
         {"なりたぶらいあん R2124", "リップルラップル R2112", "tca00         R2130",
          "④センチ      R2180"}},
        {"02-tonnan-tonpuso-2games-2000.txt",
         0,
         {"流竜一        R1983", "爆牌のたつ    R2073", "泉れい        R1970",
          "yoko-chan     R2036"}},
    };
    for (const auto& c : cases) {
        const auto index = ScoreIndex::open(test::corpusDir() / c.file);
        const auto view = GameView::build(index, c.game);
        ASSERT_TRUE(view.ok()) << c.file;
        ASSERT_EQ(view.playerRows.size(), c.rows.size()) << c.file;
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(view.playerRows[r], sj(c.rows[r])) << c.file << " row " << r;
    }
}

// 03's first game with its header and player line taken away: the hands and the result section
// read as one game, the same ranking, totals and running points as with them.
TEST(ShownNames, AResultSectionAfterHandsWithoutAGameHeaderIsTheGamesResult) {
    test::TempDir dir;
    const std::string text = corpusText("03-tenhou-hounan-3games.txt");
    const std::string firstGame = text.substr(0, text.find(sj("===== 天鳳"), 10));
    std::string headless = firstGame.substr(firstGame.find("\r\n") + 2);
    headless = headless.substr(headless.find("\r\n") + 2);
    const auto index = ScoreIndex::open(dir.write("08.txt", headless));
    ASSERT_FALSE(index.headed(0));
    const auto view = GameView::build(index, 0);
    ASSERT_TRUE(view.ok()) << view.error;
    EXPECT_EQ(view.resultState, 0);
    // Worked by hand from the file: 25000 each at the start (the header of 東1局 leaves the
    // riichi payments out: 1000 + 1000 + 1000 - 3000 = 0 with two riichi standing), the final
    // totals the sum of each player's net changes over the 14 hands.
    const std::vector<std::string> ranking = {
        sj("1位 愛内里菜 +50       40700点"), sj("2位 ネームレス７ +20   39800点"),
        sj("3位 ガミゴン -23       16800点"), sj("4位 ranu- -47          2700点")};
    EXPECT_EQ(view.rankingRows, ranking);
    for (std::size_t p = 0; p < 4; ++p)
        EXPECT_EQ(view.pointTable[p].front(), 25000) << p;
    EXPECT_EQ(view.pointTable[0].back(), 16800);
    EXPECT_EQ(view.pointTable[1].back(), 40700);
    EXPECT_EQ(view.pointTable[2].back(), 2700);
    EXPECT_EQ(view.pointTable[3].back(), 39800);

    const auto headed = GameView::build(ScoreIndex::open(test::corpusDir() /
                                                         "03-tenhou-hounan-3games.txt"),
                                        0);
    EXPECT_EQ(view.pointTable, headed.pointTable);
    EXPECT_EQ(view.rankingRows, headed.rankingRows);
}

// 05 without its game header and with a result section of final scores: the players no hand
// header names take the result section's names, and the starting points are worked back from
// the final scores instead of being assumed.
TEST(ShownNames, StartingPointsWorkedBackFromAResultSectionWithoutAGameHeader) {
    test::TempDir dir;
    std::string text = corpusText("05-tenhou-cut-no-player-line.txt");
    text = text.substr(text.find("\r\n") + 2); // no game header
    // 東1局 1本場(リーチ2): ガミゴン (player 1) -1300, ネームレス７ (player 4) +3300. Final
    // scores chosen so that the start is 24000 / 25000 / 24000 / 25000: worked back, player 1
    // 22700 + 1300, player 4 28300 - 3300, players 2 and 3 (named ranu- and 愛内里菜 in rank
    // order) unchanged.
    text += sj("  ---- 試合結果 ----\r\n  1位 ネームレス７ 28300点\r\n  2位 ranu- 25000点\r\n"
               "  3位 愛内里菜 24000点\r\n  4位 ガミゴン 22700点\r\n");
    const auto index = ScoreIndex::open(dir.write("08.txt", text));
    const auto view = GameView::build(index, 0);
    ASSERT_TRUE(view.ok()) << view.error;
    EXPECT_EQ(view.resultState, 0);
    const std::array<std::int64_t, 4> start{24000, 25000, 24000, 25000};
    const std::array<std::int64_t, 4> total{22700, 25000, 24000, 28300};
    for (std::size_t p = 0; p < 4; ++p) {
        EXPECT_EQ(view.pointTable[p].front(), start[p]) << p;
        EXPECT_EQ(view.pointTable[p].back(), total[p]) << p;
    }
    const std::vector<std::string> players = {sj("ガミゴン      "), sj("ranu-         "),
                                              sj("愛内里菜      "), sj("ネームレス７  ")};
    EXPECT_EQ(view.playerRows, players);
    ASSERT_EQ(view.rankingRows.size(), 4u);
    EXPECT_EQ(view.rankingRows[1], sj("2位 ranu- 25000点      25000点"));
    EXPECT_EQ(view.rankingRows[3], sj("4位 ガミゴン 22700点   22700点"));
}

} // namespace
} // namespace zuvex::score
