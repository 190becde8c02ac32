// Every command checks its output, and no hand that is no whole game is written or counted as
// one: standard output on a full device, a hand of ten million moves, a hand cut off before its
// win, an export --all that writes no game.
#include "CliRun.h"
#include "ScoreFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace zuvex::test;

namespace {

const char* const kTooManyMoves = "the hand has more moves than a wall can hold (at most 544)";

TEST(OutputChecks, EveryCommandOnAFullDeviceFails) {
    TempDir dir;
    const std::string file = (corpusDir() / "02-tonnan-tonpuso-2games-2000.txt").string();
    const std::vector<std::vector<std::string>> commands = {
        {"list", file},
        {"game", file, "1"},
        {"hand", file, "1", "1"},
        {"trace", file, "1", "1", "--forward", "5"},
        {"stats", file},
        {"stats", file, "--format", "csv"},
        {"stats", file, "--format", "json"},
        {"export", file, "1"},
        {"export", file, "1", "1"},
        {"export", file, "--all"},
        {"--help"},
    };
    for (const auto& args : commands) {
        const auto r = runCli(args, dir.path(), {}, "/dev/full");
        EXPECT_EQ(r.status, 1) << args[0] << " " << args.size();
        EXPECT_NE(r.err.find("standard output"), std::string::npos) << args[0] << ": " << r.err;
    }
}

// The score text of one game whose only hand has a move line of count tokens.
std::string gameWithMoves(std::size_t pairs) {
    auto lines = gameLines({handLines("東1局 0本場(リーチ0) あなた 1000 下家 -1000 ", "流局")});
    std::string text;
    for (const auto& l : lines) {
        if (l.find("* ") != std::string::npos)
            continue; // the fixture's own moves
        text += sj(l) + "\r\n";
        if (l.find("[表ドラ]") != std::string::npos) {
            text += "    *";
            for (std::size_t i = 0; i < pairs; ++i)
                text += " 1G1m 1d1m";
            text += "\r\n";
        }
    }
    return text;
}

TEST(OutputChecks, TenMillionMovesAreNotTraceableAnywhere) {
    TempDir dir;
    const auto file = dir.write("long.txt", gameWithMoves(5000000)).string();
    const auto trace = runCli({"trace", file, "1", "1"}, dir.path());
    EXPECT_EQ(trace.status, 1);
    EXPECT_NE(trace.err.find(kTooManyMoves), std::string::npos) << trace.err;
    const auto gif = runCli({"gif", file, "1", "1", "-o", (dir.path() / "x.gif").string()},
                            dir.path(), {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(gif.status, 1);
    EXPECT_NE(gif.err.find(kTooManyMoves), std::string::npos) << gif.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.gif"));
    const auto one = runCli({"export", file, "1"}, dir.path());
    EXPECT_EQ(one.status, 1);
    EXPECT_NE(one.err.find(kTooManyMoves), std::string::npos) << one.err;
    EXPECT_TRUE(one.out.empty());
    // export --all writes no game: the old file stays.
    const auto out = dir.write("old.json", "old");
    const auto all = runCli({"export", file, "--all", "-o", out.string()}, dir.path());
    EXPECT_EQ(all.status, 1);
    EXPECT_EQ(readBytes(out), "old");
    const auto stats = runCli({"stats", file}, dir.path());
    EXPECT_EQ(stats.status, 0) << stats.err;
    EXPECT_NE(stats.err.find("1 hands with more moves than a wall can hold"), std::string::npos)
        << stats.err;
    // Within the bound the same hand is traced.
    const auto shortFile = dir.write("short.txt", gameWithMoves(20)).string();
    EXPECT_EQ(runCli({"trace", shortFile, "1", "1"}, dir.path()).status, 0);
}

TEST(OutputChecks, AWinCutOffIsNoDraw) {
    TempDir dir;
    // The corpus's first game, cut in the middle of its first hand's last move line: the hand
    // won by ron ends before the win.
    const std::string text = readBytes(corpusDir() / "01-tonpu-mattari-1game.txt");
    const std::size_t win = text.find(" 3A\r\n");
    ASSERT_NE(win, std::string::npos);
    const auto file = dir.write("cut.txt", text.substr(0, win)).string();
    const auto hand = runCli({"export", file, "1", "1"}, dir.path());
    EXPECT_EQ(hand.status, 1);
    EXPECT_NE(hand.err.find("cut off before its last move"), std::string::npos) << hand.err;
    EXPECT_TRUE(hand.out.empty());
    const auto stats = runCli({"stats", file}, dir.path());
    EXPECT_EQ(stats.status, 0) << stats.err;
    EXPECT_NE(stats.err.find("1 hands cut off before the win"), std::string::npos) << stats.err;
}

} // namespace
