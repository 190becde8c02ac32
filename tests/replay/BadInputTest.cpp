// Records the steps cannot play soundly: each gives a clear outcome, touches no other seat, and
// still steps back to the very start and forward again to the same state.
#include "ReplayFixture.h"
#include "replay/Tiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace zuvex::replay {
namespace {

using test::handRecord;
using test::handText;
using test::kFiller;
using test::marksText;
using test::meldsText;
using test::Trace;
using ::testing::Contains;
using ::testing::Not;

struct BadCase {
    const char* name;
    const char* seat1; // player 1's starting hand (UTF-8)
    std::string moves; // one move line (UTF-8)
    // Players the record never names: their seats must stay exactly as they started.
    std::vector<int> untouched;
    std::function<void(const Trace&, const HandState& start)> check;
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
    Trace t;
    ASSERT_TRUE(t.start(handRecord({c.seat1, kFiller, kFiller, kFiller}, {c.moves})).ok());
    const HandState start = t.state();
    t.forwardAll();
    const HandState end = t.state();
    c.check(t, start);
    for (int player : c.untouched)
        EXPECT_EQ(t.seat(player), start.seats[static_cast<std::size_t>(player - 1)])
            << "player " << player;
    const int last = t.driver.nextMove();
    t.backTo(-1);
    EXPECT_EQ(t.driver.nextMove(), -1);
    EXPECT_EQ(t.driver.model().played(), 0);
    EXPECT_TRUE(t.state() == start) << "back at the start differs";
    t.forwardAll();
    EXPECT_EQ(t.driver.nextMove(), last);
    EXPECT_TRUE(t.state() == end) << "forward again differs";
}

const std::string kEastHand = "1m2m3m4m5m6m7m8m9m1p2p東東";

INSTANTIATE_TEST_SUITE_P(
    TraceStep, BadInput,
    ::testing::Values(
        // A player digit the game does not have: the token sits nowhere.
        BadCase{"PlayerDigitOutsideTheGame",
                kFiller.c_str(),
                "9G1m 0d1m 5N 7A",
                {1, 2, 3, 4},
                [](const Trace& trace, const HandState&) {
                    EXPECT_EQ(trace.moves()[3].line, "0A");
                    EXPECT_EQ(trace.state().winner, std::nullopt);
                    EXPECT_EQ(trace.state().wonOn, WonOn::None);
                }},
        // Calls and wins at move index 0 have no discard to take.
        BadCase{"PonAtIndexZero",
                kEastHand.c_str(),
                "1N",
                {1, 2, 3, 4},
                [](const Trace& trace, const HandState&) {
                    EXPECT_EQ(trace.events.calls.size(), 1u); // only the end of the hand
                }},
        BadCase{"ChiAtIndexZero",
                kFiller.c_str(),
                "1C2m3m",
                {1, 2, 3, 4},
                [](const Trace&, const HandState&) {}},
        BadCase{
            "OpenKanAtIndexZero",
            "1m2m3m4m5m6m7m8m9m1p東東東",
            "1K東",
            {1, 2, 3, 4},
            [](const Trace& trace, const HandState&) { EXPECT_EQ(trace.state().doraShown, 1); }},
        BadCase{"WinAtIndexZero",
                kFiller.c_str(),
                "1A",
                {1, 2, 3, 4},
                [](const Trace& trace, const HandState&) {
                    EXPECT_EQ(trace.state().winner, Seat{0});
                    // On a discard of nobody: no tile to frame.
                    EXPECT_EQ(trace.state().wonOn, WonOn::Discard);
                    EXPECT_EQ(trace.state().wonFrom, std::nullopt);
                    EXPECT_THAT(trace.events.calls, Contains("playCue a"));
                }},
        // Calls whose hand tiles are missing change nothing.
        BadCase{"PonTilesNotInHand",
                kFiller.c_str(),
                "2G東 2D東 1N",
                {1, 3, 4},
                [](const Trace& trace, const HandState&) {
                    EXPECT_EQ(marksText(trace.seat(2)), "0");
                    EXPECT_THAT(trace.events.calls, Not(Contains("playCue N")));
                }},
        BadCase{
            "LongPonSecondTileMissing",
            "1m2m3m4m5m6m7m8m9m1p2p3p5p",
            "2G5p 2D5p 1N5p5p",
            {1, 3, 4},
            [](const Trace& trace, const HandState&) { EXPECT_EQ(marksText(trace.seat(2)), "0"); }},
        BadCase{
            "ChiTilesNotInHand",
            kFiller.c_str(),
            "4G3s 4D3s 1C4s5s",
            {1, 2, 3},
            [](const Trace& trace, const HandState&) { EXPECT_EQ(marksText(trace.seat(4)), "0"); }},
        BadCase{"KanWithTwoTiles",
                kEastHand.c_str(),
                "1G1s 1K東",
                {2, 3, 4},
                [](const Trace& trace, const HandState&) {
                    EXPECT_EQ(meldsText(trace.seat(1)), "");
                    EXPECT_EQ(trace.state().doraShown, 1);
                    EXPECT_THAT(trace.events.calls, Not(Contains("playCue K")));
                }},
        BadCase{"AddedKanWithoutPon",
                "1m2m3m4m5m6m7m8m9m1p2p3p東",
                "1G1s 1K東",
                {2, 3, 4},
                [](const Trace& trace, const HandState&) {
                    EXPECT_EQ(meldsText(trace.seat(1)), "");
                    EXPECT_EQ(trace.state().doraShown, 1);
                }},
        BadCase{
            "CallAfterADraw",
            kEastHand.c_str(),
            "2G東 1N",
            {1, 3, 4},
            [](const Trace& trace, const HandState&) { EXPECT_EQ(marksText(trace.seat(2)), ""); }},
        BadCase{"CallOfOwnDiscard",
                kEastHand.c_str(),
                "1G東 1D東 1N",
                {2, 3, 4},
                [](const Trace& trace, const HandState&) {
                    EXPECT_EQ(meldsText(trace.seat(1)), "");
                    EXPECT_EQ(marksText(trace.seat(1)), "0");
                }},
        // Discards: of a tile not held, without the seat's own move before it, from an empty
        // hand, with fields too short or not tile codes.
        BadCase{"DiscardTileNotInHand",
                kFiller.c_str(),
                "1G1s 1d9s",
                {2, 3, 4},
                [](const Trace& trace, const HandState& s) {
                    EXPECT_EQ(handText(trace.seat(1)),
                              sortedHand(textOf(s.seats[0].concealed) + "1s"));
                    EXPECT_EQ(trace.seat(1).discards.size(), 1u);
                }},
        BadCase{"DiscardAfterAnotherSeatsMove",
                kFiller.c_str(),
                "1G1s 1D1s 2d1m",
                {3, 4},
                [](const Trace& trace, const HandState&) {
                    EXPECT_EQ(marksText(trace.seat(1)), "0");
                    EXPECT_EQ(marksText(trace.seat(2)), "0");
                }},
        BadCase{"DiscardFromEmptyHand",
                "",
                "1G 1D1m",
                {2, 3, 4},
                [](const Trace& trace, const HandState&) {
                    EXPECT_EQ(handText(trace.seat(1)), "");
                    EXPECT_EQ(trace.seat(1).discards.size(), 1u);
                }},
        BadCase{"ShortAndForeignFields",
                kFiller.c_str(),
                "1G 1d 1 1Gxx 1dxx 1K 1N",
                {2, 3, 4},
                [](const Trace& trace, const HandState& s) {
                    EXPECT_EQ(trace.seat(1).concealed, s.seats[0].concealed);
                }},
        BadCase{"UnknownActionLetter",
                kFiller.c_str(),
                "1Z5m 1G1s 1z",
                {2, 3, 4},
                [](const Trace& trace, const HandState& s) {
                    EXPECT_EQ(handText(trace.seat(1)), textOf(s.seats[0].concealed) + "1s");
                    EXPECT_TRUE(trace.seat(1).discards.empty());
                }},
        // More discards than a row has room for: the model keeps them all (the rows' room is
        // the scene's).
        BadCase{"MoreThan33Discards",
                kFiller.c_str(),
                repeat("1G5m 1D5m ", 40),
                {2, 3, 4},
                [](const Trace& trace, const HandState&) {
                    EXPECT_EQ(marksText(trace.seat(1)), std::string(40, '0'));
                }},
        // A move line far beyond 255 bytes is read whole.
        BadCase{"LongMoveLine",
                kFiller.c_str(),
                repeat("1G5m 1D5m 2G6m 2D6m ", 20),
                {3, 4},
                [](const Trace& trace, const HandState&) {
                    EXPECT_EQ(trace.moves().size(), 82u);
                    EXPECT_EQ(trace.seat(2).discards.size(), 20u);
                }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(BadInput, EndLineIsNeverPlayed) {
    const auto record = handRecord({kFiller, kFiller, kFiller, kFiller}, {"1G5m"});
    HandModel model;
    ASSERT_TRUE(model.start(record, false));
    const HandState start = model.state();
    // "[END]" played on its own changes nothing, and its undo takes nothing back.
    ASSERT_TRUE(model.moves()[2].listEnd);
    EXPECT_FALSE(model.play(model.moves()[2]).applied);
    EXPECT_TRUE(model.state() == start);
    EXPECT_TRUE(model.undo());
    EXPECT_TRUE(model.state() == start);
    // The trace stops before it.
    Trace t;
    ASSERT_TRUE(t.start(record).ok());
    t.forwardAll();
    EXPECT_EQ(t.driver.nextMove(), 2);
    EXPECT_EQ(t.driver.forwardTick(), TickResult::Stop);
    EXPECT_EQ(t.driver.model().played(), 2);
}

} // namespace
} // namespace zuvex::replay
