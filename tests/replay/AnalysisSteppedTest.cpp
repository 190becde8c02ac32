// The analysis a trace keeps up step by step (its histories, its cache of hands met, a drawn
// tile's shortcut) against the analysis made fresh at the same position: over every real hand,
// at every position forward and back, the same shanten, waits with unseen counts and furiten for
// every seat.
#include "replay/HandAnalysis.h"
#include "replay/HandModel.h"
#include "replay/TraceDriver.h"
#include "support/Corpus.h"

#include <gtest/gtest.h>

namespace zuvex::replay {
namespace {

std::string analysisText(const SeatAnalysis& a) {
    std::string out = std::to_string(a.present) + " " + std::to_string(a.shanten) + " " +
                      std::to_string(a.furiten) + " ";
    for (const auto& w : a.waits())
        out += std::string(kindCode(w.kind)) + ":" + std::to_string(w.unseen) + " ";
    return out;
}

TEST(AnalysisStepped, EqualsAFreshAnalysisAtEveryPositionOfEveryRealHand) {
    int positions = 0;
    int ready = 0;
    for (const auto& hand : test::traceableCorpusHands()) {
        const bool sannin = hand.view->threePlayer;
        TraceDriver driver;
        ASSERT_TRUE(driver.start(hand.record, sannin).ok()) << hand.where();
        HandAnalysis stepped;
        const auto compare = [&](const char* way) {
            const HandModel& model = driver.model();
            stepped.update(model.state(), model.moves(), model.played());
            // A fresh model moved straight to the position, and a fresh analysis of it.
            HandModel there;
            there.start(hand.record, sannin);
            while (there.played() < model.played())
                there.play(there.moves()[static_cast<std::size_t>(there.played())]);
            HandAnalysis fresh;
            fresh.update(there.state(), there.moves(), there.played());
            for (int s = 0; s < 4; ++s) {
                const std::string want = analysisText(fresh.seat(Seat{s}));
                ASSERT_EQ(analysisText(stepped.seat(Seat{s})), want)
                    << hand.where() << " " << way << " at " << model.played() << " seat " << s;
                ready += stepped.seat(Seat{s}).shanten == 0;
            }
            ++positions;
        };
        compare("start");
        while (driver.forwardTick() == TickResult::Continue)
            compare("forward");
        compare("end");
        driver.rewindPressed();
        while (driver.backwardTick() == TickResult::Continue)
            compare("back");
    }
    EXPECT_GT(positions, 1000);
    EXPECT_GT(ready, 100);
}

} // namespace
} // namespace zuvex::replay
