// The trace on the hand model against the trace on the replay engine, over every real hand from
// every front seat, tick by tick forward to the end and back past the start: the same tick
// results, trace-control values, cues and end events at the same moments, and the same printed
// state lines. Going back, the engine differs from what it showed at the same position going
// forward, where the model does not: a hand whose discard is taken back holds the tile sorted in
// rather than last, and a riichi taken back leaves its mark on the discard before it. Going back,
// hands are compared as sets of tiles, and the marks only until a riichi is taken back.
#include "replay/EngineDriver.h"
#include "replay/NullDrawing.h"
#include "replay/ReplayEngine.h"
#include "replay/StateLines.h"
#include "replay/TraceDriver.h"
#include "support/Corpus.h"
#include "table/StateLines.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zuvex::table {
namespace {

// A "tehai s: " line with its tiles sorted.
std::string sortedHand(const std::string& line) {
    const std::size_t head = std::string("tehai s: ").size();
    std::vector<std::string> tiles;
    for (std::size_t i = head; i + 2 <= line.size(); i += 2)
        tiles.push_back(line.substr(i, 2));
    std::sort(tiles.begin(), tiles.end());
    std::string out = line.substr(0, head);
    for (const auto& t : tiles)
        out += t;
    return out;
}

struct Told : replay::TraceEvents {
    std::vector<std::string> calls;
    void playCue(char code) override { calls.push_back(std::string("cue ") + code); }
    void handEnded(const std::string& header) override { calls.push_back("ended " + header); }
    void handEndUndone() override { calls.push_back("undone"); }
};

TEST(TraceAgreement, ModelTraceEqualsEngineTraceOnEveryRealHand) {
    int ticks = 0;
    for (const auto& hand : test::traceableCorpusHands()) {
        const bool sannin = hand.view->threePlayer;
        for (int front = 0; front < (sannin ? 3 : 4); ++front) {
            const std::string where = hand.where() + " front " + std::to_string(front);
            Told oldTold, newTold;
            replay::NullDrawing drawing;
            replay::ReplayEngine engine(drawing, &oldTold);
            replay::EngineDriver old(engine);
            replay::TraceDriver now(&newTold);
            ASSERT_TRUE(old.start(hand.record, front, sannin).ok()) << where;
            ASSERT_TRUE(now.start(hand.record, sannin).ok()) << where;
            ASSERT_EQ(now.progressMaximum(), old.progressMaximum()) << where;
            bool back = false;
            bool riichiTakenBack = false;
            const auto compare = [&](replay::TickResult a, replay::TickResult b, int tick) {
                const std::string at = where + " tick " + std::to_string(tick);
                ASSERT_EQ(b, a) << at;
                ASSERT_EQ(now.nextMove(), old.nextMove()) << at;
                ASSERT_EQ(now.progress(), old.progress()) << at;
                ASSERT_EQ(now.traceState(), old.traceState()) << at;
                ASSERT_EQ(newTold.calls, oldTold.calls) << at;
                const auto want = replay::stateLines(engine, old.nextMove());
                const auto got = stateLines(stateRecord(now.model(), front), now.nextMove());
                ASSERT_EQ(got.size(), want.size()) << at;
                for (std::size_t i = 0; i < got.size(); ++i) {
                    if (back && want[i].starts_with("tehai")) {
                        ASSERT_EQ(sortedHand(got[i]), sortedHand(want[i])) << at;
                    } else if (!(riichiTakenBack && want[i].starts_with("sutemark"))) {
                        ASSERT_EQ(got[i], want[i]) << at;
                    }
                }
                ++ticks;
            };
            compare(replay::TickResult::Continue, replay::TickResult::Continue, 0);
            if (HasFatalFailure())
                return;
            for (int tick = 1;; ++tick) {
                const auto a = old.forwardTick();
                const auto b = now.forwardTick();
                compare(a, b, tick);
                if (HasFatalFailure())
                    return;
                if (a == replay::TickResult::Stop)
                    break;
            }
            old.rewindPressed();
            now.rewindPressed();
            back = true;
            for (int tick = -1;; --tick) {
                const int undoing = old.nextMove() - 1;
                if (undoing >= 0 && undoing < static_cast<int>(now.model().moves().size()) &&
                    now.model().moves()[static_cast<std::size_t>(undoing)].action ==
                        replay::MoveAction::Riichi)
                    riichiTakenBack = true;
                const auto a = old.backwardTick();
                const auto b = now.backwardTick();
                compare(a, b, tick);
                if (HasFatalFailure())
                    return;
                if (a == replay::TickResult::Stop)
                    break;
            }
        }
    }
    EXPECT_GT(ticks, 1000);
}

} // namespace
} // namespace zuvex::table
