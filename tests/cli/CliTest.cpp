/*
 * Runs the command line tool through runCli and checks its exit status, its output and the files
 * it writes. The fixed tests write kGame, or a variation of it, into their own TempDir and compare
 * the result with rows spelled out here. The corpus test has no fixed rows: it checks list, game,
 * hand and cut against each other by feeding each cut-out back in as a score file. Status 0 is
 * success, 1 a well-formed request that could not be carried out, 2 a wrong command line.
 */
#include "CliRun.h"
#include "ScoreFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zuvex::test;

namespace {

// The tests below rely on the line positions in this game: 0 and 1 are the header and the player
// line, 2 to 10 the first hand, 12 to 20 the second. The game has 28 lines, so a copy appended to
// it starts at row 29. Adding a line or a hand here shifts all of these.
const std::vector<std::string> kGame =
    gameLines({handLines("東1局 0本場(リーチ0) 対面 2600 上家 -2600 ", "40符 二飜ロン"),
               handLines("東2局 0本場(リーチ0) 下家 1000 あなた -1000 ", "流局")});

TEST(Cli, GameViewOutputFormat) {
    TempDir dir;
    const auto file = dir.write("g.txt", sjText(kGame)).string();
    // 対面 is the third player, so naming it as the user gives front: 2, counted from 0. The --sjis
    // run below names no user and gives -1.
    const auto r = runCli({"game", file, "1", "--user", "対面"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Each points row starts at 25000 and adds one total per hand: player 3 wins 2600 and then
    // stays at 27600, player 1 loses 1000 only in the second hand. The ranks do not follow these
    // totals, since あなた with 24000 stands above 下家 with 26000; a change that sorts the ranking by
    // points fails here.
    const std::vector<std::string> expected = {
        "players:",
        "あなた        R1500",
        "下家          R1500",
        "対面          R1500",
        "上家          R1500",
        "ranking:",
        "1位 対面          +10  27600点",
        "2位 あなた        +0   24000点",
        "3位 下家          -3   26000点",
        "4位 上家          -7   22400点",
        "hands:",
        " 東1局 0本場:対面        [ 2600]:40符 二飜ロン",
        " 東2局 0本場:            [     ]:流局",
        "front: 2",
        "result: 0",
        "points 1: 25000 25000 24000",
        "points 2: 25000 25000 26000",
        "points 3: 25000 27600 27600",
        "points 4: 25000 22400 22400",
    };
    EXPECT_EQ(r.lines(), expected);

    // The bytes unchanged with --sjis.
    const auto raw = runCli({"game", file, "1", "--sjis"}, dir.path());
    EXPECT_EQ(raw.status, 0);
    EXPECT_NE(raw.out.find(sj(" 東1局 0本場:対面        [ 2600]:40符 二飜ロン") + "\n"),
              std::string::npos);
    EXPECT_NE(raw.out.find("front: -1\n"), std::string::npos);
}

TEST(Cli, ListHandAndCut) {
    TempDir dir;
    auto two = kGame;
    two.insert(two.end(), kGame.begin(), kGame.end());
    const auto file = dir.write("g.txt", sjText(two)).string();
    const auto list = runCli({"list", file}, dir.path());
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.lines(), (std::vector<std::string>{"      1:東風戦 1卓 開始 00:43",
                                                      "     29:東風戦 1卓 開始 00:43"}));

    // Game 2 is the appended copy, so its first hand must equal kGame's own nine lines.
    const auto hand = runCli({"hand", file, "2", "1"}, dir.path());
    EXPECT_EQ(hand.status, 0);
    EXPECT_EQ(hand.lines(), std::vector<std::string>(kGame.begin() + 2, kGame.begin() + 11));

    const auto out = (dir.path() / "cut.mjs").string();
    EXPECT_EQ(runCli({"cut", file, "2", "2", "-o", out}, dir.path()).status, 0);
    // A cut hand keeps the header and the player line in front of it, which makes the cut-out a
    // score file that the tool can read again.
    std::vector<std::string> expectedHand = {kGame[0], kGame[1]};
    expectedHand.insert(expectedHand.end(), kGame.begin() + 12, kGame.begin() + 21);
    EXPECT_EQ(readBytes(out), sjText(expectedHand));

    // The option may also stand before the file name, and the cut.mjs of the previous run is
    // replaced. The result ends with the 28th line: nothing of the second game may follow.
    EXPECT_EQ(runCli({"cut", "-o", out, file, "1"}, dir.path()).status, 0);
    EXPECT_EQ(readBytes(out), sjText(kGame));
}

// The text commands must not load Qt Gui (about half of the start of a small listing); a picture
// run is handed to zuvex-cli-png, which does. The loader's own log tells what was loaded.
TEST(Cli, OnlyThePictureOutputLoadsQtGui) {
    TempDir dir;
    const auto file = dir.write("g.txt", sjText(kGame)).string();
    const auto list = runCli({"list", file}, dir.path(), {"LD_DEBUG=libs"});
    EXPECT_EQ(list.status, 0);
    // Shows that the loader did write its log. Without this, an empty log would pass the checks
    // that Qt Gui is absent.
    EXPECT_NE(list.err.find("libQt6Core.so"), std::string::npos) << "the log shows no loads";
    EXPECT_EQ(list.err.find("libQt6Gui.so"), std::string::npos) << "list loaded Qt Gui";
    const auto text = runCli({"trace", file, "1", "1"}, dir.path(), {"LD_DEBUG=libs"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.err.find("libQt6Gui.so"), std::string::npos) << "trace loaded Qt Gui";

    const auto png = (dir.path() / "t.png").string();
    const auto picture =
        runCli({"trace", file, "1", "1", "--png", png}, dir.path(), {"LD_DEBUG=libs"});
    EXPECT_EQ(picture.status, 0);
    EXPECT_NE(picture.err.find("libQt6Gui.so"), std::string::npos);
    // The eight-byte signature that starts a PNG file.
    EXPECT_EQ(readBytes(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
    // Its state lines are the text trace's.
    EXPECT_EQ(picture.out, text.out);
}

TEST(Cli, ConversionErrorPrintsWhatWasBuilt) {
    TempDir dir;
    // The ?1 stands in the second hand, so the error comes when the first hand is already
    // complete.
    const auto game = gameLines({handLines("東1局 0本場(リーチ0) 対面 2600 上家 -2600 ", "40符"),
                                 handLines("東2局 0本場(リーチ0) 下家 1000 あなた ?1 ", "30符")});
    const auto file = dir.write("g.txt", sjText(game)).string();
    const auto r = runCli({"game", file, "1"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("'?1' は整数ではありません"), std::string::npos) << r.err;
    const auto lines = r.lines();
    // Fatal, because lines.end() - 8 and lines[6] below need that many lines.
    ASSERT_GE(lines.size(), 8u);
    const std::vector<std::string> tail(lines.end() - 8, lines.end());
    // Each points row has two values, the start and the total after the first hand; the failed
    // hand adds none.
    EXPECT_EQ(tail, (std::vector<std::string>{"hands:", " 東1局 0本場:対面        [ 2600]:40符",
                                              "front: -1", "result: 0", "points 1: 25000 25000",
                                              "points 2: 25000 25000", "points 3: 25000 27600",
                                              "points 4: 25000 22400"}));
    EXPECT_EQ(lines[6], "1位 対面          +10"); // no total
    // The first hand is still there; the second lies past the error.
    EXPECT_EQ(runCli({"hand", file, "1", "1"}, dir.path()).status, 0);
    const auto second = runCli({"hand", file, "1", "2"}, dir.path());
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("は整数ではありません"), std::string::npos);
}

TEST(Cli, ErrorsAndUsage) {
    TempDir dir;
    const auto file = dir.write("g.txt", sjText(kGame)).string();
    const auto missing = (dir.path() / "missing.txt").string();
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Status 2 covers what is wrong in the arguments alone, such as game 0, as games count from 1.
    // Game 2 or hand 3 is a valid number that this file of one game and two hands does not have,
    // so it gives 1.
    const Case cases[] = {
        {{}, 2},
        {{"frobnicate"}, 2},
        {{"list"}, 2},
        {{"list", file, "extra"}, 2},
        {{"game", file}, 2},
        {{"game", file, "x"}, 2},
        {{"game", file, "0"}, 2},
        {{"game", file, "1", "--user"}, 2},
        {{"hand", file, "1"}, 2},
        {{"cut", file, "1"}, 2},
        {{"cut", file, "1", "-o"}, 2},
        {{"list", missing}, 1},
        {{"game", missing, "1"}, 1},
        {{"game", file, "2"}, 1},
        {{"hand", file, "1", "3"}, 1},
        {{"cut", file, "1", "-o", (dir.path() / "no" / "x.mjs").string()}, 1},
        {{"cut", file, "1", "-o", file}, 1},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.args)
            shown += a + " ";
        const auto r = runCli(c.args, dir.path());
        EXPECT_EQ(r.status, c.status) << shown;
        EXPECT_FALSE(r.err.empty()) << shown;
    }
    // The source survived the refused cut over itself.
    EXPECT_EQ(readBytes(file), sjText(kGame));

    const auto help = runCli({"--help"}, dir.path());
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"list FILE", "game FILE GAME", "--user", "hand FILE GAME HAND",
                             "cut FILE GAME [HAND] -o OUT", "--sjis", "points", "front", "result"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    EXPECT_EQ(runCli({"game", "--help"}, dir.path()).status, 0);
}

// Every real score file lists, shows every game and hand, and cuts out; each cut-out shows the
// same rows again.
class CliCorpus : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(CliCorpus, ListsShowsAndCuts) {
    TempDir dir;
    const std::string file = GetParam().string();
    const auto list = runCli({"list", file}, dir.path());
    ASSERT_EQ(list.status, 0) << list.err;
    const auto games = list.lines();
    for (std::size_t g = 1; g <= games.size(); ++g) {
        SCOPED_TRACE("game " + std::to_string(g));
        const std::string gs = std::to_string(g);
        const auto game = runCli({"game", file, gs}, dir.path());
        ASSERT_EQ(game.status, 0) << game.err;
        const auto gameLinesOut = game.lines();
        // The rows between "hands:" and the "front: " line, one per hand; their number sets how
        // many hands the loop below asks for.
        const auto handRows = [&] {
            const auto a = std::find(gameLinesOut.begin(), gameLinesOut.end(), "hands:");
            auto b = a;
            while (b != gameLinesOut.end() && b->rfind("front: ", 0) != 0)
                ++b;
            return std::vector<std::string>(a + 1, b);
        }();

        const auto cutGame = (dir.path() / "game.mjs").string();
        ASSERT_EQ(runCli({"cut", file, gs, "-o", cutGame}, dir.path()).status, 0);
        const auto again = runCli({"game", cutGame, "1"}, dir.path());
        EXPECT_EQ(again.status, 0);
        EXPECT_EQ(again.out, game.out);
        const auto cutList = runCli({"list", cutGame}, dir.path()).lines();
        ASSERT_EQ(cutList.size(), 1u);
        // The first eight characters are the row number, padded to seven places, and a colon. They
        // differ, as the cut game starts at row 1 of its own file.
        EXPECT_EQ(cutList[0].substr(8), games[g - 1].substr(8));

        for (std::size_t h = 1; h <= handRows.size(); ++h) {
            SCOPED_TRACE("hand " + std::to_string(h));
            const std::string hs = std::to_string(h);
            const auto hand = runCli({"hand", file, gs, hs}, dir.path());
            ASSERT_EQ(hand.status, 0) << hand.err;
            EXPECT_GE(hand.lines().size(), 3u);
            const auto cutHand = (dir.path() / "hand.mjs").string();
            ASSERT_EQ(runCli({"cut", file, gs, hs, "-o", cutHand}, dir.path()).status, 0);
            const auto one = runCli({"game", cutHand, "1"}, dir.path());
            EXPECT_EQ(one.status, 0);
            const auto oneLines = one.lines();
            const auto at = std::find(oneLines.begin(), oneLines.end(), "hands:");
            ASSERT_NE(at, oneLines.end());
            ASSERT_NE(at + 1, oneLines.end());
            EXPECT_EQ(*(at + 1), handRows[h - 1]);
            // The front line directly after the first row shows that the cut-out holds one hand
            // only.
            EXPECT_EQ(*(at + 2), "front: -1");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, CliCorpus, ::testing::ValuesIn(corpusFiles()), [](const auto& p) {
    std::string name = p.param.stem().string();
    // GoogleTest allows only letters, digits and underscores here, while the corpus names contain
    // hyphens. Two files whose names differ only in such characters would get the same test name,
    // which GoogleTest refuses.
    for (auto& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});
// With an empty corpus the suite has no test at all, which GoogleTest would otherwise report as a
// failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CliCorpus);

} // namespace
