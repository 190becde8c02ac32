// The analysis of the hand model's state (game seats) against the analysis of the engine's state
// (display seats) over every real hand, at every position forward and back, from every front
// seat: the same shanten, waits with unseen counts and furiten for every player.
#include "replay/EngineDriver.h"
#include "replay/HandAnalysis.h"
#include "replay/HandModel.h"
#include "replay/NullDrawing.h"
#include "replay/ReplayEngine.h"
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

TEST(AnalysisAgreement, ModelEqualsEngineAtEveryPositionOfEveryRealHand) {
    int positions = 0;
    for (const auto& hand : test::traceableCorpusHands()) {
        const bool sannin = hand.view->threePlayer;
        const int seats = playerCount(sannin);
        for (int front = 0; front < seats; ++front) {
            const std::string where = hand.where() + " front " + std::to_string(front);
            NullDrawing drawing;
            ReplayEngine engine(drawing);
            EngineDriver driver(engine);
            ASSERT_TRUE(driver.start(hand.record, front, sannin).ok()) << where;
            HandModel model;
            ASSERT_TRUE(model.start(hand.record, sannin)) << where;
            HandAnalysis byEngine, byModel;
            const auto compare = [&](const char* way) {
                const int at = std::max(0, driver.nextMove());
                while (model.played() < at)
                    model.play(model.moves()[static_cast<std::size_t>(model.played())]);
                while (model.played() > at)
                    model.undo();
                byEngine.update(engine.state(), engine.moves(), driver.nextMove());
                byModel.update(model.state(), model.moves(), model.played());
                for (int place = 1; place <= 4; ++place) {
                    const std::string old = analysisText(byEngine.seat(place));
                    const std::string now =
                        place <= seats
                            ? analysisText(byModel.seat(seatAtDisplay(place, front, sannin)))
                            : analysisText(SeatAnalysis{});
                    ASSERT_EQ(now, old)
                        << where << " " << way << " at " << at << " place " << place;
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
    }
    EXPECT_GT(positions, 1000);
}

} // namespace
} // namespace zuvex::replay
