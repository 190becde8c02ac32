// The playback driver on the hand model: fresh start, forward and backward ticks, rewind, and the
// events of the steps (cues, the end of the hand and its taking back), forward and back.
#include "replay/TraceDriver.h"
#include "ReplayFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zuvex::replay {
namespace {

using test::handRecord;
using test::kFiller;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::vector<std::string> kHands = {"1m2m3m4m5m6m7m8m9m1p白白白", kFiller, kFiller, kFiller};

struct Trace {
    test::RecordingEvents events;
    TraceDriver driver{&events};

    BuildResult start(const std::vector<std::string>& record) {
        auto r = driver.start(record, false);
        events.calls.clear();
        return r;
    }
    void forwardAll() {
        while (driver.forwardTick() == TickResult::Continue) {
        }
    }
};

TEST(TraceDriver, FreshStartResetsTheModelAndSizesTheProgress) {
    Trace t;
    // A hand with a kan, played to its end, leaves a second dora turned and discards placed.
    ASSERT_TRUE(t.start(handRecord(kHands, {"4G白 4D白 1K白 1G2p 1A"})).ok());
    EXPECT_EQ(t.driver.progressMaximum(), 4); // line n-3 is the win
    t.forwardAll();
    EXPECT_EQ(t.driver.model().state().doraShown, 2);
    EXPECT_EQ(t.driver.traceState(), -1);
    EXPECT_EQ(t.driver.progress(), 4);

    ASSERT_TRUE(t.driver.start(handRecord(kHands, {"2G5m 2D5m"}), false).ok());
    EXPECT_EQ(t.driver.traceState(), 0);
    EXPECT_EQ(t.driver.nextMove(), 0);
    EXPECT_EQ(t.driver.progress(), 0);
    EXPECT_EQ(t.driver.progressMaximum(), 2); // no win: n-2
    EXPECT_EQ(t.driver.model().played(), 0);
    EXPECT_EQ(t.driver.model().state().doraShown, 1);
    EXPECT_TRUE(t.driver.model().state().seats[0].melds.empty());
}

TEST(TraceDriver, FailedBuildLeavesTheTraceUnloaded) {
    Trace t;
    const auto r = t.driver.start(handRecord(kHands, {"1G5m  1D5m"}), false);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(t.driver.traceState(), -1);
    EXPECT_THAT(t.events.calls, IsEmpty());
}

// The moves read, but a starting hand holds something that is no tile: the model cannot hold the
// hand, and the window shows the error as it is, so it is the table's own Japanese message.
TEST(TraceDriver, AStartingHandHoldingNoTileIsRefusedInJapanese) {
    Trace t;
    const auto r = t.driver.start(
        handRecord({"1m2m3m4m5m6m7m8m9m1p白白xx", kFiller, kFiller, kFiller}, {"1G5m 1D5m"}),
        false);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, test::sj("この局はトレースできません"));
    EXPECT_EQ(t.driver.traceState(), -1);
    EXPECT_THAT(t.events.calls, IsEmpty());
}

TEST(TraceDriver, ForwardTicksStopAtTheEndAndNeverPlayTheEndLine) {
    Trace t;
    ASSERT_TRUE(t.start(handRecord(kHands, {"1G5m 1D5m"})).ok());
    EXPECT_EQ(t.driver.tick(), TickResult::Continue);
    EXPECT_EQ(t.driver.tick(), TickResult::Continue);
    EXPECT_EQ(t.driver.tick(), TickResult::Stop); // "0E": the end of the hand
    EXPECT_EQ(t.driver.nextMove(), 3);
    EXPECT_EQ(t.driver.progress(), 2);
    EXPECT_EQ(t.driver.model().played(), 3);
    EXPECT_EQ(t.driver.forwardTick(), TickResult::Stop); // "[END]"
    EXPECT_EQ(t.driver.nextMove(), 3);
    EXPECT_EQ(t.driver.model().played(), 3);
}

TEST(TraceDriver, RewindRunsBackPastTheFirstMoveAndRestartsAnEndedTrace) {
    Trace t;
    ASSERT_TRUE(t.start(handRecord(kHands, {"1G5m 1D5m"})).ok());
    t.forwardAll();
    ASSERT_EQ(t.driver.traceState(), -1);
    // An ended trace can be rewound: the press loads it again and the timer goes on.
    EXPECT_TRUE(t.driver.rewindPressed());
    EXPECT_EQ(t.driver.traceState(), 0);
    EXPECT_EQ(t.driver.traceDir(), TraceDirection::Backward);
    EXPECT_FALSE(t.driver.rewindPressed()); // already loaded
    std::vector<int> undone, played;
    while (t.driver.tick() == TickResult::Continue) {
        undone.push_back(t.driver.nextMove());
        played.push_back(t.driver.model().played());
    }
    EXPECT_THAT(undone, ElementsAre(2, 1, 0));
    EXPECT_THAT(played, ElementsAre(2, 1, 0));
    EXPECT_EQ(t.driver.nextMove(), -1);
    EXPECT_EQ(t.driver.traceState(), -1);
    EXPECT_EQ(t.driver.progress(), 0);
    // Released: forward again from the first move.
    t.driver.rewindReleased();
    EXPECT_EQ(t.driver.traceDir(), TraceDirection::Forward);
    EXPECT_EQ(t.driver.tick(), TickResult::Continue);
    EXPECT_EQ(t.driver.nextMove(), 1);
    EXPECT_EQ(t.driver.model().played(), 1);
}

TEST(TraceDriver, RewindAtTheStartEndsAtOnce) {
    Trace t;
    ASSERT_TRUE(t.start(handRecord(kHands, {"1G5m 1D5m"})).ok());
    EXPECT_FALSE(t.driver.rewindPressed());
    EXPECT_EQ(t.driver.tick(), TickResult::Stop);
    EXPECT_EQ(t.driver.nextMove(), -1);
    EXPECT_EQ(t.driver.model().played(), 0);
    EXPECT_THAT(t.events.calls, IsEmpty());
}

TEST(TraceDriver, RecordTooShortToTraceEndsAtOnce) {
    // Next and previous hand start any hand row, also one whose record has fewer than 3 lines.
    for (const std::vector<std::string>& record :
         {std::vector<std::string>{}, std::vector<std::string>{"header"}}) {
        Trace t;
        ASSERT_TRUE(t.start(record).ok());
        EXPECT_EQ(t.driver.model().moves().size(), 2u); // "0E", "[END]"
        EXPECT_EQ(t.driver.progressMaximum(), 0);
        EXPECT_EQ(t.driver.forwardTick(), TickResult::Stop);
        EXPECT_THAT(t.events.calls, ElementsAre(::testing::StartsWith("handEnded")));
    }
}

// The cues and end events, move by move, worked out from the moves: a cue for each call, kan,
// riichi and win that is played, none for a call the hand cannot make; the end told with the
// header on the win and taken back on its way back, and nothing else told on the way back.
TEST(TraceDriver, CuesAndEndEventsForwardAndBack) {
    const std::vector<std::string> hands = {"1m2m3m4m5m6m7m8m9m1p白白白",
                                            "2p3p5s5s" + kFiller.substr(8), kFiller, kFiller};
    const auto record =
        handRecord(hands, {"1G1p 1D1p 2C2p3p 2D9m 3G9m 3D9m 2N 4G1s 4D1s 1G白 1K白 1G2p 1R "
                           "1D2p 2A"});
    Trace t;
    ASSERT_TRUE(t.start(record).ok());
    std::vector<std::string> forward;
    do {
        forward.push_back(std::to_string(t.driver.nextMove()) + ":");
        const auto before = t.events.calls.size();
        const bool more = t.driver.forwardTick() == TickResult::Continue;
        for (auto i = before; i < t.events.calls.size(); ++i)
            forward.back() += " " + t.events.calls[i];
        if (!more)
            break;
    } while (true);
    EXPECT_THAT(forward, ElementsAre("0:", "1:", "2: playCue C", "3:", "4:", "5:",
                                     "6:", // 2N: its 9m went at 2D9m, nothing to pon
                                     "7:", "8:", "9:", "10: playCue K", "11:", "12: playCue R",
                                     "13:", "14: playCue a handEnded " + record.front()));
    t.events.calls.clear();
    t.driver.rewindPressed();
    while (t.driver.backwardTick() == TickResult::Continue) {
    }
    EXPECT_THAT(t.events.calls, ElementsAre("handEndUndone"));
    EXPECT_EQ(t.driver.model().played(), 0);
}

TEST(TraceDriver, StopUnloads) {
    Trace t;
    ASSERT_TRUE(t.start(handRecord(kHands, {"1G5m"})).ok());
    EXPECT_TRUE(t.driver.loaded());
    t.driver.stop();
    EXPECT_FALSE(t.driver.loaded());
}

} // namespace
} // namespace zuvex::replay
