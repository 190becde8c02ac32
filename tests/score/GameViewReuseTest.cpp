// One game view filled again and again (GameView::buildInto, as the export fills it) against a
// fresh view of each game: whatever the game before left in the view's lists (more hands, a
// fourth player, a result section, display rows, kept records, a front seat), every field is the
// fresh view's.
#include "score/GameView.h"

#include "support/GeneratedFile.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

using namespace zuvex::score;
using namespace zuvex::test;

namespace {

void expectSameHands(const GameView& a, const GameView& b, const std::string& where) {
    ASSERT_EQ(a.handScores.size(), b.handScores.size()) << where;
    for (std::size_t h = 0; h < a.handScores.size(); ++h) {
        const HandScore& x = a.handScores[h];
        const HandScore& y = b.handScores[h];
        EXPECT_EQ(x.playerCount, y.playerCount) << where << " hand " << h;
        EXPECT_EQ(x.headerChange, y.headerChange) << where << " hand " << h;
        EXPECT_EQ(x.riichiStood, y.riichiStood) << where << " hand " << h;
        EXPECT_EQ(x.sticksBefore, y.sticksBefore) << where << " hand " << h;
        EXPECT_EQ(x.drawn, y.drawn) << where << " hand " << h;
        EXPECT_EQ(x.ownStyle, y.ownStyle) << where << " hand " << h;
        EXPECT_EQ(x.style, y.style) << where << " hand " << h;
        EXPECT_EQ(x.netChange, y.netChange) << where << " hand " << h;
    }
}

void expectSameView(const GameView& a, const GameView& b, const std::string& where) {
    EXPECT_EQ(a.headerLine, b.headerLine) << where;
    EXPECT_EQ(a.threePlayer, b.threePlayer) << where;
    EXPECT_EQ(a.playerCount, b.playerCount) << where;
    EXPECT_EQ(a.playerName, b.playerName) << where;
    EXPECT_EQ(a.playerRows, b.playerRows) << where;
    EXPECT_EQ(a.frontSeat, b.frontSeat) << where;
    EXPECT_EQ(a.rankingRows, b.rankingRows) << where;
    EXPECT_EQ(a.resultLines, b.resultLines) << where;
    EXPECT_EQ(a.handRows, b.handRows) << where;
    EXPECT_EQ(a.handLines, b.handLines) << where;
    expectSameHands(a, b, where);
    EXPECT_EQ(a.handRecords, b.handRecords) << where;
    EXPECT_EQ(a.handRecordSizes, b.handRecordSizes) << where;
    EXPECT_EQ(a.headerStyle, b.headerStyle) << where;
    EXPECT_EQ(a.pointTable, b.pointTable) << where;
    EXPECT_EQ(a.resultState, b.resultState) << where;
    EXPECT_EQ(a.error, b.error) << where;
}

// The views a reader asks for: the window's (rows, a front seat by name), the export's (no rows)
// and one keeping the hands' records.
std::vector<GameViewOptions> optionKinds(const std::string& someName) {
    GameViewOptions window;
    window.useUserName = true;
    window.userName = someName;
    GameViewOptions scoresOnly;
    scoresOnly.displayRows = false;
    GameViewOptions records;
    records.keepHandRecords = true;
    return {window, scoresOnly, records};
}

void compareFile(const std::filesystem::path& path) {
    const auto index = ScoreIndex::open(path);
    ASSERT_TRUE(index.ok()) << path;
    TextFile file;
    file.open(index.path());
    const std::size_t games = index.gameCount();
    std::vector<std::size_t> order;
    for (std::size_t g = 0; g < games; ++g)
        order.push_back(g);
    for (std::size_t g = games; g-- > 0;)
        order.push_back(g);
    order.push_back(games); // no such game: an error, and the next view is whole again
    order.push_back(0);
    const auto first = GameView::build(index, 0);
    const auto kinds = optionKinds(first.playerName[1]);
    GameView reused;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t g = order[k];
        const GameViewOptions& options = kinds[k % kinds.size()];
        GameView::buildInto(index, file, nullptr, g, options, reused);
        const GameView fresh = GameView::build(index, file, g, options);
        expectSameView(reused, fresh,
                       path.filename().string() + " game " + std::to_string(g + 1) + " options " +
                           std::to_string(k % kinds.size()));
    }
}

TEST(GameViewReuse, AViewFilledAgainIsTheFreshView) {
    for (const auto& file : corpusFiles())
        compareFile(file);
    auto options = generatorOptions(23, 30, 50);
    options.otherWriterPercent = 50;
    options.riichiLeftOutPercent = 50;
    const GeneratedFile generated(options, "gameview-reuse");
    compareFile(generated.path());
}

} // namespace
