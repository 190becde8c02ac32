// Seeking a trace: on every corpus hand, a seek to move k from anywhere (the end, the start, a
// move after k or before it) leaves the hand model and the trace-control values that k forward
// ticks from a fresh start leave, whichever way the seek went.
#include "replay/TraceSeek.h"
#include "replay/TraceDriver.h"
#include "support/Corpus.h"

#include <gtest/gtest.h>

namespace zuvex::replay {
namespace {

struct Trace {
    TraceDriver driver;
    std::vector<std::string> record;
    TraceSeek seek{driver, [this] { return driver.start(record, false).ok(); }};
};

TEST(TraceSeek, EveryWayToAMoveGivesTheStateOfThatManyForwardTicks) {
    const std::vector<test::CorpusHand> hands = test::traceableCorpusHands();
    ASSERT_GE(hands.size(), 50u) << "corpus missing?";
    for (const test::CorpusHand& hand : hands) {
        SCOPED_TRACE(hand.where());
        Trace seeking;
        seeking.record = hand.record;
        ASSERT_TRUE(seeking.driver.start(hand.record, false).ok());
        const int n = seeking.seek.moveCount();
        for (int k : {n, 1, n - 1, n / 2, 0, n / 2 + 1, 3, n}) {
            SCOPED_TRACE("to " + std::to_string(k));
            ASSERT_TRUE(seeking.seek.seek(k));
            EXPECT_EQ(seeking.seek.position(), k);
            EXPECT_EQ(seeking.driver.traceState(), k == n ? -1 : 0) << "ended only at the end";
            EXPECT_EQ(seeking.driver.traceDir(), TraceDirection::Forward);

            Trace ticking;
            ASSERT_TRUE(ticking.driver.start(hand.record, false).ok());
            for (int i = 0; i < k; ++i)
                ticking.driver.forwardTick();
            EXPECT_EQ(seeking.driver.model().state(), ticking.driver.model().state());
            EXPECT_EQ(seeking.driver.model().played(), ticking.driver.model().played());
            EXPECT_EQ(seeking.driver.nextMove(), ticking.driver.nextMove());
        }
    }
}

TEST(TraceSeek, ATraceRewoundPastItsStartIsLoadedAgain) {
    const test::CorpusHand hand = test::traceableCorpusHands().front();
    Trace t;
    t.record = hand.record;
    ASSERT_TRUE(t.driver.start(hand.record, false).ok());
    t.driver.forwardTick();
    t.driver.rewindPressed();
    t.driver.backwardTick();
    t.driver.backwardTick(); // past the first move: ended, TumoNo -1
    t.driver.rewindReleased();
    ASSERT_EQ(t.driver.traceState(), -1);
    EXPECT_EQ(t.seek.position(), 0);
    ASSERT_TRUE(t.seek.seek(2));
    EXPECT_EQ(t.driver.traceState(), 0);
    EXPECT_EQ(t.seek.position(), 2);
    EXPECT_EQ(t.seek.seek(-5), true);
    EXPECT_EQ(t.seek.position(), 0) << "kept inside the hand";
}

} // namespace
} // namespace zuvex::replay
