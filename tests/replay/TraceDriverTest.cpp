// The playback driver: fresh start, forward and backward ticks, rewind.
#include "ReplayFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zuvex::replay {
namespace {

using test::handRecord;
using test::kFiller;
using test::Table;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::vector<std::string> kHands = {"1m2m3m4m5m6m7m8m9m1p白白白", kFiller, kFiller, kFiller};

TEST(TraceDriver, FreshStartResetsTheTableAndSizesTheProgress) {
    Table t;
    // A hand with a kan, played to its end, leaves a second dora turned and discards placed.
    ASSERT_TRUE(t.start(handRecord(kHands, {"4G白 4D白 1K白 1G2p 1A"})).ok());
    EXPECT_EQ(t.driver.progressMaximum(), 4); // line n-3 is the win
    t.forwardAll();
    EXPECT_EQ(t.state().doraShown, 2);
    EXPECT_EQ(t.driver.traceState(), -1);
    EXPECT_EQ(t.driver.progress(), 4);

    t.drawing.calls.clear();
    ASSERT_TRUE(t.driver.start(handRecord(kHands, {"2G5m 2D5m"}), 0, false).ok());
    EXPECT_EQ(t.driver.traceState(), 0);
    EXPECT_EQ(t.driver.nextMove(), 0);
    EXPECT_EQ(t.driver.progress(), 0);
    EXPECT_EQ(t.driver.progressMaximum(), 2); // no win: n-2
    EXPECT_EQ(t.state().doraShown, 1);
    EXPECT_EQ(t.state().rows.discardCount[4], 0);
    EXPECT_EQ(t.state().discardMarks[4], "");
    EXPECT_EQ(t.state().melds[1], "");
    EXPECT_THAT(t.drawing.calls, Contains("clearTable"));
    EXPECT_THAT(t.drawing.calls, Contains("dora 1 3p 4s"));
}

TEST(TraceDriver, FailedBuildLeavesTheTraceUnloaded) {
    Table t;
    const auto r = t.driver.start(handRecord(kHands, {"1G5m  1D5m"}), 0, false);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(t.driver.traceState(), -1);
    EXPECT_THAT(t.drawing.calls, IsEmpty());
    EXPECT_THAT(t.engine.moves().lines, ElementsAre("1G5m"));
}

TEST(TraceDriver, ForwardTicksStopAtTheEndAndNeverPlayTheEndLine) {
    Table t;
    ASSERT_TRUE(t.start(handRecord(kHands, {"1G5m 1D5m"})).ok());
    EXPECT_EQ(t.driver.tick(), TickResult::Continue);
    EXPECT_EQ(t.driver.tick(), TickResult::Continue);
    EXPECT_EQ(t.driver.tick(), TickResult::Stop); // "0E": the end display
    EXPECT_EQ(t.driver.nextMove(), 3);
    EXPECT_EQ(t.driver.progress(), 2);
    t.drawing.calls.clear();
    EXPECT_EQ(t.driver.forwardTick(), TickResult::Stop); // "[END]"
    EXPECT_EQ(t.driver.nextMove(), 3);
    EXPECT_THAT(t.drawing.calls, IsEmpty());
}

TEST(TraceDriver, RewindRunsBackPastTheFirstMoveAndRestartsAnEndedTrace) {
    Table t;
    ASSERT_TRUE(t.start(handRecord(kHands, {"1G5m 1D5m"})).ok());
    t.forwardAll();
    ASSERT_EQ(t.driver.traceState(), -1);
    // An ended trace can be rewound: the press loads it again and the timer goes on.
    EXPECT_TRUE(t.driver.rewindPressed());
    EXPECT_EQ(t.driver.traceState(), 0);
    EXPECT_EQ(t.driver.traceDir(), TraceDirection::Backward);
    EXPECT_FALSE(t.driver.rewindPressed()); // already loaded
    t.drawing.calls.clear();
    std::vector<int> undone;
    while (t.driver.tick() == TickResult::Continue)
        undone.push_back(t.driver.nextMove());
    EXPECT_THAT(undone, ElementsAre(2, 1, 0));
    EXPECT_EQ(t.driver.nextMove(), -1);
    EXPECT_EQ(t.driver.traceState(), -1);
    EXPECT_EQ(t.driver.progress(), 0);
    EXPECT_THAT(t.drawing.calls, Contains("turn 1 0"));
    // Released: forward again from the first move.
    t.driver.rewindReleased();
    EXPECT_EQ(t.driver.traceDir(), TraceDirection::Forward);
    EXPECT_EQ(t.driver.tick(), TickResult::Continue);
    EXPECT_EQ(t.driver.nextMove(), 1);
}

TEST(TraceDriver, RewindAtTheStartEndsAtOnce) {
    Table t;
    ASSERT_TRUE(t.start(handRecord(kHands, {"1G5m 1D5m"})).ok());
    EXPECT_FALSE(t.driver.rewindPressed());
    EXPECT_EQ(t.driver.tick(), TickResult::Stop);
    EXPECT_EQ(t.driver.nextMove(), -1);
    EXPECT_THAT(t.drawing.calls, IsEmpty());
}

TEST(TraceDriver, RecordTooShortToTraceEndsAtOnce) {
    // Next and previous hand start any hand row, also one whose record has fewer than 3 lines.
    for (const std::vector<std::string>& record :
         {std::vector<std::string>{}, std::vector<std::string>{"header"}}) {
        Table t;
        ASSERT_TRUE(t.start(record).ok());
        EXPECT_THAT(t.engine.moves().lines, ElementsAre("0E", "[END]"));
        EXPECT_EQ(t.driver.progressMaximum(), 0);
        EXPECT_EQ(t.driver.forwardTick(), TickResult::Stop);
        EXPECT_THAT(t.events.calls, ElementsAre(::testing::StartsWith("handEnded")));
    }
}

TEST(TraceDriver, StopUnloads) {
    Table t;
    ASSERT_TRUE(t.start(handRecord(kHands, {"1G5m"})).ok());
    EXPECT_TRUE(t.driver.loaded());
    t.driver.stop();
    EXPECT_FALSE(t.driver.loaded());
}

} // namespace
} // namespace zuvex::replay
