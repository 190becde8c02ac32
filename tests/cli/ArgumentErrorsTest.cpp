// What zuvex-cli says about a wrong command line or a file that is no score file: a message that
// names the argument and what it may be (exit 2), or the file and what is wrong with it (exit 1).
#include "CliRun.h"
#include "ScoreFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace zuvex::test;

namespace {

// Runs zuvex-cli as a child process with bad arguments or unusable files and checks the exit
// status and the wording of its messages. The fixture writes a good score file into its temporary
// directory, and its run() puts the real paths in place of the markers before handing over to
// runCli. Most tests walk a table and check each row the same way, so a new case is usually just a
// new row. The last two tests cover runs that must succeed: the help text and a picture written
// without noise on stderr. This sample is one game of two hands, which is why asking for hand 3
// below is well formed yet fails.
const std::vector<std::string> kGame =
    gameLines({handLines("東1局 0本場(リーチ0) 対面 2600 上家 -2600 ", "40符 二飜ロン"),
               handLines("東2局 0本場(リーチ0) 下家 1000 あなた -1000 ", "流局")});

// One row of the table, filled by position: arguments, expected exit status, then text fragments.
// The fragments are substrings, so the rest of a message may change without breaking the row.
struct ErrorCase {
    std::vector<std::string> args; // "FILE" stands for the good file, "OUT" for a file to write
    int status;
    std::vector<std::string> said; // each found in stderr
};

class ArgumentErrors : public ::testing::Test {
protected:
    // Must stay declared before file and out: members are initialised in declaration order and
    // both are built from this directory.
    TempDir dir;
    std::string file = dir.write("g.txt", sjText(kGame)).string();
    std::string out = (dir.path() / "out.gif").string();

    // Takes args by value, so the markers are replaced in a copy and the caller's table keeps
    // them. Only an argument that equals a marker in full is replaced.
    CliResult run(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
        for (auto& a : args)
            a = a == "FILE" ? file : a == "OUT" ? out : a;
        return runCli(args, dir.path(), env);
    }
    // Joins the arguments for a failure message, so that a failing row of a table can be told from
    // the others.
    static std::string shown(const std::vector<std::string>& args) {
        std::string s;
        for (const auto& a : args)
            s += a + " ";
        return s;
    }
};

TEST_F(ArgumentErrors, EachBadArgumentIsNamedWithItsRange) {
    // Numeric rows sit at or just past a limit where there is one: --delay accepts 0 to 60000, so
    // -1 and 60001 are tried. The -1 must also be read as the value of --delay, since the message
    // has to quote it, and not as an option of its own.
    const ErrorCase cases[] = {
        {{"gif", "FILE", "1", "1", "-o", "OUT", "--scale", "0"},
         2,
         {"--scale '0'", "above 0 and at most 8", "usage: zuvex-cli gif"}},
        {{"gif", "FILE", "1", "1", "-o", "OUT", "--scale", "100"},
         2,
         {"--scale '100'", "at most 8"}},
        {{"gif", "FILE", "1", "1", "-o", "OUT", "--scale", "x"}, 2, {"--scale 'x'"}},
        {{"gif", "FILE", "1", "1", "-o", "OUT", "--front", "4"}, 2, {"--front '4'", "0 to 3"}},
        {{"gif", "FILE", "1", "1", "-o", "OUT", "--delay", "-1"},
         2,
         {"--delay '-1'", "from 0 to 60000"}},
        {{"gif", "FILE", "1", "1", "-o", "OUT", "--delay", "60001"}, 2, {"--delay '60001'"}},
        {{"gif", "FILE", "0", "1", "-o", "OUT"}, 2, {"GAME '0'", "from 1"}},
        {{"gif", "FILE", "1", "x", "-o", "OUT"}, 2, {"HAND 'x'", "from 1"}},
        {{"gif", "FILE", "1", "1", "-o", "OUT", "--delay"}, 2, {"--delay needs a value"}},
        {{"gif", "FILE", "1", "1"}, 2, {"usage: zuvex-cli gif"}},
        {{"gif", "FILE", "1", "1", "-o", "OUT", "--colour", "red"},
         2,
         {"unknown option '--colour'"}},
        {{"trace", "FILE", "1", "1", "--front", "7"}, 2, {"--front '7'", "0 to 3"}},
        {{"trace", "FILE", "1", "1", "--forward", "-2"}, 2, {"--forward '-2'", "from 0"}},
        {{"trace", "FILE", "1", "1", "--back", "many"}, 2, {"--back 'many'"}},
        {{"trace", "FILE", "0", "1"}, 2, {"GAME '0'"}},
        {{"trace", "FILE", "1", "1", "--sheet", "s.bmp"}, 2, {"--sheet goes with --png"}},
        {{"game", "FILE", "x"}, 2, {"GAME 'x'", "from 1"}},
        {{"hand", "FILE", "1", "0"}, 2, {"HAND '0'"}},
        {{"cut", "FILE", "0", "-o", "OUT"}, 2, {"GAME '0'"}},
        {{"list", "FILE", "extra"}, 2, {"wrong number of arguments", "usage: zuvex-cli list FILE"}},
        {{"stats", "FILE", "--format", "xml"}, 2, {"--format 'xml'", "text, csv or json"}},
        {{"stats", "FILE", "--since", "2016-13-01"}, 2, {"--since", "YYYY/MM/DD"}},
        // Well-formed, but not in the file: exit 1.
        {{"stats", "FILE", "--player", "nobody"}, 1, {"--player 'nobody'", "nobody of that name"}},
        {{"trace", "FILE", "1", "3"}, 1, {"no hand 3"}},
    };
    for (const auto& c : cases) {
        const auto r = run(c.args);
        // A crash cannot pass for a refusal: runCli gives -1 when the program does not exit
        // normally, and its child exits with 127 when the program cannot be started.
        EXPECT_EQ(r.status, c.status) << shown(c.args) << r.err;
        for (const auto& s : c.said)
            EXPECT_NE(r.err.find(s), std::string::npos) << shown(c.args) << "\n" << r.err;
        EXPECT_EQ(r.out, "") << shown(c.args);
    }
    // Checked once after the loop, as the rows share one output path: a file left by any of them
    // fails here.
    EXPECT_FALSE(std::filesystem::exists(out));
}

// A front seat within 0..3 but not below the players of a three-player game.
TEST_F(ArgumentErrors, FrontSeatBeyondThePlayersOfTheGame) {
    // Three players fill rows 0 to 2, so 3 passes the general 0 to 3 limit and can be refused only
    // once the game has been read.
    const auto sannin = dir.write(
        "s.txt",
        sjText(gameLines({handLines("東1局 0本場(リーチ0) 対面 1000 下家 -1000 ", "流局", 3)},
                         false, "  持点35000 [1]あなた R1500 [2]下家 R1500 [3]対面 R1500",
                         "三人打ち 1卓 開始 00:43")));
    const auto r = runCli({"trace", sannin.string(), "1", "1", "--front", "3"}, dir.path());
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("--front '3': a player row from 0 to 2"), std::string::npos) << r.err;
}

// Files that hold no game and no hand: each command says so, naming the file, and exits 1.
TEST_F(ArgumentErrors, AFileWithoutScoreTextIsAnError) {
    std::string noise(4096, '\0');
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (auto& b : noise)
        b = static_cast<char>(random() & 0xff);
    noise.erase(std::remove(noise.begin(), noise.end(), '='), noise.end()); // no header by chance
    const std::pair<const char*, std::string> files[] = {
        {"empty.txt", ""},
        {"noise.bin", noise},
        {"README.md", "# A project\n\nSome words about it.\n\n- a list\n- of things\n"},
    };
    for (const auto& [name, bytes] : files) {
        const auto path = dir.write(name, bytes).string();
        // The first list spells out its type because the element type of the braced range is
        // deduced from it; the bare lists after it are then converted to that type.
        for (const std::vector<std::string>& args : {std::vector<std::string>{"list", path},
                                                     {"game", path, "1"},
                                                     {"hand", path, "1", "1"},
                                                     {"trace", path, "1", "1"},
                                                     {"stats", path}}) {
            const auto r = runCli(args, dir.path());
            EXPECT_EQ(r.status, 1) << shown(args) << r.err;
            EXPECT_NE(r.err.find(path), std::string::npos) << shown(args) << r.err;
            // The space after "no" matters: the message also holds the path, and "noise.bin" would
            // otherwise satisfy the check by itself.
            EXPECT_NE(r.err.find("no "), std::string::npos) << shown(args) << r.err;
            EXPECT_EQ(r.out, "") << shown(args);
        }
    }
    // This path is not written beforehand, so opening it fails, unlike the files above, which can
    // be read but hold no score.
    const auto missing = (dir.path() / "missing.txt").string();
    const auto r = runCli({"list", missing}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(missing), std::string::npos) << r.err;
}

// --help names every command and every option the commands read.
TEST_F(ArgumentErrors, HelpListsEveryCommandAndOption) {
    const auto help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"list FILE",  "game FILE GAME", "hand FILE GAME HAND",
                             "cut FILE",   "trace FILE",     "stats FILE",
                             "gif FILE",   "export FILE",    "--user",
                             "-o OUT",     "--front",        "--forward",
                             "--back",     "--png",          "--sheet",
                             "--analysis", "--player",       "--format",
                             "--since",    "--until",        "--delay",
                             "--scale",    "--all",          "--sjis",
                             "--help"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

// A picture run in a shell without XDG_RUNTIME_DIR (cron, su) prints nothing but its own output.
TEST_F(ArgumentErrors, NoQtWarningWithoutRuntimeDir) {
    const auto png = (dir.path() / "t.png").string();
    // The name is given without "=VALUE" on purpose: glibc's putenv removes a variable when its
    // string has no "=", so the child runs with XDG_RUNTIME_DIR unset even if the calling shell
    // has it.
    const auto r = run({"trace", "FILE", "1", "1", "--png", png}, {"XDG_RUNTIME_DIR"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Compared with the empty string as a whole, since Qt reports a missing runtime directory on
    // stderr while the exit status stays 0.
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(std::filesystem::exists(png));
}

} // namespace
