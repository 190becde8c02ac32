// The playback control's states and transitions, driven through its handlers and playOneMove
// over the real trace driver (on the hand model), with a view of plain values.
#include "app/PlaybackController.h"
#include "app/PlaybackView.h"
#include "codec/SjisCodec.h"
#include "replay/TraceDriver.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace zuvex::app {
namespace {

// The hands of the first game of a real score file.
std::vector<std::vector<std::string>> corpusHands() {
    // Needs the real corpus file on disk. The records come from game 0, one vector of lines per
    // hand, in the order of the game's hand lines.
    const auto index = score::ScoreIndex::open(test::corpusDir() / "01-tonpu-mattari-1game.txt");
    const auto game = score::GameView::build(index, 0);
    std::vector<std::vector<std::string>> hands;
    for (const auto line : game.handLines)
        hands.push_back(score::HandView::build(index, line).lines);
    return hands;
}

// The controller's only view in these tests: what it shows lands in plain fields that the tests
// read, and what it asks for comes from fields the tests set beforehand.
class FakeView : public PlaybackView {
public:
    bool tableShown() const override { return table; }
    void showTable(bool shown) override { table = shown; }
    bool compactMode() const override { return compact; }
    QString handTitle() const override { return QStringLiteral("hand %1").arg(hand); }
    // Counting the reads lets a test tell a fresh start from a resume: a fresh start raises reads
    // by one, a resume leaves it alone. The hand index is not checked here, so hand must stay
    // inside the list.
    TraceInput prepareTrace() override {
        ++reads;
        return {hands[static_cast<std::size_t>(hand)], -1, false};
    }
    // A record needs at least three lines to count as traceable; the test that cuts hand 1 down to
    // two lines relies on this limit.
    bool handTraceable() const override {
        return hands[static_cast<std::size_t>(hand)].size() >= 3;
    }
    // A step off either end returns false and leaves hand as it was: from hand 0 a step of -1
    // gives next = -1, which is refused. The controller learns from the result whether there is a
    // new hand to start.
    bool selectNeighbourHand(int step) override {
        const int next = hand + step;
        if (next < 0 || next >= static_cast<int>(hands.size()))
            return false;
        hand = next;
        return true;
    }
    void setCaption(const QString& c) override { caption = c; }
    void restoreMainCaption() override { caption = "main"; }
    void setStatusLine(const QString& t) override { status = t; }
    void setResultLine(const QString& t) override { result = t; }
    void setTraceFace(bool inTable) override { face = inTable; }
    void clearFrontHide() override { frontHideCleared = true; }
    void setProgress(int p, int m) override {
        progress = p;
        progressMax = m;
    }
    void setSpeedControls(int p) override { speed = p; }
    int speedPosition() const override { return speed; }
    void showError(const QString& t) override { errors.push_back(t); }

    std::vector<std::vector<std::string>> hands;
    int hand = 0;
    bool table = false, compact = false, face = false, frontHideCleared = false;
    // speed is both the slider position the controller reads and the one it sets; 1000 here is why
    // the tests expect a 1000 ms interval by default.
    int reads = 0, progress = 0, progressMax = 100, speed = 1000;
    QString caption = "main", status, result;
    std::vector<QString> errors;
};

class PlaybackTest : public ::testing::Test {
protected:
    // At least two hands are required because several tests step on to hand 1. The control is
    // hooked up as the driver's event receiver before a test plays a move, so that moves made by
    // the driver reach the view.
    void SetUp() override {
        view.hands = corpusHands();
        ASSERT_GE(view.hands.size(), 2u) << "corpus file missing?";
        driver.setEvents(&control);
    }
    // Ticks until the timer goes off (or a bound is reached); returns the ticks taken.
    int runToStop(int bound = 10000) {
        // Moves are made by direct calls, so no test waits for real time to pass. The bound keeps
        // a trace that fails to end from hanging the run; a result equal to bound means the timer
        // was still going.
        int n = 0;
        while (control.timer().isActive() && n < bound) {
            control.playOneMove();
            ++n;
        }
        return n;
    }
    int traceState() const { return driver.traceState(); }

    // The control is built from references to driver and view, so both must be declared before it.
    replay::TraceDriver driver;
    FakeView view;
    PlaybackController control{driver, view, nullptr};
};

TEST_F(PlaybackTest, StartPauseResumeAndRunToTheEnd) {
    control.startOrResume();
    EXPECT_TRUE(view.table);
    EXPECT_TRUE(view.face);
    // State 0 means a trace is loaded, playing or paused; -1 means there is none or it has ended.
    EXPECT_EQ(traceState(), 0);
    EXPECT_TRUE(control.timer().isActive());
    EXPECT_EQ(control.timer().interval(), 1000);
    EXPECT_EQ(view.status, "hand 0");
    EXPECT_EQ(view.reads, 1);

    // Each tick plays one move, so five ticks take nextMove from 0 to 5.
    for (int i = 0; i < 5; ++i)
        control.playOneMove();
    EXPECT_EQ(driver.nextMove(), 5);
    control.pause(); // pause
    EXPECT_FALSE(control.timer().isActive());
    // The state stays 0 through a pause, and only the timer stops. This is what separates a pause
    // from an end, where the state is -1 and the next start reads the hand again.
    EXPECT_EQ(traceState(), 0);
    control.startOrResume(); // resume: the hand is not read again
    EXPECT_EQ(view.reads, 1);
    EXPECT_EQ(driver.nextMove(), 5);
    control.startOrResume(); // start while playing does not restart either
    EXPECT_EQ(driver.nextMove(), 5);

    runToStop();
    EXPECT_EQ(traceState(), -1);
    EXPECT_FALSE(control.timer().isActive());
    EXPECT_TRUE(view.table) << "the ended trace stays on the table";
    // The result line ends up with the first line of the record, decoded from Shift-JIS as the
    // view holds Unicode text.
    EXPECT_EQ(view.result, codec::fromSjis(view.hands[0][0]));
    EXPECT_EQ(view.progress, view.progressMax) << "a win puts the bar at its maximum";

    control.startOrResume(); // after the end: a fresh start of the same hand
    EXPECT_EQ(view.reads, 2);
    EXPECT_EQ(driver.nextMove(), 0);
    EXPECT_EQ(view.result, "");
}

TEST_F(PlaybackTest, RewindPastTheFirstMoveEndsAndALaterStartReadsTheHandAgain) {
    control.startOrResume();
    control.playOneMove();
    control.playOneMove();
    control.startRewind();
    EXPECT_EQ(driver.traceDir(), replay::TraceDirection::Backward);
    EXPECT_EQ(control.timer().interval(), 1);
    // timeSave holds the interval to go back to while a speed button is held, and -1 when none is.
    EXPECT_EQ(control.timeSave(), 1000);
    // Two moves were played, so nextMove is 2 and the ticks take it to 1, 0 and -1. The third tick
    // passes the first move and ends the trace.
    EXPECT_EQ(runToStop(), 3);
    EXPECT_EQ(driver.nextMove(), -1);
    EXPECT_EQ(traceState(), -1);
    // The release comes after the trace has already ended, and must still put back the interval
    // and the forward direction, or the next start would run backward at 1 ms.
    control.stopRewind();
    EXPECT_EQ(control.timer().interval(), 1000);
    EXPECT_EQ(control.timeSave(), -1);
    EXPECT_EQ(driver.traceDir(), replay::TraceDirection::Forward);

    control.startOrResume();
    EXPECT_EQ(view.reads, 2);
    EXPECT_EQ(driver.nextMove(), 0);
}

TEST_F(PlaybackTest, RewindFromTheEndReloadsAndReleaseGoesOnForward) {
    control.startOrResume();
    runToStop();
    const int end = driver.nextMove();
    control.startRewind();
    // An ended trace has state -1, so the rewind has to bring it back to 0 and start the timer
    // before it can take moves back.
    EXPECT_EQ(traceState(), 0);
    EXPECT_TRUE(control.timer().isActive());
    control.playOneMove();
    control.playOneMove();
    EXPECT_EQ(driver.nextMove(), end - 2);
    EXPECT_EQ(view.result, "") << "taking the win back empties the result line";
    control.stopRewind();
    EXPECT_TRUE(control.timer().isActive());
    EXPECT_EQ(control.timer().interval(), 1000);
    control.playOneMove();
    // Two ticks back left nextMove at end - 2; one forward tick after the release makes it end -
    // 1, which shows that the direction was turned round.
    EXPECT_EQ(driver.nextMove(), end - 1);
}

TEST_F(PlaybackTest, RewindWhilePausedOnlyChangesIntervalAndDirection) {
    control.startOrResume();
    control.playOneMove();
    control.pause();
    control.startRewind();
    // Holding rewind must not wake a paused trace: the timer stays off and nextMove stays at 1.
    EXPECT_FALSE(control.timer().isActive());
    EXPECT_EQ(driver.nextMove(), 1);
    control.stopRewind();
    EXPECT_EQ(control.timer().interval(), 1000);
}

TEST_F(PlaybackTest, TrackBarMovedWhileFastForwardIsHeldIsUndoneByTheRelease) {
    control.startOrResume();
    control.startFastForward();
    // The press saves 1000 and sets 1. Moving the bar to 200 changes the running interval but not
    // the saved one, so the release goes back to 1000 although the view still says 200.
    EXPECT_EQ(control.timer().interval(), 1);
    EXPECT_EQ(driver.traceDir(), replay::TraceDirection::Forward);
    view.speed = 200;
    control.applySpeed();
    EXPECT_EQ(control.timer().interval(), 200) << "the change takes effect at once";
    control.stopFastForward();
    EXPECT_EQ(control.timer().interval(), 1000);
    EXPECT_EQ(control.timeSave(), -1);
    EXPECT_TRUE(control.timer().isActive());
}

TEST_F(PlaybackTest, SpeedZeroRunsTheTimerAtOneMillisecond) {
    view.speed = 0;
    control.applySpeed();
    // Position 0 is raised to 1, because a Qt timer with interval 0 fires whenever the event loop
    // is idle.
    EXPECT_EQ(control.timer().interval(), 1);
    control.startOrResume();
    EXPECT_EQ(control.timer().interval(), 1);
    view.speed = 3000;
    control.applySpeed();
    EXPECT_EQ(control.timer().interval(), 3000);
}

TEST_F(PlaybackTest, NextAndPreviousStopAtTheEndsOfTheHandList) {
    control.startOrResume();
    control.playOneMove();
    // The view refuses the step, so the running trace must be left alone: nextMove is still 1 and
    // the timer still on.
    control.previousHand(); // previous on the first hand
    EXPECT_EQ(view.hand, 0);
    EXPECT_EQ(driver.nextMove(), 1);
    EXPECT_TRUE(control.timer().isActive());

    control.nextHand(); // next: a fresh start of hand 1
    EXPECT_EQ(view.hand, 1);
    EXPECT_EQ(view.reads, 2);
    EXPECT_EQ(driver.nextMove(), 0);
    EXPECT_EQ(view.status, "hand 1");

    // Moves the selection behind the controller's back. The loaded trace is still that of hand 1,
    // so the start below is only a resume and one tick takes nextMove from 0 to 1.
    view.hand = static_cast<int>(view.hands.size()) - 1;
    control.startOrResume(); // resume
    control.playOneMove();
    const int reads = view.reads;
    control.nextHand(); // next on the last hand
    EXPECT_EQ(view.reads, reads);
    EXPECT_EQ(driver.nextMove(), 1);
}

TEST_F(PlaybackTest, NextInTheListViewOnlyMovesTheSelection) {
    control.nextHand();
    EXPECT_EQ(view.hand, 1);
    EXPECT_FALSE(view.table);
    EXPECT_EQ(view.reads, 0);
}

TEST_F(PlaybackTest, NextOntoAHandThatCannotBeTracedGoesBackToTheList) {
    // With two lines left the hand can still be selected, but handTraceable says no. The selection
    // therefore moves while reads stays at the 1 of the first start.
    view.hands[1].resize(2);
    control.startOrResume();
    control.nextHand();
    EXPECT_EQ(view.hand, 1);
    EXPECT_EQ(view.reads, 1) << "no trace is built from a two-line record";
    EXPECT_FALSE(view.table);
    EXPECT_EQ(traceState(), -1);
    EXPECT_FALSE(control.timer().isActive());
}

TEST_F(PlaybackTest, ToStartAndRewindActOnlyOnTheTable) {
    control.restartHand();
    control.startRewind();
    EXPECT_FALSE(control.timer().isActive());
    EXPECT_EQ(traceState(), -1);
    EXPECT_EQ(view.reads, 0);
    // A release without a rewind in progress must not disturb the interval, since no earlier one
    // was saved.
    control.stopRewind();
    EXPECT_EQ(control.timer().interval(), 1000);

    control.startOrResume();
    control.playOneMove();
    control.playOneMove();
    control.restartHand();
    EXPECT_EQ(view.reads, 2);
    EXPECT_EQ(driver.nextMove(), 0);
    EXPECT_TRUE(control.timer().isActive());
}

TEST_F(PlaybackTest, BackToTheListAndTheTraceCommand) {
    // Set before the start, so that the hand title goes to the caption; the return to the list
    // must then put the main caption back.
    view.compact = true;
    control.toggleTraceFromMenu(); // the menu command reading トレース開始
    EXPECT_TRUE(view.table);
    EXPECT_EQ(view.caption, "hand 0") << "the caption is the status line in the 640x480 mode";
    control.toggleTraceFromMenu(); // the menu command reading トレース終了
    EXPECT_FALSE(view.table);
    EXPECT_FALSE(view.face);
    EXPECT_TRUE(view.frontHideCleared);
    EXPECT_EQ(view.caption, "main");
    EXPECT_EQ(traceState(), -1);
    EXPECT_FALSE(control.timer().isActive());
}

TEST_F(PlaybackTest, FailedMoveListBuildShowsTheErrorAndLoadsNothing) {
    auto& record = view.hands[0];
    record.back() += " x9m"; // a token that does not start with a seat digit
    control.startOrResume();
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_TRUE(view.errors[0].contains(QStringLiteral("は整数ではありません")));
    EXPECT_EQ(traceState(), -1);
    EXPECT_FALSE(view.table);
    EXPECT_FALSE(control.timer().isActive());
    // The damaged record is replaced by a fresh copy from the corpus. The failed start already
    // counted as a read, so the good one is the second.
    view.hands[0] = corpusHands()[0];
    control.startOrResume();
    EXPECT_EQ(view.reads, 2) << "the next start reads the hand again";
    EXPECT_TRUE(view.table);
}

} // namespace
} // namespace zuvex::app
