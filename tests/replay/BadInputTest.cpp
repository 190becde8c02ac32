// Records the steps cannot play soundly: each gives a clear outcome, touches no other seat, and
// still steps back to the start and forward again to the same table.
#include "ReplayFixture.h"
#include "replay/Tiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace zuvex::replay {
namespace {

using test::handRecord;
using test::kFiller;
using test::sj;
using test::Table;
using ::testing::Contains;
using ::testing::Not;
using ::testing::StartsWith;

struct BadCase {
    const char* name;
    const char* seat1; // seat 1's starting hand (UTF-8)
    std::string moves; // one move line (UTF-8)
    // Seats the record never names: they must stay exactly as they started.
    std::vector<int> untouched;
    std::function<void(const Table&, const ReplayState& start)> check;
};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

class BadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInput, PlaysSafelyAndStepsBack) {
    const BadCase& c = GetParam();
    Table t;
    ASSERT_TRUE(t.start(handRecord({c.seat1, kFiller, kFiller, kFiller}, {c.moves})).ok());
    const ReplayState start = t.state();
    t.forwardAll();
    const ReplayState end = t.state();
    c.check(t, start);
    for (int seat : c.untouched) {
        EXPECT_EQ(end.concealed[seat], start.concealed[seat]) << "seat " << seat;
        EXPECT_EQ(end.melds[seat], "") << "seat " << seat;
        EXPECT_EQ(end.discardMarks[seat], "") << "seat " << seat;
        EXPECT_EQ(end.rows.discardCount[seat], 0) << "seat " << seat;
    }
    const int last = t.driver.nextMove();
    t.backTo(-1);
    EXPECT_EQ(t.driver.nextMove(), -1);
    for (int seat = 1; seat <= 4; ++seat) {
        EXPECT_EQ(sortedHand(t.state().concealed[seat]), sortedHand(start.concealed[seat]))
            << "seat " << seat;
        EXPECT_EQ(t.state().melds[seat], "") << "seat " << seat;
        EXPECT_EQ(t.state().rows.discardCount[seat], 0) << "seat " << seat;
    }
    EXPECT_EQ(t.state().doraShown, 1);
    t.forwardAll();
    EXPECT_EQ(t.driver.nextMove(), last);
    EXPECT_TRUE(t.state() == end) << "forward again differs";
}

const std::string kEastHand = "1m2m3m4m5m6m7m8m9m1p2p東東";

INSTANTIATE_TEST_SUITE_P(
    ReplayEngine, BadInput,
    ::testing::Values(
        // A player digit the game does not have: the token sits nowhere.
        BadCase{"PlayerDigitOutsideTheGame",
                kFiller.c_str(),
                "9G1m 0d1m 5N 7A",
                {1, 2, 3, 4},
                [](const Table& table, const ReplayState&) {
                    EXPECT_EQ(table.engine.moves().line(3), "0A");
                    EXPECT_EQ(table.state().endingSeat, "0");
                    EXPECT_THAT(table.drawing.calls, Not(Contains(StartsWith("frame"))));
                }},
        // Calls and wins at move index 0 have no discard to take.
        BadCase{"PonAtIndexZero",
                kEastHand.c_str(),
                "1N",
                {2, 3, 4},
                [](const Table& table, const ReplayState& s) {
                    EXPECT_EQ(table.state().concealed[1], s.concealed[1]);
                    EXPECT_EQ(table.state().melds[1], "");
                    EXPECT_TRUE(table.events.calls.size() == 1); // only the end of the hand
                }},
        BadCase{"ChiAtIndexZero",
                kFiller.c_str(),
                "1C2m3m",
                {2, 3, 4},
                [](const Table& table, const ReplayState& s) {
                    EXPECT_EQ(table.state().concealed[1], s.concealed[1]);
                }},
        BadCase{"OpenKanAtIndexZero",
                "1m2m3m4m5m6m7m8m9m1p東東東",
                "1K東",
                {2, 3, 4},
                [](const Table& table, const ReplayState& s) {
                    EXPECT_EQ(table.state().concealed[1], s.concealed[1]);
                    EXPECT_EQ(table.state().doraShown, 1);
                }},
        BadCase{"WinAtIndexZero",
                kFiller.c_str(),
                "1A",
                {2, 3, 4},
                [](const Table& table, const ReplayState&) {
                    EXPECT_EQ(table.state().endingSeat, "1");
                    EXPECT_THAT(table.drawing.calls, Not(Contains(StartsWith("frame"))));
                    EXPECT_THAT(table.events.calls, Contains("playCue a"));
                }},
        // Calls whose hand tiles are missing change nothing.
        BadCase{"PonTilesNotInHand",
                kFiller.c_str(),
                "2G東 2D東 1N",
                {3, 4},
                [](const Table& table, const ReplayState& s) {
                    EXPECT_EQ(table.state().concealed[1], s.concealed[1]);
                    EXPECT_EQ(table.state().melds[1], "");
                    EXPECT_EQ(table.state().discardMarks[2], "0");
                    EXPECT_THAT(table.drawing.calls, Not(Contains(StartsWith("claim"))));
                    EXPECT_THAT(table.events.calls, Not(Contains("playCue N")));
                }},
        BadCase{"LongPonSecondTileMissing",
                "1m2m3m4m5m6m7m8m9m1p2p3p5p",
                "2G5p 2D5p 1N5p5p",
                {3, 4},
                [](const Table& table, const ReplayState& s) {
                    EXPECT_EQ(table.state().concealed[1], s.concealed[1]);
                    EXPECT_EQ(table.state().discardMarks[2], "0");
                }},
        BadCase{"ChiTilesNotInHand",
                kFiller.c_str(),
                "4G3s 4D3s 1C4s5s",
                {2, 3},
                [](const Table& table, const ReplayState& s) {
                    EXPECT_EQ(table.state().concealed[1], s.concealed[1]);
                    EXPECT_EQ(table.state().discardMarks[4], "0");
                }},
        BadCase{"KanWithTwoTiles",
                kEastHand.c_str(),
                "1G1s 1K東",
                {2, 3, 4},
                [](const Table& table, const ReplayState&) {
                    EXPECT_EQ(table.state().melds[1], "");
                    EXPECT_EQ(table.state().doraShown, 1);
                    EXPECT_THAT(table.events.calls, Not(Contains("playCue K")));
                }},
        BadCase{"AddedKanWithoutPon",
                "1m2m3m4m5m6m7m8m9m1p2p3p東",
                "1G1s 1K東",
                {2, 3, 4},
                [](const Table& table, const ReplayState&) {
                    EXPECT_EQ(table.state().melds[1], "");
                    EXPECT_EQ(table.state().doraShown, 1);
                }},
        BadCase{"CallAfterADraw",
                kEastHand.c_str(),
                "2G東 1N",
                {3, 4},
                [](const Table& table, const ReplayState&) {
                    EXPECT_EQ(table.state().melds[1], "");
                    EXPECT_EQ(table.state().discardMarks[2], "");
                }},
        BadCase{"CallOfOwnDiscard",
                kEastHand.c_str(),
                "1G東 1D東 1N",
                {2, 3, 4},
                [](const Table& table, const ReplayState&) {
                    EXPECT_EQ(table.state().melds[1], "");
                    EXPECT_EQ(table.state().discardMarks[1], "0");
                }},
        // Discards: of a tile not held, without the seat's own move before it, from an empty
        // hand, with fields too short or not tile codes.
        BadCase{"DiscardTileNotInHand",
                kFiller.c_str(),
                "1G1s 1d9s",
                {2, 3, 4},
                [](const Table& table, const ReplayState& s) {
                    EXPECT_EQ(table.state().concealed[1], sortedHand(s.concealed[1] + "1s"));
                    EXPECT_EQ(table.state().rows.discardCount[1], 1);
                }},
        BadCase{"DiscardAfterAnotherSeatsMove",
                kFiller.c_str(),
                "1G1s 1D1s 2d1m",
                {3, 4},
                [](const Table& table, const ReplayState&) {
                    EXPECT_EQ(table.state().discardMarks[2], "0");
                    EXPECT_EQ(table.state().rows.discardCount[2],
                              0); // not placed: nothing could undo it
                    EXPECT_EQ(table.state().rows.discardCount[1], 1);
                }},
        BadCase{"DiscardFromEmptyHand",
                "",
                "1G 1D1m",
                {2, 3, 4},
                [](const Table& table, const ReplayState&) {
                    EXPECT_EQ(table.state().concealed[1], "");
                    EXPECT_EQ(table.state().rows.discardCount[1], 1);
                }},
        BadCase{"ShortAndForeignFields",
                kFiller.c_str(),
                "1G 1d 1 1Gxx 1dxx 1K 1N",
                {2, 3, 4},
                [](const Table& table, const ReplayState& s) {
                    EXPECT_EQ(table.state().concealed[1], s.concealed[1]);
                }},
        BadCase{"UnknownActionLetter",
                kFiller.c_str(),
                "1Z5m 1G1s 1z",
                {2, 3, 4},
                [](const Table& table, const ReplayState& s) {
                    EXPECT_EQ(table.state().concealed[1], s.concealed[1] + "1s");
                    EXPECT_THAT(table.drawing.calls, Not(Contains(StartsWith("discard"))));
                }},
        // More discards than a row has room for: the 34th on are not placed.
        BadCase{"MoreThan33Discards",
                kFiller.c_str(),
                repeat("1G5m 1D5m ", 40),
                {2, 3, 4},
                [](const Table& table, const ReplayState&) {
                    EXPECT_EQ(table.state().discardMarks[1].size(), 40u);
                    EXPECT_EQ(table.state().rows.discardCount[1], 33);
                }},
        BadCase{"RonOnAnUnplacedDiscard",
                kFiller.c_str(),
                repeat("2G5m 2D5m ", 34) + "1A",
                {3, 4},
                [](const Table& table, const ReplayState&) {
                    EXPECT_EQ(table.state().rows.discardCount[2], 33);
                    EXPECT_THAT(table.drawing.calls, Not(Contains(StartsWith("frame"))));
                }},
        // A move line far beyond 255 bytes is read whole.
        BadCase{"LongMoveLine",
                kFiller.c_str(),
                repeat("1G5m 1D5m 2G6m 2D6m ", 20),
                {3, 4},
                [](const Table& table, const ReplayState&) {
                    EXPECT_EQ(table.engine.moves().count(), 82);
                    EXPECT_EQ(table.state().rows.discardCount[2], 20);
                }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(BadInput, UndoingAMeldThatIsNotThereChangesNothing) {
    Table t;
    ASSERT_TRUE(t.start(handRecord({kEastHand, kFiller, kFiller, kFiller}, {"2G東 2D東 1N"})).ok());
    t.forwardTo(3);
    ASSERT_EQ(t.state().melds[1], sj("0東0東3東"));
    t.engine.state().melds[1] = sj("11m02m03m");
    const ReplayState before = t.state();
    t.drawing.take();
    t.backTo(2);
    EXPECT_EQ(t.state().melds[1], before.melds[1]);
    EXPECT_EQ(t.state().concealed[1], before.concealed[1]);
    EXPECT_EQ(t.state().discardMarks[2], "N");
    EXPECT_THAT(t.drawing.calls, Not(Contains(StartsWith("erase"))));
    EXPECT_THAT(t.drawing.calls, Not(Contains(StartsWith("claim"))));
}

TEST(BadInput, EndLineIsNeverPlayed) {
    Table t;
    ASSERT_TRUE(t.start(handRecord({kFiller, kFiller, kFiller, kFiller}, {"1G5m"})).ok());
    const ReplayState start = t.state();
    EXPECT_EQ(t.engine.stepForward(2), StepOutcome::Played); // "[END]"
    t.engine.stepBack(2);
    EXPECT_EQ(t.engine.stepForward(99), StepOutcome::Played);
    t.engine.stepBack(-1);
    EXPECT_TRUE(t.state() == start);
    EXPECT_TRUE(t.drawing.calls.empty());
}

} // namespace
} // namespace zuvex::replay
