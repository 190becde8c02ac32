// The picture of the position the trace driver's model holds (how the window and the GIF paint a
// step, each move played once) against the picture of the same move reached by the picture's own
// model (how a seek or the command line paints it): byte for byte, at the start and after every
// tick, forward to the end of the hand and back from there to its start past the first move, on
// every real hand (coded tile sheet, the front seat and the hidden hands changing from hand to
// hand).
#include "CodedSheet.h"

#include "render/HandPicture.h"
#include "replay/TraceDriver.h"
#include "support/Corpus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace zuvex::render {
namespace {

TEST(DriverPicture, TheDriversPositionPaintsAsTheSameMoveSought) {
    int ticks = 0;
    int handNo = 0;
    for (const auto& hand : zuvex::test::traceableCorpusHands()) {
        const int front = handNo % hand.view->playerCount;
        const std::array<bool, 4> hidden{false, handNo % 3 == 1, false, handNo % 3 == 2};
        ++handNo;
        const LabelData labels = LabelData::fromViews(*hand.view, hand.record, hand.hand, front);
        HandPicture stepped, sought;
        for (HandPicture* p : {&stepped, &sought}) {
            p->setSheet(test::codedSheet());
            p->setLabels(labels);
            p->setFront(front);
            p->setHideBoxes(hidden);
        }
        ASSERT_TRUE(sought.start(hand.record, hand.view->threePlayer)) << hand.where();
        replay::TraceDriver driver;
        ASSERT_TRUE(driver.start(hand.record, hand.view->threePlayer).ok()) << hand.where();
        const auto same = [&](const char* way) {
            const int played = std::max(0, driver.nextMove());
            const QImage& a = stepped.show(driver.model().state());
            const QImage& b = sought.show(played);
            ASSERT_EQ(driver.model().played(), sought.model().played()) << hand.where();
            ASSERT_TRUE(a == b) << hand.where() << " " << way << " at " << played;
            ++ticks;
        };
        same("start");
        while (driver.forwardTick() == replay::TickResult::Continue) {
            same("forward");
            if (::testing::Test::HasFatalFailure())
                return;
        }
        same("end");
        driver.rewindPressed();
        while (driver.tick() == replay::TickResult::Continue) {
            same("back");
            if (::testing::Test::HasFatalFailure())
                return;
        }
        same("before the start");
    }
    EXPECT_GE(ticks, 1000);
}

} // namespace
} // namespace zuvex::render
