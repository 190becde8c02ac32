// The forward and backward steps of the trace on small hands: each kind of token, what the hand
// holds after it and after its undo, the cues and the end of the hand. A position holds one state
// however it was reached: taking a move back gives the state that move was played on. (Where the
// tiles lie on the table is the scene's, tests/table.)
#include "ReplayFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zuvex::replay {
namespace {

using test::handRecord;
using test::handText;
using test::kFiller;
using test::marksText;
using test::meldsText;
using test::sj;
using test::Trace;
using ::testing::ElementsAre;

// Four hands: player 1 holds the tiles the cases call with, the others filler.
std::vector<std::string> hands(const std::string& seat1) {
    return {seat1, kFiller, kFiller, kFiller};
}

TEST(ForwardStep, DrawThenDiscardOfTheDrawnTile) {
    Trace t;
    ASSERT_TRUE(t.start(handRecord(hands(kFiller), {"1G5p 1D5p"})).ok());
    t.forwardTo(1);
    EXPECT_EQ(handText(t.seat(1)), kFiller + "5p");
    EXPECT_EQ(t.state().turn, Seat{0});
    t.forwardTo(2);
    EXPECT_EQ(handText(t.seat(1)), kFiller);
    EXPECT_EQ(marksText(t.seat(1)), "0");
    ASSERT_EQ(t.seat(1).discards.size(), 1u);
    EXPECT_TRUE(t.seat(1).discards[0].drawn);
    EXPECT_EQ(t.seat(1).discards[0].tile, (Tile{13, false}));
    // Undoing the discard puts the drawn tile back at the end; undoing the draw takes it away.
    t.backTo(1);
    EXPECT_EQ(handText(t.seat(1)), kFiller + "5p");
    EXPECT_TRUE(t.seat(1).discards.empty());
    t.backTo(0);
    EXPECT_EQ(handText(t.seat(1)), kFiller);
}

TEST(ForwardStep, DiscardFromTheHandSortsAndItsUndoGivesTheHandBeforeIt) {
    // The drawn 5m stands last until a discard from the hand sorts it among the other m tiles;
    // taking the discard back gives the hand as it was before the discard.
    Trace t;
    ASSERT_TRUE(t.start(handRecord(hands(kFiller), {"1G5m 1d2m"})).ok());
    t.forwardTo(1);
    EXPECT_EQ(handText(t.seat(1)), kFiller + "5m");
    t.forwardAll();
    EXPECT_EQ(handText(t.seat(1)), "1m3m4m5m5m6m7m8m9m1p2p3p4p");
    EXPECT_FALSE(t.seat(1).discards[0].drawn);
    t.backTo(1);
    EXPECT_EQ(handText(t.seat(1)), kFiller + "5m");
}

struct CallCase {
    const char* name;
    const char* seat1; // player 1's hand (UTF-8)
    const char* moves; // the move line (UTF-8)
    const char* meld;  // player 1's meld text after the call
    const char* hand;  // player 1's hand after the call
    int discarder;     // the player whose discard is taken
    char cue;          // the sound cue, and the mark of the taken discard
};

class Calls : public ::testing::TestWithParam<CallCase> {};

TEST_P(Calls, BuildTheMeldAndTakeItBack) {
    const CallCase& c = GetParam();
    Trace t;
    ASSERT_TRUE(t.start(handRecord(hands(c.seat1), {c.moves})).ok());
    const int callLine = static_cast<int>(t.moves().size()) - 3;
    t.forwardTo(callLine);
    const HandState before = t.state();
    t.forwardTo(callLine + 1);
    EXPECT_EQ(meldsText(t.seat(1)), sj(c.meld));
    EXPECT_EQ(handText(t.seat(1)), sj(c.hand));
    EXPECT_EQ(marksText(t.seat(c.discarder)), std::string(1, c.cue));
    ASSERT_EQ(t.seat(1).melds.size(), 1u);
    EXPECT_EQ(t.seat(1).melds[0].calledFrom, Seat{c.discarder - 1});
    EXPECT_THAT(t.events.calls, ElementsAre(std::string("playCue ") + c.cue));
    for (int player = 2; player <= 4; ++player)
        EXPECT_EQ(meldsText(t.seat(player)), "");

    t.backTo(callLine);
    EXPECT_EQ(t.state(), before);
    EXPECT_EQ(marksText(t.seat(c.discarder)), "0"); // the discard stays, unmarked
    EXPECT_EQ(t.state().doraShown, 1);
}

INSTANTIATE_TEST_SUITE_P(
    TraceStep, Calls,
    ::testing::Values(
        // Pon from the left (player 4), the opposite seat (3) and the right (2).
        CallCase{"PonFromLeft", "1m2m3m4m5m6m7m8m9m1p2p東東", "4G東 4D東 1N", "1東0東0東",
                 "1m2m3m4m5m6m7m8m9m1p2p", 4, 'N'},
        CallCase{"PonFromOpposite", "1m2m3m4m5m6m7m8m9m1p2p東東", "3G東 3D東 1N", "0東2東0東",
                 "1m2m3m4m5m6m7m8m9m1p2p", 3, 'N'},
        CallCase{"PonFromRight", "1m2m3m4m5m6m7m8m9m1p2p東東", "2G東 2D東 1N", "0東0東3東",
                 "1m2m3m4m5m6m7m8m9m1p2p", 2, 'N'},
        // Short pon: the variant in the hand is found without case and moves as written.
        CallCase{"ShortPonWithVariantInHand", "1m2m3m4m5M5m6m7m8m9m1p2p3p", "4G5m 4D5m 1N",
                 "15m05M05m", "1m2m3m4m6m7m8m9m1p2p3p", 4, 'N'},
        CallCase{"ShortPonOfVariant", "1m2m3m4m5m5m6m7m8m9m1p2p3p", "3G5M 3D5M 1N", "05m25M05m",
                 "1m2m3m4m6m7m8m9m1p2p3p", 3, 'N'},
        CallCase{"LongPon", "1m2m3m4m5M5m6m7m8m9m1p2p3p", "2G5m 2D5m 1N5m5M", "05m05M35m",
                 "1m2m3m4m6m7m8m9m1p2p3p", 2, 'N'},
        // Chi: "1", the called tile, then t1 and t2 in the token's order.
        CallCase{"Chi", "1m2m3m4m5m6m7m8m9m1p2p5P6p", "4G7p 4D7p 1C6p5P", "17p06p05P",
                 "1m2m3m4m5m6m7m8m9m1p2p", 4, 'C'},
        CallCase{"ChiOrder", "1m2m3m4m5m6m7m8m9m1p2p3p4p", "4G5p 4D5p 1C4p3p", "15p04p03p",
                 "1m2m3m4m5m6m7m8m9m1p2p", 4, 'C'},
        // Open kans from each direction: the called unit first, second, last; a dora turns.
        CallCase{"OpenKanFromLeft", "1m2m3m4m5m6m7m8m9m1p白白白", "4G白 4D白 1K白", "1白0白0白0白",
                 "1m2m3m4m5m6m7m8m9m1p", 4, 'K'},
        CallCase{"OpenKanFromOpposite", "1m2m3m4m5m6m7m8m9m1p白白白", "3G白 3D白 1K白",
                 "0白2白0白0白", "1m2m3m4m5m6m7m8m9m1p", 3, 'K'},
        CallCase{"OpenKanFromRight", "1m2m3m4m5m6m7m8m9m1p白白白", "2G白 2D白 1K白", "0白0白0白3白",
                 "1m2m3m4m5m6m7m8m9m1p", 2, 'K'},
        CallCase{"OpenKanWithVariant", "1m2m3m4m5m6m7m8m9m1p5S5s5s", "4G5s 4D5s 1K5s",
                 "15s05S05s05s", "1m2m3m4m5m6m7m8m9m1p", 4, 'K'}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ForwardStep, ChiHasNoSortAndLeavesHandOrder) {
    // A starting hand as written, out of hand order: the chi takes its two tiles and leaves the
    // rest where they stood.
    Trace t;
    ASSERT_TRUE(
        t.start(handRecord(hands("9m1m2m3m4p4m5m6m7m8m1p2p3p"), {"4G5p 4D5p 1C4p3p"})).ok());
    t.forwardAll();
    EXPECT_EQ(handText(t.seat(1)), "9m1m2m3m4m5m6m7m8m1p2p");
}

TEST(KanSteps, OpenKanTurnsADoraAndItsUndoTurnsItBack) {
    Trace t;
    ASSERT_TRUE(t.start(handRecord(hands("1m2m3m4m5m6m7m8m9m1p白白白"), {"3G白 3D白 1K白 1G2p"},
                                   "[表ドラ]2s西 [裏ドラ]9s白"))
                    .ok());
    t.forwardTo(3);
    EXPECT_EQ(t.state().doraShown, 2);
    ASSERT_EQ(t.seat(1).melds.size(), 1u);
    EXPECT_EQ(t.seat(1).melds[0].kind, MeldKind::OpenKan);
    EXPECT_EQ(textOf(t.state().dora), sj("2s西"));
    EXPECT_EQ(textOf(t.state().ura), sj("9s白"));
    t.backTo(2);
    EXPECT_EQ(t.state().doraShown, 1);
    EXPECT_TRUE(t.seat(1).melds.empty());
}

TEST(TableRecords, TheMarkerFollowsTheMoverAndStaysThroughTheEndToken) {
    Trace t;
    ASSERT_TRUE(t.start(handRecord(hands(kFiller), {"1G5p 1d1m 2G7p 2d7p"})).ok());
    EXPECT_EQ(t.state().turn, std::nullopt);
    std::vector<std::optional<Seat>> turns;
    while (t.driver.forwardTick() == TickResult::Continue)
        turns.push_back(t.state().turn);
    turns.push_back(t.state().turn);
    EXPECT_THAT(turns, ElementsAre(Seat{0}, Seat{0}, Seat{1}, Seat{1}, Seat{1}));
    t.backTo(1);
    EXPECT_EQ(t.state().turn, Seat{0});
    t.backTo(0);
    EXPECT_EQ(t.state().turn, std::nullopt);
}

TEST(KanSteps, ClosedKanMarksNoDiscard) {
    Trace t;
    ASSERT_TRUE(
        t.start(handRecord(hands("1m2m3m4m5m6m7m8m9m東東東1p"), {"2G1s 2D1s 1G東 1K東"})).ok());
    t.forwardTo(3);
    const HandState before = t.state();
    t.forwardAll();
    EXPECT_EQ(meldsText(t.seat(1)), sj("0東0東0東0東"));
    EXPECT_EQ(t.seat(1).melds[0].kind, MeldKind::ClosedKan);
    EXPECT_EQ(t.seat(1).melds[0].calledFrom, std::nullopt);
    EXPECT_EQ(handText(t.seat(1)), "1m2m3m4m5m6m7m8m9m1p");
    EXPECT_EQ(marksText(t.seat(2)), "0");
    EXPECT_EQ(t.state().doraShown, 2);
    EXPECT_EQ(t.events.calls[0], "playCue K");
    t.backTo(3);
    EXPECT_EQ(t.state(), before);
    EXPECT_EQ(handText(t.seat(1)), sj("1m2m3m4m5m6m7m8m9m東東東1p東"));
    EXPECT_EQ(t.state().doraShown, 1);
}

TEST(KanSteps, AddedKanInsertsInFrontOfThePonAndAWinOnItIsTold) {
    Trace t;
    ASSERT_TRUE(t.start(handRecord(hands("1m2m3m4m5m6m7m8m9m1p2p東東"),
                                   {"4G東 4D東 1N 1d2p 2G1s 2D1s 3G1s 3D1s 4G1s 4D1s",
                                    "1G東 1K東 1G9p 1A"}))
                    .ok());
    t.forwardTo(12);
    EXPECT_EQ(meldsText(t.seat(1)), sj("X東1東0東0東"));
    EXPECT_EQ(t.seat(1).melds[0].kind, MeldKind::AddedKan);
    EXPECT_EQ(handText(t.seat(1)), "1m2m3m4m5m6m7m8m9m1p");
    EXPECT_EQ(t.state().doraShown, 2);

    // Undo: only the added tile goes back to the hand.
    t.backTo(11);
    EXPECT_EQ(meldsText(t.seat(1)), sj("1東0東0東"));
    EXPECT_EQ(handText(t.seat(1)), sj("1m2m3m4m5m6m7m8m9m1p東"));
    EXPECT_EQ(t.state().doraShown, 1);
    EXPECT_EQ(marksText(t.seat(4)), "N0");
}

TEST(KanSteps, WinRightAfterAKanIsOnTheKanTile) {
    // A win by another seat on the tile of an added kan (robbing the kan).
    Trace t;
    ASSERT_TRUE(
        t.start(handRecord(hands("1m2m3m4m5m6m7m8m9m1p2p東東"), {"4G東 4D東 1N 1d2p 1G東 1K東 2A"}))
            .ok());
    t.forwardAll();
    EXPECT_EQ(t.state().winner, Seat{1});
    EXPECT_EQ(t.state().wonOn, WonOn::Kan);
    EXPECT_EQ(t.state().wonFrom, Seat{0});
    EXPECT_EQ(t.state().wonKanMeld, 0);
    EXPECT_THAT(t.events.calls, ::testing::Contains("playCue a"));
}

TEST(RiichiStep, MarksTheNextDiscardAndUndoTakesItBack) {
    Trace t;
    ASSERT_TRUE(t.start(handRecord(hands(kFiller), {"1G5p 1R 1D5p 2G1s 2D1s 1G6p 1D6p"})).ok());
    t.forwardTo(3);
    EXPECT_TRUE(t.seat(1).riichi);
    EXPECT_TRUE(t.seat(1).riichiStood);
    ASSERT_EQ(t.seat(1).discards.size(), 1u);
    EXPECT_TRUE(t.seat(1).discards[0].sideways); // the riichi discard lies sideways
    EXPECT_THAT(t.events.calls, ElementsAre("playCue R"));
    t.forwardTo(7);
    ASSERT_EQ(t.seat(1).discards.size(), 2u);
    EXPECT_FALSE(t.seat(1).discards[1].sideways);
    t.backTo(2);
    EXPECT_TRUE(t.seat(1).riichi);
    EXPECT_FALSE(t.seat(1).riichiStood);
    EXPECT_TRUE(t.seat(1).discards.empty());
    t.backTo(1);
    EXPECT_FALSE(t.seat(1).riichi);
    // Forward again lands the discard sideways again.
    t.forwardTo(3);
    EXPECT_TRUE(t.seat(1).discards[0].sideways);
}

TEST(EndDisplay, TsumoEndsTheHandWithItsCueAndHeader) {
    Trace t;
    const auto record = handRecord(hands("1m2m3m4m5m6m7m8m9m1p2p3p東"), {"1G東 1A"});
    ASSERT_TRUE(t.start(record).ok());
    t.forwardTo(1);
    t.events.calls.clear();
    EXPECT_EQ(t.driver.forwardTick(), TickResult::Stop);
    EXPECT_THAT(t.events.calls, ElementsAre("playCue A", "handEnded " + record[0]));
    EXPECT_EQ(t.state().winner, Seat{0});
    EXPECT_EQ(t.state().wonOn, WonOn::OwnDraw);
    EXPECT_TRUE(t.state().ended);
    EXPECT_EQ(handText(t.seat(1)), sj("1m2m3m4m5m6m7m8m9m1p2p3p東東"));
    EXPECT_EQ(t.driver.traceState(), -1);
}

TEST(EndDisplay, RonIsOnTheDiscardAndItsUndoIsTold) {
    Trace t;
    ASSERT_TRUE(t.start(handRecord(hands(kFiller), {"2G5m 2D5m 1A"})).ok());
    t.forwardAll();
    EXPECT_EQ(t.state().winner, Seat{0});
    EXPECT_EQ(t.state().wonOn, WonOn::Discard);
    EXPECT_EQ(t.state().wonFrom, Seat{1});
    EXPECT_THAT(t.events.calls, ElementsAre("playCue a", ::testing::StartsWith("handEnded")));
    t.events.calls.clear();
    t.backTo(2);
    EXPECT_EQ(t.state().winner, std::nullopt);
    EXPECT_EQ(t.state().wonOn, WonOn::None);
    EXPECT_FALSE(t.state().ended);
    EXPECT_THAT(t.events.calls, ElementsAre("handEndUndone"));
}

TEST(EndDisplay, DrawnHandEndsOnTheEndToken) {
    Trace t;
    ASSERT_TRUE(t.start(handRecord(hands(kFiller), {"1G5m 1D5m"})).ok());
    EXPECT_EQ(t.driver.progressMaximum(), 2);
    t.forwardAll();
    EXPECT_EQ(t.driver.nextMove(), 3);
    EXPECT_TRUE(t.state().ended);
    EXPECT_EQ(t.state().winner, std::nullopt);
    EXPECT_THAT(t.events.calls, ElementsAre(::testing::StartsWith("handEnded")));
    t.events.calls.clear();
    t.backTo(2);
    EXPECT_FALSE(t.state().ended);
    EXPECT_THAT(t.events.calls, ElementsAre("handEndUndone"));
}

TEST(EndDisplay, ThreePlayerGameHasThreeSeats) {
    Trace t;
    ASSERT_TRUE(t.start(handRecord({kFiller, kFiller, kFiller}, {"2G5m 2D5m"}), true).ok());
    t.forwardAll();
    EXPECT_EQ(t.state().seatCount, 3);
    EXPECT_TRUE(t.state().seats[3].concealed.empty());
    EXPECT_EQ(marksText(t.seat(2)), "0");
    EXPECT_EQ(handText(t.seat(3)), kFiller);
}

} // namespace
} // namespace zuvex::replay
