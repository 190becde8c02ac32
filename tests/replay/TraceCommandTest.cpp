// zuvex-cli trace on the real score files: every hand traces, and what it prints is the state the
// engine reaches in process.
#include "ReplayFixture.h"
#include "replay/HandAnalysis.h"
#include "replay/SeatRotation.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"
#include "support/TestPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

namespace zuvex::replay {
namespace {

using ::testing::Contains;

struct CliRun {
    int status = -1;
    std::vector<std::string> lines;
};

// Runs zuvex-cli with args (no shell quoting needed for the corpus paths) and splits stdout.
CliRun trace(const std::string& args) {
    const std::string cmd = (test::binDir() / "zuvex-cli").string() + " trace " + args + " 2>&1";
    CliRun r;
    std::FILE* p = ::popen(cmd.c_str(), "r");
    if (!p)
        return r;
    std::string out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::size_t start = 0;
    while (start < out.size()) {
        const auto end = out.find('\n', start);
        r.lines.push_back(out.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return r;
}

// The lines zuvex-cli prints for a state.
std::vector<std::string> expectedLines(const ReplayEngine& engine, int tumoNo) {
    std::vector<std::string> v{"moves:"};
    v.insert(v.end(), engine.moves().lines.begin(), engine.moves().lines.end());
    const auto& st = engine.state();
    v.push_back("tumono: " + std::to_string(tumoNo));
    for (int s = 1; s <= 4; ++s) {
        const std::string n = std::to_string(s);
        v.push_back("tehai " + n + ": " + st.Tehai[s]);
        v.push_back("furo " + n + ": " + st.Furo[s]);
        v.push_back("sutemark " + n + ": " + st.SuteMark[s]);
        v.push_back("sutecount " + n + ": " + std::to_string(st.rows.SuteCount[s]));
    }
    v.push_back("riichi: " + st.RiichiText);
    v.push_back("dora: " + st.DoraText);
    v.push_back("ura: " + st.UraText);
    v.push_back("doracount: " + std::to_string(st.DoraCount));
    return v;
}

// The lines --analysis adds: three per player, in player order.
std::vector<std::string> analysisLines(const ReplayEngine& engine, int tumoNo, int front) {
    const auto& st = engine.state();
    HandAnalysis a;
    a.update(st, engine.moves(), tumoNo);
    std::vector<std::string> v;
    for (int p = 1; p <= playerCount(st.SanninFlag); ++p) {
        const auto& s = a.seat(NoGet(p, front, st.SanninFlag));
        std::string waits;
        for (const auto& w : s.waits())
            waits += (waits.empty() ? "" : " ") + std::string(kindCode(w.kind)) + ":" +
                     std::to_string(w.unseen);
        const std::string n = std::to_string(p);
        v.push_back("shanten " + n + ": " + std::to_string(s.shanten));
        v.push_back("waits " + n + ": " + waits);
        v.push_back("furiten " + n + ": " + (s.furiten ? "1" : "0"));
    }
    return v;
}

TEST(TraceCommand, EveryCorpusHandTracesToItsEnd) {
    int traced = 0;
    for (const auto& file : test::corpusFiles()) {
        const auto index = score::ScoreIndex::open(file);
        for (std::size_t g = 0; g < index.gameCount(); ++g) {
            const auto game = score::GameView::build(index, g);
            for (std::size_t h = 0; h < game.handLines.size(); ++h) {
                const auto hand = score::HandView::build(index, game.handLines[h]);
                const std::string where = file.filename().string() + " " + std::to_string(g + 1) +
                                          " " + std::to_string(h + 1);
                const CliRun r = trace(file.string() + " " + std::to_string(g + 1) + " " +
                                       std::to_string(h + 1) + " --sjis --analysis");
                ASSERT_EQ(r.status, 0) << where;
                test::Table t;
                ASSERT_TRUE(t.start(hand.lines, 0, game.sanninFlag).ok()) << where;
                t.forwardAll();
                auto expected = expectedLines(t.engine, t.driver.tumoNo());
                const auto analysis = analysisLines(t.engine, t.driver.tumoNo(), 0);
                expected.insert(expected.end(), analysis.begin(), analysis.end());
                EXPECT_EQ(r.lines, expected) << where;
                ++traced;
            }
        }
    }
    EXPECT_GE(traced, 50);
}

TEST(TraceCommand, ForwardThenBackTicksFromAChosenFront) {
    const auto file = test::corpusDir() / "02-tonnan-tonpuso-2games-2000.txt";
    const auto index = score::ScoreIndex::open(file);
    ASSERT_GE(index.gameCount(), 1u);
    const auto game = score::GameView::build(index, 0);
    const auto hand = score::HandView::build(index, game.handLines.at(0));
    const CliRun r = trace(file.string() + " 1 1 --front 3 --forward 20 --back 7 --sjis");
    ASSERT_EQ(r.status, 0);
    test::Table t;
    ASSERT_TRUE(t.start(hand.lines, 3, false).ok());
    t.forwardTo(20);
    t.backTo(13);
    EXPECT_EQ(r.lines, expectedLines(t.engine, 13));
}

TEST(TraceCommand, PrintsUtf8AndRefusesBadRequests) {
    const std::string file = (test::corpusDir() / "01-tonpu-mattari-1game.txt").string();
    const CliRun r = trace(file + " 1 1 --forward 0");
    ASSERT_EQ(r.status, 0);
    EXPECT_THAT(r.lines, Contains("dora: 西"));
    EXPECT_THAT(r.lines, Contains("tumono: 0"));
    EXPECT_EQ(trace(file + " 1 99").status, 1);
    EXPECT_EQ(trace(file + " 7 1").status, 1);
    EXPECT_EQ(trace(file + " 1 1 --front 4").status, 2);
    EXPECT_EQ(trace(file + " 1 1 --forward x").status, 2);
    EXPECT_EQ(trace(file + " 1").status, 2);
    EXPECT_EQ(trace("/nonexistent/file.txt 1 1").status, 1);
}

// The analysis lines, worked out by hand from the move lists: player numbers stay the record's
// whichever player sits at the front.
TEST(TraceCommand, AnalysisLinesAtChosenPositions) {
    const std::string first = (test::corpusDir() / "01-tonpu-mattari-1game.txt").string();
    const std::string second = (test::corpusDir() / "02-tonnan-tonpuso-2games-2000.txt").string();
    const struct {
        std::string args;
        std::vector<std::string> expected;
    } cases[] = {
        {first + " 1 1 --forward 60 --analysis",
         {"shanten 4: 0", "waits 4: 2p:3 5p:3", "furiten 4: 0"}},
        {first + " 1 1 --forward 60 --front 2 --analysis",
         {"shanten 4: 0", "waits 4: 2p:3 5p:3", "furiten 4: 0"}},
        {second + " 1 6 --forward 107 --analysis",
         {"shanten 2: 0", "waits 2: 4p:3", "furiten 2: 1"}},
        {second + " 1 6 --forward 79 --analysis",
         {"shanten 4: 0", "waits 4: 白:1 発:2", "furiten 4: 0"}},
        {first + " 1 1 --forward 1 --analysis", {"waits 2: ", "furiten 2: 0"}},
    };
    for (const auto& c : cases) {
        const CliRun r = trace(c.args);
        ASSERT_EQ(r.status, 0) << c.args;
        for (const auto& line : c.expected)
            EXPECT_THAT(r.lines, Contains(line)) << c.args;
    }
}

} // namespace
} // namespace zuvex::replay
