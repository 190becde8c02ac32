/*
 * Checks where a hand's record stops when read from a score file, and what the status caption
 * keeps when hands are hidden. Each record case is appended to the lines of a game without hands,
 * written to a temporary file and indexed; GameView then finds the hand's header line, which
 * HandView::build reads from. The kept lines must be a prefix of the record, so a case states only
 * their count.
 */
#include "score/HandView.h"
#include "score/GameView.h"

#include "ScoreFixture.h"

#include <gtest/gtest.h>

using namespace zuvex::score;
using namespace zuvex::test;

namespace {

// The hand view of the first hand of a game whose first hand record is record (UTF-8 lines,
// the header first), followed by the given tail lines.
HandView firstHand(const TempDir& dir, std::vector<std::string> record,
                   const std::vector<std::string>& tail = {}) {
    auto game = gameLines({}, false);
    game.insert(game.end(), record.begin(), record.end());
    game.insert(game.end(), tail.begin(), tail.end());
    const auto index = ScoreIndex::open(dir.write("h.txt", sj(joinLines(game, "\r\n", false))));
    const auto view = GameView::build(index, 0);
    EXPECT_FALSE(view.handLines.empty());
    // EXPECT_FALSE does not stop the function, so this return keeps handLines[0] from being read
    // when no hand was found.
    if (view.handLines.empty())
        return {};
    return HandView::build(index, view.handLines[0]);
}

TEST(HandView, RecordEnds) {
    const std::string header = "  東1局 0本場(リーチ0) 対面 2600 上家 -2600 ";
    const std::string outcome = "    40符";
    const std::string start = "    [1東]1m2m3m";
    const std::string dora = "    [表ドラ]3s [裏ドラ]";
    struct Case {
        const char* name;
        std::vector<std::string> record;
        // Counts the header and outcome too: a blank third line gives 2, a blank outcome line
        // still gives 3.
        std::size_t lines;
    };
    const Case cases[] = {
        {"blank_line_ends_it", {header, outcome, start, "", dora}, 3},
        {"short_line_ends_it", {header, outcome, start, "  ab", dora}, 3},
        {"line_with_kyoku_ends_it", {header, outcome, start, "    流局のあと", dora}, 3},
        {"result_line_ends_it", {header, outcome, start, dora, "  ---- 試合結果 ----", "  1位"}, 4},
        {"next_header_ends_it",
         {header, outcome, start, "  東2局 0本場(リーチ0) 対面 1 ", "    30符"},
         3},
        {"end_of_file_ends_it", {header, outcome, start, dora}, 4},
        {"blank_after_outcome", {header, outcome, "", start}, 2},
        // The outcome line goes in whatever it holds.
        {"outcome_kept_unconditionally", {header, "", start}, 3},
        {"header_before_last_line", {header, outcome}, 2},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const auto view = firstHand(dir, c.record);
        ASSERT_TRUE(view.ok()) << c.name;
        ASSERT_EQ(view.lines.size(), c.lines) << c.name;
        for (std::size_t i = 0; i < c.lines; ++i)
            EXPECT_EQ(view.lines[i], sj(c.record[i])) << c.name << " line " << i;
        // Two lines are only header and outcome; tracing needs at least one line after them.
        EXPECT_EQ(view.traceable(), c.lines >= 3) << c.name;
    }
}

TEST(HandView, OutsideTheIndexIsEmpty) {
    TempDir dir;
    // Lines are numbered from 1, so 0 and 3 lie just outside this two-line file.
    const auto index = ScoreIndex::open(dir.write("a.txt", "a\r\nb\r\n"));
    EXPECT_TRUE(HandView::build(index, 0).lines.empty());
    EXPECT_TRUE(HandView::build(index, 3).lines.empty());
    // The last line as a header: only it, no outcome line to read.
    EXPECT_EQ(HandView::build(index, 2).lines, (std::vector<std::string>{"b"}));
}

TEST(HandView, StatusCaptionInHiddenHandsMode) {
    // Hiding cuts the row right after its colon, dropping winner, points and outcome.
    const std::string row = sj(" 東1局 0本場:対面        [ 2600]:40符");
    EXPECT_EQ(HandView::statusCaption(row, false), row);
    EXPECT_EQ(HandView::statusCaption(row, true), sj(" 東1局 0本場:"));
}

} // namespace
