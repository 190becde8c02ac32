// The trace's printed state lines over every real hand from every front seat, tick by tick
// forward to the end and back past the start: going back, each position prints the lines it
// printed going forward (the model's state is the position's alone), and so does the model moved
// straight there; the end of the hand is told once going forward and taken back once going back,
// and no cue sounds going back. The lines' places follow the front: the front seat's hand is
// always place 1's.
#include "replay/TraceDriver.h"
#include "support/Corpus.h"
#include "table/SeatPlaces.h"
#include "table/StateLines.h"

#include <gtest/gtest.h>

#include <map>

namespace zuvex::table {
namespace {

struct Told : replay::TraceEvents {
    std::vector<std::string> calls;
    void playCue(char code) override { calls.push_back(std::string("cue ") + code); }
    void handEnded(const std::string& header) override { calls.push_back("ended " + header); }
    void handEndUndone() override { calls.push_back("undone"); }
};

// The lines without the "tumono" line (the driver's -1 and 0 are the same position).
std::vector<std::string> position(std::vector<std::string> lines) {
    std::erase_if(lines, [](const std::string& l) { return l.starts_with("tumono:"); });
    return lines;
}

TEST(TraceLines, APositionPrintsTheSameLinesHoweverItWasReached) {
    int ticks = 0;
    for (const auto& hand : test::traceableCorpusHands()) {
        const bool sannin = hand.view->threePlayer;
        const int seats = sannin ? 3 : 4;
        for (int front = 0; front < seats; ++front) {
            const std::string where = hand.where() + " front " + std::to_string(front);
            Told told;
            replay::TraceDriver driver(&told);
            ASSERT_TRUE(driver.start(hand.record, sannin).ok()) << where;
            const auto linesNow = [&] {
                return stateLines(stateRecord(driver.model(), front), driver.nextMove());
            };
            std::map<int, std::vector<std::string>> forward; // by moves played
            forward[0] = position(linesNow());
            while (driver.forwardTick() == replay::TickResult::Continue) {
                forward[driver.model().played()] = position(linesNow());
                ++ticks;
            }
            forward[driver.model().played()] = position(linesNow());
            const auto ended = std::count_if(told.calls.begin(), told.calls.end(),
                                             [](auto& c) { return c.starts_with("ended"); });
            EXPECT_LE(ended, 1) << where;

            // The front seat's hand is place 1's.
            const std::string frontHand = replay::textOf(
                driver.model().state().seats[static_cast<std::size_t>(front)].concealed);
            EXPECT_EQ(stateRecord(driver.model(), front).hand[1], frontHand) << where;

            // Straight there: the model played from the start to a few positions.
            for (const auto& [played, lines] : forward) {
                if (played % 5 != 0)
                    continue;
                replay::HandModel model;
                ASSERT_TRUE(model.start(hand.record, sannin));
                while (model.played() < played)
                    model.play(model.moves()[static_cast<std::size_t>(model.played())]);
                ASSERT_EQ(position(stateLines(stateRecord(model, front), 0)), lines)
                    << where << " seek to " << played;
            }

            told.calls.clear();
            driver.rewindPressed();
            while (driver.backwardTick() == replay::TickResult::Continue) {
                const int played = driver.model().played();
                ASSERT_EQ(position(linesNow()), forward[played]) << where << " back at " << played;
                ++ticks;
            }
            EXPECT_EQ(driver.model().played(), 0) << where;
            ASSERT_EQ(position(linesNow()), forward[0]) << where << " back at the start";
            EXPECT_EQ(told.calls,
                      ended ? std::vector<std::string>{"undone"} : std::vector<std::string>{})
                << where;
            if (HasFailure())
                return;
        }
    }
    EXPECT_GT(ticks, 1000);
}

} // namespace
} // namespace zuvex::table
