// The forward and backward steps on small hands: each kind of token, the end displays and the
// order of the drawing calls.
#include "ReplayFixture.h"
#include "replay/Tiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zuvex::replay {
namespace {

using test::handRecord;
using test::kFiller;
using test::sj;
using test::Table;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::Not;

// Four hands: seat 1 holds the tiles the cases call with, the others filler.
std::vector<std::string> hands(const std::string& seat1) {
    return {seat1, kFiller, kFiller, kFiller};
}

TEST(ForwardStep, DrawThenDiscardOfTheDrawnTile) {
    Table t;
    ASSERT_TRUE(t.start(handRecord(hands(kFiller), {"1G5p 1D5p"})).ok());
    t.forwardTo(1);
    EXPECT_EQ(t.state().concealed[1], kFiller + "5p");
    EXPECT_EQ(t.state().drawnTileRect, (Rect{431, 370, 451, 398})); // the drawn tile, 14th place
    t.forwardTo(2);
    EXPECT_EQ(t.state().concealed[1], kFiller);
    EXPECT_EQ(t.state().discardMarks[1], "0");
    EXPECT_EQ(t.state().rows.discardCount[1], 1);
    EXPECT_THAT(t.drawing.calls,
                ElementsAre("turn 1 0", "hand 1 " + kFiller + "5p", "discard 214,254 5p drawn",
                            "turn 1 0", "hand 1 " + kFiller));
    // Undoing the discard puts the drawn tile back at the end; undoing the draw sorts.
    t.drawing.take();
    t.backTo(1);
    EXPECT_EQ(t.state().concealed[1], kFiller + "5p");
    EXPECT_EQ(t.state().discardMarks[1], "");
    EXPECT_EQ(t.state().rows.discardCount[1], 0);
    EXPECT_THAT(t.drawing.calls,
                ElementsAre("erase 214,254,234,284", "turn 1 0", "hand 1 " + kFiller + "5p"));
    t.backTo(0);
    EXPECT_EQ(t.state().concealed[1], kFiller);
}

TEST(ForwardStep, DiscardFromTheHandSorts) {
    // The drawn 5m stands last until a discard from the hand sorts it among the other m tiles;
    // taking the discard back sorts the hand again, with the discarded 2m in its place.
    Table t;
    ASSERT_TRUE(t.start(handRecord(hands(kFiller), {"1G5m 1d2m"})).ok());
    t.forwardTo(1);
    EXPECT_EQ(t.state().concealed[1], kFiller + "5m");
    t.forwardAll();
    EXPECT_EQ(t.state().concealed[1], "1m3m4m5m5m6m7m8m9m1p2p3p4p");
    t.backTo(1);
    EXPECT_EQ(t.state().concealed[1], "1m2m3m4m5m5m6m7m8m9m1p2p3p4p");
}

struct CallCase {
    const char* name;
    const char* seat1; // seat 1's hand (UTF-8)
    const char* moves; // the move line (UTF-8)
    const char* meld;  // seat 1's meld text after the call
    const char* hand;  // seat 1's hand after the call
    int discarder;     // the seat whose discard is taken
    char cue;          // the sound cue
};

class Calls : public ::testing::TestWithParam<CallCase> {};

TEST_P(Calls, BuildTheMeldAndTakeItBack) {
    const CallCase& c = GetParam();
    Table t;
    ASSERT_TRUE(t.start(handRecord(hands(c.seat1), {c.moves})).ok());
    const ReplayState start = t.state();
    const int callLine = t.engine.moves().count() - 3;
    t.forwardTo(callLine + 1);
    const auto& st = t.state();
    EXPECT_EQ(st.melds[1], sj(c.meld));
    EXPECT_EQ(st.concealed[1], sj(c.hand));
    EXPECT_EQ(st.discardMarks[c.discarder], std::string(1, c.cue == 'K' ? 'K' : c.cue));
    EXPECT_EQ(st.rows.discardCount[c.discarder], 1); // the taken discard stays in its row
    EXPECT_THAT(t.drawing.calls, Contains(::testing::StartsWith("claim ")));
    EXPECT_THAT(t.events.calls, ElementsAre(std::string("playCue ") + c.cue));
    for (int seat = 2; seat <= 4; ++seat)
        EXPECT_EQ(st.melds[seat], "");

    t.drawing.take();
    t.backTo(callLine);
    EXPECT_EQ(st.melds[1], "");
    EXPECT_EQ(st.concealed[1], sortedHand(start.concealed[1]));
    EXPECT_EQ(st.discardMarks[c.discarder], "0");
    EXPECT_EQ(st.rows.discardCount[c.discarder], 1);
    EXPECT_THAT(t.drawing.calls, Contains(::testing::StartsWith("claim ")));
    EXPECT_EQ(st.doraShown, 1);
}

INSTANTIATE_TEST_SUITE_P(
    ReplayEngine, Calls,
    ::testing::Values(
        // Pon from the left (seat 4), the opposite seat (3) and the right (2).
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
    Table t;
    ASSERT_TRUE(
        t.start(handRecord(hands("9m1m2m3m4p4m5m6m7m8m1p2p3p"), {"4G5p 4D5p 1C4p3p"})).ok());
    t.forwardAll();
    EXPECT_EQ(t.state().concealed[1], "9m1m2m3m4m5m6m7m8m1p2p");
}

TEST(KanSteps, OpenKanTurnsADoraAndItsUndoTurnsItBack) {
    Table t;
    ASSERT_TRUE(t.start(handRecord(hands("1m2m3m4m5m6m7m8m9m1p白白白"), {"3G白 3D白 1K白 1G2p"},
                                   "[表ドラ]2s西 [裏ドラ]9s白"))
                    .ok());
    t.forwardTo(3);
    EXPECT_EQ(t.state().doraShown, 2);
    EXPECT_EQ(t.state().kanUnit, 1);
    EXPECT_THAT(t.drawing.calls, Contains("dora 2 " + sj("2s西 9s白")));
    t.drawing.take();
    t.backTo(2);
    EXPECT_EQ(t.state().doraShown, 1);
    EXPECT_THAT(t.drawing.calls, Contains("dora 1 " + sj("2s西 9s白")));
}

// Where the kan unit lands for an open kan from each side (kanUnit, and the rectangle the win
// frame would take): the units are laid out from the right corner of seat 1's strip, the oldest
// (the last of the text) first; the called tile lies sideways, 28 wide and 8 lower.
struct OpenKanCase {
    const char* name;
    const char* moves;
    const char* meld;
    int kanPos;
    Rect kanRect;
};

class OpenKanPlaces : public ::testing::TestWithParam<OpenKanCase> {};

TEST_P(OpenKanPlaces, KanRectIsTheUnitAtKanPos) {
    const OpenKanCase& c = GetParam();
    Table t;
    ASSERT_TRUE(t.start(handRecord(hands("1m2m3m4m5m6m7m8m9m1p白白白"), {c.moves})).ok());
    t.forwardTo(3);
    EXPECT_EQ(t.state().melds[1], sj(c.meld));
    EXPECT_EQ(t.state().kanUnit, c.kanPos);
    EXPECT_EQ(t.state().kanUnitRect, c.kanRect);
    EXPECT_EQ(t.engine.kanKind(2), KanKind::Open);
}

INSTANTIATE_TEST_SUITE_P(
    ReplayEngine, OpenKanPlaces,
    ::testing::Values(
        // from the left: "1白" first, unit 3 (the oldest, upright) at the corner
        OpenKanCase{"FromLeft", "4G白 4D白 1K白", "1白0白0白0白", 3, {602, 401, 622, 429}},
        // opposite: unit 1 sideways after two upright units
        OpenKanCase{"FromOpposite", "3G白 3D白 1K白", "0白2白0白0白", 1, {554, 409, 582, 429}},
        // from the right: the called unit last of the text, at the corner; unit 0 drawn last
        OpenKanCase{"FromRight", "2G白 2D白 1K白", "0白0白0白3白", 0, {534, 401, 554, 429}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TableRecords, TumoRectEndsOnTheLastTileWithAPicture) {
    // A code with no picture ends the hand's layout: the rectangle is the tile before it.
    Table t;
    ASSERT_TRUE(t.start(handRecord(hands("1m2m3m4m5m6m7m8m9m1p2p3p4p"), {"1Gxx 1G5p"})).ok());
    t.forwardTo(1);
    EXPECT_EQ(t.state().drawnTileRect, (Rect{411, 370, 431, 398})); // 4p, the 13th place
    t.forwardTo(2);
    EXPECT_EQ(t.state().drawnTileRect, (Rect{411, 370, 431, 398}));
}

TEST(TableRecords, TheMarkerFollowsTheMover) {
    Table t;
    ASSERT_TRUE(t.start(handRecord(hands(kFiller), {"1G5p 1d1m 2G7p 2d7p"})).ok());
    auto turns = [&] {
        std::vector<std::string> out;
        for (const auto& c : t.drawing.take())
            if (c.rfind("turn ", 0) == 0)
                out.push_back(c);
        return out;
    };
    t.forwardTo(4);
    // the same seat again paints nothing out; a new seat paints the last one's marker out
    EXPECT_THAT(turns(), ElementsAre("turn 1 0", "turn 1 0", "turn 2 1", "turn 2 0"));
    t.forwardAll(); // 0E: the marker stays
    EXPECT_THAT(turns(), ElementsAre());
    t.backTo(1);
    // back: the marker comes off the seat of the line after, unless that is the same seat or
    // nobody (the end token)
    EXPECT_THAT(turns(), ElementsAre("turn 2 0", "turn 2 0", "turn 1 2"));
}

TEST(KanSteps, ClosedKanMarksNoDiscard) {
    Table t;
    ASSERT_TRUE(
        t.start(handRecord(hands("1m2m3m4m5m6m7m8m9m東東東1p"), {"2G1s 2D1s 1G東 1K東"})).ok());
    t.forwardAll();
    const auto& st = t.state();
    EXPECT_EQ(st.melds[1], sj("0東0東0東0東"));
    EXPECT_EQ(st.concealed[1], "1m2m3m4m5m6m7m8m9m1p");
    EXPECT_EQ(st.discardMarks[2], "0");
    EXPECT_EQ(st.doraShown, 2);
    EXPECT_THAT(t.drawing.calls, Not(Contains(::testing::StartsWith("claim"))));
    t.backTo(3);
    EXPECT_EQ(st.melds[1], "");
    EXPECT_EQ(st.concealed[1], sj("1m2m3m4m5m6m7m8m9m1p東東東東"));
    EXPECT_EQ(st.doraShown, 1);
}

TEST(KanSteps, AddedKanInsertsInFrontOfThePonAndAWinFramesIt) {
    Table t;
    ASSERT_TRUE(t.start(handRecord(hands("1m2m3m4m5m6m7m8m9m1p2p東東"),
                                   {"4G東 4D東 1N 1d2p 2G1s 2D1s 3G1s 3D1s 4G1s 4D1s",
                                    "1G東 1K東 1G9p 1A"}))
                    .ok());
    t.forwardTo(12);
    const auto& st = t.state();
    EXPECT_EQ(st.melds[1], sj("X東1東0東0東"));
    EXPECT_EQ(st.kanUnit, 0);
    EXPECT_EQ(st.kanUnitRect, (Rect{534, 401, 554, 429}));
    EXPECT_EQ(st.concealed[1], "1m2m3m4m5m6m7m8m9m1p");
    EXPECT_EQ(st.doraShown, 2);
    EXPECT_THAT(t.drawing.calls, Contains("melds 1 " + sj("X東1東0東0東")));

    // Undo: only the added tile goes back to the hand.
    t.backTo(11);
    EXPECT_EQ(st.melds[1], sj("1東0東0東"));
    EXPECT_EQ(st.concealed[1], sj("1m2m3m4m5m6m7m8m9m1p東"));
    EXPECT_EQ(st.doraShown, 1);
    EXPECT_EQ(st.discardMarks[4], "N0");
}

TEST(KanSteps, WinRightAfterAKanFramesTheKanTile) {
    // A win by another seat on the tile of an added kan (robbing the kan).
    Table t;
    ASSERT_TRUE(
        t.start(handRecord(hands("1m2m3m4m5m6m7m8m9m1p2p東東"), {"4G東 4D東 1N 1d2p 1G東 1K東 2A"}))
            .ok());
    t.forwardAll();
    EXPECT_THAT(t.drawing.calls, Contains("frame 534,401,554,429 red"));
    EXPECT_THAT(t.events.calls, Contains("playCue a"));
}

TEST(RiichiStep, MarksTheNextDiscardAndUndoKeepsTheMark) {
    Table t;
    ASSERT_TRUE(t.start(handRecord(hands(kFiller), {"1G5p 1R 1D5p 2G1s 2D1s 1G6p 1D6p"})).ok());
    t.forwardTo(3);
    const auto& st = t.state();
    EXPECT_EQ(st.riichiText, "1R");
    EXPECT_EQ(st.discardMarks[1], "R0");
    EXPECT_THAT(t.events.calls, ElementsAre("playCue R"));
    // The riichi discard lies sideways: 28 along the row.
    EXPECT_EQ(st.rows.leftEdge[1][1], 214);
    EXPECT_EQ(st.rows.rightEdge[1][1], 242);
    t.forwardTo(7);
    EXPECT_EQ(st.rows.leftEdge[1][2], 242);
    t.backTo(2);
    EXPECT_EQ(st.riichiText, "1R");
    EXPECT_EQ(st.discardMarks[1], "R");
    t.backTo(1);
    EXPECT_EQ(st.riichiText, "");
    EXPECT_EQ(st.discardMarks[1], "R");
    // Forward again lands the discard on the same spot.
    t.forwardTo(3);
    EXPECT_EQ(st.discardMarks[1], "R0");
    EXPECT_EQ(st.rows.rightEdge[1][1], 242);
}

TEST(EndDisplay, TsumoCallsInOrder) {
    Table t;
    const auto record = handRecord(hands("1m2m3m4m5m6m7m8m9m1p2p3p東"), {"1G東 1A"});
    ASSERT_TRUE(t.start(record).ok());
    t.drawing.setHideBoxes({false, true, true, true});
    t.forwardTo(1);
    t.drawing.take();
    t.events.calls.clear();
    EXPECT_EQ(t.driver.forwardTick(), TickResult::Stop);
    const std::string h = sj("1m2m3m4m5m6m7m8m9m1p2p3p東東");
    EXPECT_THAT(t.drawing.calls,
                ElementsAre("dora 4 3p 4s open", "turn 1 0", "hand 1 " + h, "setHideBoxes 0000",
                            "hand 1 " + h, "hand 2 " + kFiller, "hand 3 " + kFiller,
                            "hand 4 " + kFiller, "hand 1 " + h, "setHideBoxes 0111",
                            "frame 431,370,451,398 red", "labels result", "turn 1 0", "showNow"));
    EXPECT_THAT(t.events.calls, ElementsAre("playCue A", "handEnded " + record[0]));
    EXPECT_EQ(t.state().endingSeat, "1");
    EXPECT_EQ(t.state().doraOpen, -1);
    EXPECT_EQ(t.driver.traceState(), -1);
}

TEST(EndDisplay, RonFramesTheDiscardAndItsUndoUnframesIt) {
    Table t;
    ASSERT_TRUE(t.start(handRecord(hands(kFiller), {"2G5m 2D5m 1A"})).ok());
    t.forwardAll();
    EXPECT_THAT(t.drawing.calls, Contains("frame 422,293,452,313 red"));
    EXPECT_THAT(t.events.calls, ElementsAre("playCue a", ::testing::StartsWith("handEnded")));
    t.drawing.take();
    t.events.calls.clear();
    t.backTo(2);
    EXPECT_THAT(t.drawing.calls, ElementsAre("turn 1 0", "hand 1 " + kFiller, "dora 1 3p 4s",
                                             "frame 422,293,452,313 green", "labels start"));
    EXPECT_THAT(t.events.calls, ElementsAre("handEndUndone"));
}

TEST(EndDisplay, DrawnHandEndsOnTheEndToken) {
    Table t;
    ASSERT_TRUE(t.start(handRecord(hands(kFiller), {"1G5m 1D5m"})).ok());
    EXPECT_EQ(t.driver.progressMaximum(), 2);
    t.forwardAll();
    EXPECT_EQ(t.driver.nextMove(), 3);
    EXPECT_EQ(t.state().endingSeat, "0");
    EXPECT_THAT(t.drawing.calls, Not(Contains(::testing::StartsWith("frame"))));
    EXPECT_THAT(t.drawing.calls, IsSupersetOf({"hand 0 ", "labels result", "showNow"}));
    EXPECT_THAT(t.events.calls, ElementsAre(::testing::StartsWith("handEnded")));
    t.drawing.take();
    t.backTo(2);
    EXPECT_THAT(t.drawing.calls, ElementsAre("hand 0 ", "dora 1 3p 4s", "labels start"));
}

TEST(EndDisplay, ThreePlayerGameDrawsThreeHands) {
    Table t;
    ASSERT_TRUE(t.start(handRecord({kFiller, kFiller, kFiller}, {"2G5m 2D5m"}), 0, true).ok());
    t.forwardAll();
    EXPECT_THAT(t.drawing.calls, Not(Contains(::testing::StartsWith("hand 4"))));
    EXPECT_THAT(t.drawing.calls, Contains("hand 3 " + kFiller));
}

TEST(SeatRotation, TokensActOnTheirDisplaySeat) {
    // Front index 1 in a three-player game: player 1 sits at seat 3.
    Table t;
    const std::vector<std::string> h = {"1m1m1m2m2m2m3m3m3m4m4m4m5p", kFiller, kFiller};
    ASSERT_TRUE(t.start(handRecord(h, {"1G9s 1d5p 2G9s"}), 1, true).ok());
    t.forwardAll();
    EXPECT_EQ(t.state().concealed[3], "1m1m1m2m2m2m3m3m3m4m4m4m9s");
    EXPECT_EQ(t.state().concealed[1], kFiller + "9s");
    EXPECT_EQ(t.state().rows.discardCount[3], 1);
}

} // namespace
} // namespace zuvex::replay
