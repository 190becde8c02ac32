// zuvex-cli trace on the real score files: every hand traces, and what it prints is the state the
// trace driver reaches in process (printed by the same state printer the tool uses).
#include "CliRun.h"
#include "ScoreFixture.h"
#include "replay/HandAnalysis.h"
#include "replay/SeatRotation.h"
#include "replay/TraceDriver.h"
#include "support/Corpus.h"
#include "table/StateLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zuvex::test {
namespace {

using ::testing::Contains;

// Takes args by value, since the command name is put in front of the caller's list.
CliResult trace(std::vector<std::string> args, const TempDir& dir) {
    args.insert(args.begin(), "trace");
    return runCli(args, dir.path());
}

// The lines --analysis adds: three per player, in player order.
std::vector<std::string> analysisLines(const std::vector<std::string>& record, bool sannin,
                                       int played) {
    // Builds its own model from the record instead of taking the driver's, so the position depends
    // only on the number of moves played. That number must not exceed the length of the move list.
    replay::HandModel model;
    // EXPECT and not ASSERT: the fatal form returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(model.start(record, sannin));
    for (int k = 0; k < played; ++k)
        model.play(model.moves()[static_cast<std::size_t>(k)]);
    replay::HandAnalysis a;
    a.update(model.state(), model.moves(), model.played());
    std::vector<std::string> v;
    for (int p = 1; p <= replay::playerCount(sannin); ++p) {
        // Player numbers in the output count from 1, seats from 0.
        const auto& s = a.seat(replay::Seat{p - 1});
        std::string waits;
        // Gives entries such as "2p:3 5p:3", a tile code and its unseen count, with a blank only
        // between entries. Without waits the string stays empty and the line ends in the blank
        // after its colon.
        for (const auto& w : s.waits())
            waits += (waits.empty() ? "" : " ") + std::string(replay::kindCode(w.kind)) + ":" +
                     std::to_string(w.unseen);
        const std::string n = std::to_string(p);
        v.push_back("shanten " + n + ": " + std::to_string(s.shanten));
        v.push_back("waits " + n + ": " + waits);
        v.push_back("furiten " + n + ": " + (s.furiten ? "1" : "0"));
    }
    return v;
}

// The driver in process: started, forward ticks (all when forward < 0), then back ticks with
// rewind held; the state printed with front at the bottom.
struct InProcess {
    // Kept as a member so that a caller can read nextMove() after run; the analysis lines need it
    // as the number of moves played.
    replay::TraceDriver driver;

    std::vector<std::string> run(const std::vector<std::string>& record, int front, bool sannin,
                                 int forward = -1, int back = 0) {
        EXPECT_TRUE(driver.start(record, sannin).ok());
        // A negative forward runs until the driver answers Stop. A larger count than the hand
        // allows ends there too, without an error.
        for (int k = 0; forward < 0 || k < forward; ++k)
            if (driver.forwardTick() == replay::TickResult::Stop)
                break;
        if (back > 0) {
            // The backward ticks must lie between press and release. With back at 0 the rewind is
            // never touched.
            driver.rewindPressed();
            for (int j = 0; j < back; ++j)
                if (driver.backwardTick() == replay::TickResult::Stop)
                    break;
            driver.rewindReleased();
        }
        return table::stateLines(table::stateRecord(driver.model(), front), driver.nextMove());
    }
};

TEST(TraceCommand, EveryCorpusHandTracesToItsEnd) {
    TempDir dir;
    int traced = 0;
    for (const auto& hand : traceableCorpusHands()) {
        const CliResult r = trace({hand.file.string(), std::to_string(hand.game + 1),
                                   std::to_string(hand.hand + 1), "--sjis", "--analysis"},
                                  dir);
        ASSERT_EQ(r.status, 0) << hand.where() << ": " << r.err;
        // frontSeat is negative when the game has no front player; seat 0 is then at the bottom.
        const int front = std::max(hand.view->frontSeat, 0);
        InProcess p;
        // Must run before nextMove() is read below, as it is the run that moves the driver to the
        // end of the hand.
        auto expected = p.run(hand.record, front, hand.view->threePlayer);
        const auto analysis =
            analysisLines(hand.record, hand.view->threePlayer, p.driver.nextMove());
        expected.insert(expected.end(), analysis.begin(), analysis.end());
        EXPECT_EQ(r.lines(), expected) << hand.where();
        ++traced;
    }
    // Keeps the test from passing without having compared anything, for example when the corpus is
    // not found.
    EXPECT_GE(traced, 50);
}

TEST(TraceCommand, ForwardThenBackTicksFromAChosenFront) {
    TempDir dir;
    const auto file = corpusDir() / "02-tonnan-tonpuso-2games-2000.txt";
    const auto hands = handsOf({file});
    ASSERT_FALSE(hands.empty());
    const CliResult r = trace(
        {file.string(), "1", "1", "--front", "3", "--forward", "20", "--back", "7", "--sjis"}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    InProcess p;
    // The same request as the command above: front 3, four players, 20 ticks forward and 7 back.
    const auto expected = p.run(hands[0].record, 3, false, 20, 7);
    // 20 - 7 = 13. This checks the in-process side on its own, since two runs that both ignored
    // the ticks would still agree with each other.
    EXPECT_THAT(expected, Contains("tumono: 13"));
    EXPECT_EQ(r.lines(), expected);
}

TEST(TraceCommand, PrintsUtf8AndRefusesBadRequests) {
    TempDir dir;
    const std::string file = (corpusDir() / "01-tonpu-mattari-1game.txt").string();
    const CliResult r = trace({file, "1", "1", "--forward", "0"}, dir);
    ASSERT_EQ(r.status, 0);
    // Without --sjis the tile name comes out as UTF-8, like the literal here.
    EXPECT_THAT(r.lines(), Contains("dora: 西"));
    EXPECT_THAT(r.lines(), Contains("tumono: 0"));
    // Hand 99 and game 7 are valid numbers that the file does not have, hence 1. Front 4 lies past
    // the last seat, 3, and is refused as a wrong argument with 2.
    EXPECT_EQ(trace({file, "1", "99"}, dir).status, 1);
    EXPECT_EQ(trace({file, "7", "1"}, dir).status, 1);
    EXPECT_EQ(trace({file, "1", "1", "--front", "4"}, dir).status, 2);
    EXPECT_EQ(trace({file, "1", "1", "--forward", "x"}, dir).status, 2);
    EXPECT_EQ(trace({file, "1"}, dir).status, 2);
    EXPECT_EQ(trace({"/nonexistent/file.txt", "1", "1"}, dir).status, 1);
}

// The analysis lines, worked out by hand from the move lists: player numbers stay the record's
// whichever player sits at the front.
TEST(TraceCommand, AnalysisLinesAtChosenPositions) {
    TempDir dir;
    const std::string first = (corpusDir() / "01-tonpu-mattari-1game.txt").string();
    const std::string second = (corpusDir() / "02-tonnan-tonpuso-2games-2000.txt").string();
    // The first two cases differ only in --front and expect the same lines. The third has a wait
    // and furiten together, the fourth waits on honour tiles, and the last stops after one tick,
    // where player 2 has no waits yet.
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> expected;
    } cases[] = {
        {{first, "1", "1", "--forward", "60", "--analysis"},
         {"shanten 4: 0", "waits 4: 2p:3 5p:3", "furiten 4: 0"}},
        {{first, "1", "1", "--forward", "60", "--front", "2", "--analysis"},
         {"shanten 4: 0", "waits 4: 2p:3 5p:3", "furiten 4: 0"}},
        {{second, "1", "6", "--forward", "107", "--analysis"},
         {"shanten 2: 0", "waits 2: 4p:3", "furiten 2: 1"}},
        {{second, "1", "6", "--forward", "79", "--analysis"},
         {"shanten 4: 0", "waits 4: 白:1 発:2", "furiten 4: 0"}},
        {{first, "1", "1", "--forward", "1", "--analysis"}, {"waits 2: ", "furiten 2: 0"}},
    };
    for (const auto& c : cases) {
        const CliResult r = trace(c.args, dir);
        ASSERT_EQ(r.status, 0) << c.args[0] << ": " << r.err;
        // Contains compares whole lines, so the trailing blank in "waits 2: " counts.
        for (const auto& line : c.expected)
            EXPECT_THAT(r.lines(), Contains(line)) << c.args[0];
    }
}

} // namespace
} // namespace zuvex::test
