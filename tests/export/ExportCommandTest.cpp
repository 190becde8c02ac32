// zuvex-cli export as a process: what it writes, and that a hand it cannot export or a file it
// cannot write leaves nothing behind.
#include "cli/CliRun.h"
#include "support/TestPaths.h"
#include "tools/gen/ScoreGenerator.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zuvex::test {
namespace {

class ExportCommand : public testing::Test {
protected:
    void SetUp() override {
        work = std::filesystem::temp_directory_path() /
               ("zuvex-export-cli-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(work);
    }
    void TearDown() override { std::filesystem::remove_all(work); }
    std::filesystem::path work;
    const std::string file03 = (corpusDir() / "03-tenhou-hounan-3games.txt").string();
};

TEST_F(ExportCommand, AllWritesOneObjectPerGame) {
    const auto out = work / "all.json";
    const auto r = runCli({"export", file03, "--all", "-o", out.string()}, work);
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(out);
    std::string line;
    std::vector<std::size_t> hands;
    while (std::getline(in, line))
        hands.push_back(nlohmann::json::parse(line)["log"].size());
    EXPECT_EQ(hands, (std::vector<std::size_t>{14, 12, 2}));

    // One game, one hand: the same entry as in the whole game.
    const auto one = runCli({"export", file03, "2", "3"}, work);
    ASSERT_EQ(one.status, 0) << one.err;
    const auto game = runCli({"export", file03, "2"}, work);
    EXPECT_EQ(nlohmann::json::parse(one.out)["log"][0], nlohmann::json::parse(game.out)["log"][2]);
}

// 東1局 with a discard of a tile the hand does not hold.
const char* const kUnexportableGame = "===== T =====\r\n"
                                      "  \x8E\x9D\x93\x5F"
                                      "25000 [1]a R1 [2]b R2 [3]c R3 [4]d R4\r\n"
                                      "  \x93\x8C"
                                      "1\x8B\xC7 0\x96\x7B\x8F\xEA(\x83\x8A\x81[\x83\x60"
                                      "0) a 0 \r\n"
                                      "    \x97\xAC\x8B\xC7\r\n"
                                      "    [1\x93\x8C]1m2m3m4m5m6m7m8m9m1p2p3p4p\r\n"
                                      "    [2\x93\xEC]1s2s3s4s5s6s7s8s9s1p2p3p4p\r\n"
                                      "    [3\x90\xBC]1m2m3m4m5m6m7m8m9m5p6p7p8p\r\n"
                                      "    [4\x96k]1s2s3s4s5s6s7s8s9s5p6p7p8p\r\n"
                                      "    [\x95\x5C\x83h\x83\x89]1m [\x97\xA0\x83h\x83\x89]2m\r\n"
                                      "    * 1G9p 1d9s\r\n";

TEST_F(ExportCommand, AHandThatCannotBeExportedWritesNothing) {
    const auto bad = work / "bad.txt";
    std::ofstream(bad, std::ios::binary) << kUnexportableGame;
    const auto out = work / "bad.json";
    const auto r = runCli({"export", bad.string(), "1", "1", "-o", out.string()}, work);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("hand 1"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("not in the hand"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work),
                            std::filesystem::directory_iterator()),
              3); // bad.txt and the captured output only

    // No such game or hand, a folder that does not exist: errors, nothing written.
    EXPECT_EQ(runCli({"export", file03, "9", "-o", out.string()}, work).status, 1);
    EXPECT_EQ(runCli({"export", file03, "1", "99", "-o", out.string()}, work).status, 1);
    EXPECT_EQ(runCli({"export", file03, "1", "-o", (work / "no/x.json").string()}, work).status, 1);
    EXPECT_EQ(runCli({"export", file03}, work).status, 2);
    EXPECT_FALSE(std::filesystem::exists(out));
}

// --all converts games on several threads in batches of consecutive games: lines must still
// come in file order, a game that cannot be exported is reported in its place and left out,
// and each line is what the export of that game alone writes.
TEST_F(ExportCommand, AllKeepsTheFileOrderAcrossBatches) {
    const auto file = work / "many.txt";
    {
        gen::GeneratorOptions o;
        o.games = 150;
        o.seed = 41;
        std::ofstream f(file, std::ios::binary);
        f << gen::generateScoreText(o) << kUnexportableGame;
        o.seed = 42;
        f << gen::generateScoreText(o);
    }
    const auto out = work / "all.json";
    const auto r = runCli({"export", file.string(), "--all", "-o", out.string()}, work);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("game 151: hand 1"), std::string::npos) << r.err;
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 300u);
    for (const int game : {1, 64, 65, 128, 129, 150, 152, 200, 301}) {
        const auto one = runCli({"export", file.string(), std::to_string(game)}, work);
        ASSERT_EQ(one.status, 0) << one.err;
        EXPECT_EQ(lines[static_cast<std::size_t>(game < 151 ? game - 1 : game - 2)] + "\n", one.out)
            << "game " << game;
    }
}

// --all reads each game's lines once and takes the hand records from the game's own scan; the
// export of one game reads them through the file. Both must write the same lines: on the corpus,
// on generated games of both header styles and both table sizes, and on a game without a result
// section whose last hand runs on into the next game's header (the hand record is read on there).
TEST_F(ExportCommand, AllIsTheGamesExportedOneByOne) {
    std::vector<std::filesystem::path> files;
    for (const auto& f :
         {"01-tonpu-mattari-1game.txt", "02-tonnan-tonpuso-2games-2000.txt",
          "03-tenhou-hounan-3games.txt", "04-tenhou-cut-1hand-ryukyoku.txt",
          "05-tenhou-cut-no-player-line.txt", "06-tonpu-hand-fragment-noheader.txt"})
        files.push_back(corpusDir() / f);
    {
        gen::GeneratorOptions o;
        o.games = 24;
        o.seed = 77;
        o.threePlayerPercent = 40;
        o.riichiLeftOutPercent = 50;
        o.otherWriterPercent = 30;
        files.push_back(work / "generated.txt");
        std::ofstream(files.back(), std::ios::binary) << gen::generateScoreText(o);
    }
    {
        std::string game(kUnexportableGame);
        // Its hand made exportable: the discard is the tile just drawn.
        game.replace(game.find("1d9s"), 4, "1D9p");
        files.push_back(work / "runon.txt");
        std::ofstream(files.back(), std::ios::binary) << game << game;
    }
    for (const auto& file : files) {
        const auto all = runCli({"export", file.string(), "--all"}, work);
        ASSERT_EQ(all.status, 0) << file << all.err;
        std::string oneByOne;
        for (int game = 1;; ++game) {
            const auto one = runCli({"export", file.string(), std::to_string(game)}, work);
            if (one.status != 0)
                break;
            oneByOne += one.out;
        }
        EXPECT_FALSE(oneByOne.empty()) << file;
        EXPECT_EQ(all.out, oneByOne) << file;
    }
    // The run-on game's hand holds the next game's header and player line: still one hand each.
    const auto runOn = runCli({"export", files.back().string(), "--all"}, work);
    std::istringstream lines(runOn.out);
    std::size_t games = 0;
    for (std::string line; std::getline(lines, line); ++games)
        EXPECT_EQ(nlohmann::json::parse(line)["log"].size(), 1u);
    EXPECT_EQ(games, 2u);
}

// --all starts on the games while the file is still being read, 64 games at a time, from the text
// the reading holds: a hand before the first game header (row 1), a game at a stretch's end whose
// last hand runs on past the stretch (game 64), and a game that cannot be exported at another
// stretch's end (game 128) must still give each game's own line, in file order, and the errors
// the numbers of the whole file.
TEST_F(ExportCommand, AllAcrossStretchesIsTheGamesExportedOneByOne) {
    std::string exportable(kUnexportableGame);
    exportable.replace(exportable.find("1d9s"), 4, "1D9p");
    // The hand alone: the game without its header and player line.
    std::string loose = exportable.substr(exportable.find("\r\n", exportable.find("\r\n") + 2) + 2);
    const auto generated = [](int games, int seed) {
        gen::GeneratorOptions o;
        o.games = games;
        o.seed = static_cast<std::uint64_t>(seed);
        o.threePlayerPercent = 30;
        o.otherWriterPercent = 30;
        return gen::generateScoreText(o);
    };
    const auto file = work / "stretches.txt";
    std::ofstream(file, std::ios::binary)
        << loose << generated(62, 5) << exportable << exportable << generated(62, 6)
        << kUnexportableGame << generated(10, 7);
    const auto all = runCli({"export", file.string(), "--all"}, work);
    EXPECT_EQ(all.status, 1);
    EXPECT_NE(all.err.find("game 128: hand 1"), std::string::npos) << all.err;
    std::istringstream in(all.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line + "\n");
    ASSERT_EQ(lines.size(), 137u);
    for (const int game : {1, 2, 63, 64, 65, 66, 127, 129, 138}) {
        const auto one = runCli({"export", file.string(), std::to_string(game)}, work);
        ASSERT_EQ(one.status, 0) << one.err;
        EXPECT_EQ(lines[static_cast<std::size_t>(game < 128 ? game - 1 : game - 2)], one.out)
            << "game " << game;
    }
    // The run-on game's hand holds the next game's header and player line.
    EXPECT_EQ(nlohmann::json::parse(lines[63])["log"].size(), 1u);
}

// A file that cannot be read is told before any output is made; a file without a game writes
// nothing and is no error.
TEST_F(ExportCommand, AllOfAFileWithoutGames) {
    std::ofstream(work / "empty.txt", std::ios::binary) << "";
    std::ofstream(work / "old.json", std::ios::binary) << "old";
    const struct {
        std::filesystem::path file;
        int status;
        const char* error;
    } cases[] = {
        {work / "empty.txt", 0, ""},
        {work / "missing.txt", 1, "missing.txt: cannot open"},
        {work, 1, "cannot open"},
    };
    for (const auto& c : cases) {
        const auto toOut = runCli({"export", c.file.string(), "--all"}, work);
        EXPECT_EQ(toOut.status, c.status) << c.file;
        EXPECT_TRUE(toOut.out.empty()) << c.file;
        EXPECT_NE(toOut.err.find(c.error), std::string::npos) << toOut.err;
        const auto toFile =
            runCli({"export", c.file.string(), "--all", "-o", (work / "old.json").string()}, work);
        EXPECT_EQ(toFile.status, c.status) << c.file;
        std::ifstream old(work / "old.json");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old") << c.file;
    }
}

// Every game left out: an error for each, and no file.
TEST_F(ExportCommand, AllWithNoGameToWriteWritesNothing) {
    const auto bad = work / "bad.txt";
    std::ofstream(bad, std::ios::binary) << kUnexportableGame << kUnexportableGame;
    const auto out = work / "all.json";
    const auto r = runCli({"export", bad.string(), "--all", "-o", out.string()}, work);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("game 1: hand 1"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("game 2: hand 1"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("not in the hand"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(out));
}

} // namespace
} // namespace zuvex::test
