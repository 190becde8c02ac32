// The generated text as bytes: the same seed gives the same bytes on every path (string, C++
// stream, C stream, command line), the layout's markers stand where readers look for them, and
// the streaming form keeps adding games until the asked number of lines is reached.
#include "ScoreTextParser.h"
#include "support/TestPaths.h"
#include "tools/gen/ScoreGenerator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace zuvex::test {
namespace {

using gen::GeneratorOptions;

// Compares whole outputs byte for byte and also walks parsed games beside the raw lines to fix
// where each marker stands. options() fills the settings the tests vary, lines() splits the text
// and reports bad line ends, and parseScoreText() supplies the line indexes from which the layout
// test counts on. The byte comparisons take the generator's string form as their reference, so
// they show that the paths agree, while the CP932 and layout tests judge the content. The command
// tests run the zuvex-gen program and compare its file with the library's text for the same
// settings.
GeneratorOptions options(std::uint64_t seed, int games, int threePlayerPercent = 25) {
    GeneratorOptions o;
    o.seed = seed;
    o.games = games;
    o.threePlayerPercent = threePlayerPercent;
    return o;
}

// A file that cannot be opened reads as an empty string, so a missing output shows up as a failed
// comparison. Binary mode keeps CR LF as written.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> problems;
    auto result = splitCrLf(text, problems);
    // This records a failure but does not stop the caller, which still gets the lines that were
    // split.
    EXPECT_TRUE(problems.empty()) << problems.front();
    return result;
}

// No length check is needed: compare() cuts the range at the end of a shorter s, and the result is
// then not 0.
bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// The size check must come first; for a shorter s the subtraction would wrap round and compare()
// would throw std::out_of_range.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST(GeneratedText, SameOptionsGiveTheSameBytesOnEveryPath) {
    const GeneratorOptions o = options(42, 4);
    const std::string text = gen::generateScoreText(o);
    ASSERT_FALSE(text.empty());
    // Comparing inside EXPECT_TRUE keeps a failure from printing both texts in full.
    EXPECT_TRUE(gen::generateScoreText(o) == text);

    std::ostringstream stream;
    // The return value is the number of lines written, checked here against the split text.
    EXPECT_EQ(gen::writeScoreText(o, stream), static_cast<std::int64_t>(lines(text).size()));
    EXPECT_TRUE(stream.str() == text);

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    gen::writeScoreText(o, file);
    // The position is at the end after writing, and C requires a repositioning call between
    // writing and reading the same stream.
    std::rewind(file);
    std::string fromFile;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        fromFile.append(buffer, n);
    std::fclose(file);
    EXPECT_TRUE(fromFile == text);

    // Another seed and another setting must change the bytes, otherwise the equal results above
    // would prove little.
    EXPECT_NE(gen::generateScoreText(options(43, 4)), text);
    GeneratorOptions plain = o;
    plain.redFives = false;
    EXPECT_NE(gen::generateScoreText(plain), text);
}

TEST(GeneratedText, DoesNotDependOnTheNumberOfThreads) {
    GeneratorOptions o = options(8, 0, 30);
    // With 0 games asked for, the line count alone decides how many are made, which the threaded
    // run must settle in the same way.
    o.minLines = 20000;
    o.threads = 1;
    std::vector<std::int64_t> headers;
    std::ostringstream one;
    // From here on this variable hides the helper lines().
    const std::int64_t lines = gen::writeScoreText(
        o, one, [&headers](const gen::GameSummary& s) { headers.push_back(s.headerLine); });
    o.threads = 3;
    std::vector<std::int64_t> headersThreaded;
    std::ostringstream three;
    EXPECT_EQ(gen::writeScoreText(o, three,
                                  [&headersThreaded](const gen::GameSummary& s) {
                                      headersThreaded.push_back(s.headerLine);
                                  }),
              lines);
    EXPECT_TRUE(one.str() == three.str());
    // The callback must report games in text order with the same line numbers, however the work
    // was shared out.
    EXPECT_EQ(headers, headersThreaded);
    o.threads = 0;
    EXPECT_TRUE(gen::generateScoreText(o) == one.str());
}

TEST(GeneratedText, IsValidCp932) {
    const std::string text = gen::generateScoreText(options(7, 6, 50));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // These are the CP932 lead byte ranges. The trail byte is consumed here, because it may
        // look like ASCII: in 0x83 0x5C the second byte is no backslash. The bound is checked
        // first, so a lead byte at the very end fails instead of being read past.
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
            ASSERT_LT(i + 1, text.size());
            const auto t = static_cast<unsigned char>(text[++i]);
            ASSERT_TRUE(t >= 0x40 && t <= 0xFC && t != 0x7F) << "bad trail byte at " << i;
        } else {
            // Single bytes may only be CR, LF or printable ASCII, so half-width katakana, 0xA1 to
            // 0xDF, would fail although CP932 has them.
            ASSERT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F)) << "bad byte at " << i;
        }
    }
}

// The lines of each game in their order: header, player line, hands (header, outcome, starting
// hands, dora line, move lines, one blank line), result line, ranking lines, closing line, blank.
TEST(GeneratedText, HasTheLayoutMarkersWhereReadersLookForThem) {
    const std::string text = gen::generateScoreText(options(9, 5, 40));
    const auto all = lines(text);
    const auto games = parseScoreText(all);
    ASSERT_EQ(games.size(), 5u);
    const std::string points = sjis("持点");
    const std::string end = sjis("終了");
    const std::string handWord = sjis("局");
    const std::string repeats = sjis("本場(");
    const std::string drawn = sjis("流局");

    for (std::size_t g = 0; g < games.size(); ++g) {
        const ParsedGame& game = games[g];
        const std::string& header = all[game.headerLine];
        EXPECT_TRUE(startsWith(header, "===== ") && endsWith(header, " =====")) << header;
        EXPECT_FALSE(game.title.empty());
        const std::string& playerLine = all[game.headerLine + 1];
        EXPECT_TRUE(startsWith(playerLine, "  " + points)) << playerLine;
        EXPECT_EQ(playerLine.find(" [4]") != std::string::npos, game.players == 4);
        for (int p = 0; p < game.players; ++p) {
            ASSERT_GE(game.storedNames[p].size(), 2u);
            // Stored names keep their closing space, so the shortest possible one has two bytes.
            EXPECT_EQ(game.storedNames[p].back(), ' ');
            EXPECT_LE(game.storedNames[p].size(), 19u); // fits bytes 7 to 25 of a ranking line
        }
        ASSERT_FALSE(game.hands.empty());
        EXPECT_EQ(game.hands.front().headerLine, game.headerLine + 2);

        std::size_t expectedLine = game.headerLine + 2;
        for (const ParsedHand& hand : game.hands) {
            // Hands follow each other with exactly one blank line between them.
            EXPECT_EQ(hand.headerLine, expectedLine);
            // The 3 stands for header, outcome and dora line; each player adds a starting hand.
            // With four players, 6 move lines and the header at 10, the record has 13 lines, the
            // blank line is at 23 and the next header at 24.
            const std::size_t recordLines = 3 + game.players + hand.moveLines.size();
            expectedLine = hand.headerLine + recordLines + 1;
            ASSERT_LT(expectedLine - 1, all.size());
            EXPECT_TRUE(all[expectedLine - 1].empty());
            ASSERT_FALSE(hand.moveLines.empty());

            EXPECT_TRUE(startsWith(hand.header, "  ")) << hand.header;
            EXPECT_NE(sjisFind(hand.header, handWord), std::string::npos);
            EXPECT_NE(sjisFind(hand.header, repeats), std::string::npos);
            EXPECT_EQ(sjisFind(hand.outcome, drawn) != std::string::npos, hand.drawn);
            // The headline window (20 bytes from two bytes after the first ")") opens with the
            // first player listed, a gainer, followed by the gain.
            const std::size_t paren = hand.header.find(')');
            // A plain byte search is enough for ")", since 0x29 lies below the CP932 trail bytes,
            // which begin at 0x40. The check also keeps npos out of the arithmetic below.
            ASSERT_NE(paren, std::string::npos);
            const std::string window = hand.header.substr(paren + 2, 20);
            // A window without a space holds no complete name, and both headline checks are
            // skipped.
            if (window.find(' ') != std::string::npos) {
                const std::string first = window.substr(0, window.find(' '));
                bool named = false;
                // The cut removed the space that ends a stored name, so it is put back for the
                // comparison.
                for (int p = 0; p < game.players; ++p)
                    named = named || game.storedNames[p] == first + " ";
                EXPECT_TRUE(named) << "headline opens with '" << first << "'";
                EXPECT_GT(headerChange(hand.header, first + " "), 0);
            }
            for (int p = 0; p < game.players; ++p) {
                // Thirteen tiles of two bytes each, for the dealer as well.
                EXPECT_EQ(hand.start[p].size(), 26u);
                EXPECT_TRUE(
                    startsWith(all[hand.headerLine + 2 + p], "    [" + std::to_string(p + 1)));
            }
            for (const std::string& move : hand.moveLines) {
                EXPECT_TRUE(startsWith(move, "    * ")) << move;
                EXPECT_LE(move.size(), 78u) << move;
                EXPECT_NE(move.back(), ' ');
            }
        }
        // The result section follows the last hand's blank line.
        EXPECT_NE(sjisFind(all[expectedLine], sjis(" 試合結果 ")), std::string::npos);
        ASSERT_EQ(game.rankingLines.size(), static_cast<std::size_t>(game.players));
        for (int r = 0; r < game.players; ++r)
            EXPECT_TRUE(startsWith(game.rankingLines[r], "  " + std::to_string(r + 1)));
        EXPECT_TRUE(startsWith(game.endLine, "----- ") && endsWith(game.endLine, " -----"));
        EXPECT_NE(sjisFind(game.endLine, end), std::string::npos);
        const std::size_t closing = expectedLine + game.players + 1;
        ASSERT_LT(closing + 1, all.size() + 1);
        EXPECT_EQ(all[closing], game.endLine);
        ASSERT_LT(closing + 1, all.size());
        EXPECT_TRUE(all[closing + 1].empty());
        // After the last game nothing may follow the blank line.
        if (g + 1 < games.size())
            EXPECT_EQ(games[g + 1].headerLine, closing + 2);
        else
            EXPECT_EQ(all.size(), closing + 2);
    }
}

TEST(GeneratedText, ThreePlayerGamesSayThreePlayersInTheTitle) {
    const auto all = lines(gen::generateScoreText(options(12, 4, 100)));
    const auto games = parseScoreText(all);
    ASSERT_EQ(games.size(), 4u);
    for (const auto& game : games) {
        EXPECT_EQ(game.players, 3);
        EXPECT_NE(sjisFind(game.title, sjis("三人")), std::string::npos);
        EXPECT_EQ(game.startingPoints, 35000);
        for (const auto& hand : game.hands)
            for (int p = 0; p < 3; ++p)
                EXPECT_EQ(hand.start[p].size(), 26u);
    }
    // The same seed at 0 percent gives four players throughout, so both ends of the percentage are
    // exact.
    for (const auto& game : parseScoreText(lines(gen::generateScoreText(options(12, 4, 0)))))
        EXPECT_EQ(game.players, 4);
}

TEST(GeneratedText, StreamingKeepsAddingGamesUntilTheLinesAreThere) {
    GeneratorOptions o = options(5, 0);
    o.minLines = 300000;
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const std::int64_t written = gen::writeScoreText(o, file);
    EXPECT_GE(written, o.minLines);
    std::rewind(file);
    std::int64_t counted = 0;
    std::string tail;
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        // Only pairs that lie wholly within this block are counted here.
        for (std::size_t i = 0; i + 1 < n; ++i)
            counted += buffer[i] == '\r' && buffer[i + 1] == '\n';
        // If a block ends in CR and the next begins with LF, neither block holds the pair, so the
        // CR is counted in its place. This relies on CR appearing only before LF.
        counted += n > 0 && buffer[n - 1] == '\r'; // a CR LF split between two reads
        // Each read replaces the tail, which leaves the last block for the check of the ending.
        tail.assign(buffer, n);
    }
    std::fclose(file);
    EXPECT_EQ(counted, written);
    // It stops at the end of a game: the closing line and its blank line.
    const std::string ending = sjis(" -----\r\n\r\n");
    EXPECT_TRUE(endsWith(tail, ending));

    // A game more than asked for is never added: one game less is too few lines.
    GeneratorOptions small = options(5, 0);
    // One game already has more than one line, so the generator must stop after it.
    small.minLines = 1;
    const auto one = lines(gen::generateScoreText(small));
    EXPECT_EQ(parseScoreText(one).size(), 1u);
    // Neither games nor lines are asked for, and the text is empty.
    EXPECT_TRUE(gen::generateScoreText(options(5, 0)).empty());
}

class GeneratorCommand : public testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's directory.
    // Within one program each test makes the directory anew and removes it afterwards.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zuvex-gen-test-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Gives the program's exit status, or -1 if it did not end by exiting. The arguments reach the
    // shell unquoted, so paths in them must not contain spaces.
    int run(const std::string& args) {
        const std::string command =
            (binDir() / "zuvex-gen").string() + " " + args + " >/dev/null 2>&1";
        // system() returns a wait status, from which the exit code has to be extracted.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(GeneratorCommand, WritesWhatTheLibraryWrites) {
    const auto out = dir / "out.txt";
    ASSERT_EQ(run("--seed 77 --games 3 --three-player-percent 40 -o " + out.string()), 0);
    EXPECT_TRUE(readFile(out) == gen::generateScoreText(options(77, 3, 40)));

    // The same path is used again, so the command has to replace the old content, not append to
    // it.
    ASSERT_EQ(run("--seed 77 --games 0 --min-lines 5000 -o " + out.string()), 0);
    GeneratorOptions o = options(77, 0);
    o.minLines = 5000;
    const std::string text = readFile(out);
    EXPECT_TRUE(text == gen::generateScoreText(o));
    EXPECT_GE(lines(text).size(), 5000u);

    // Without --games the command must write one game, and its default share of three-player games
    // must lead to the same text as the 25 percent options() fills in.
    ASSERT_EQ(run("--seed 77 --no-red-fives -o " + out.string()), 0);
    o = options(77, 1);
    o.redFives = false;
    EXPECT_TRUE(readFile(out) == gen::generateScoreText(o));
}

TEST_F(GeneratorCommand, RejectsBadArguments) {
    const std::string out = " -o " + (dir / "x.txt").string();
    struct Case {
        std::string args;
        int status;
    };
    // Status 2 stands for bad arguments and 1 for an output file that cannot be created, here
    // because its directory does not exist; asking for help counts as success.
    const Case cases[] = {
        {"--help", 0},
        {"--seed 1", 2},      // no -o
        {"--games" + out, 2}, // value missing... taken as "-o"
        {"--games -3" + out, 2},
        {"--games 2x" + out, 2},
        {"--three-player-percent 101" + out, 2},
        {"--min-lines -1" + out, 2},
        {"--frobnicate" + out, 2},
        {"--seed 1 -o " + (dir / "no" / "such" / "dir.txt").string(), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(c.args), c.status) << c.args;
}

// The bundled sample is the generator's output for fixed options, so it can be made again, and
// it shows every kind of move a reader has to handle.
TEST(BundledSample, IsTheGeneratorOutputAndShowsEveryMoveKind) {
    const auto path = sourceDir() / "samples" / "mjscore.txt";
    ASSERT_TRUE(std::filesystem::exists(path));
    GeneratorOptions o;
    o.seed = 8;
    o.games = 3;
    o.threePlayerPercent = 30;
    const std::string text = readFile(path);
    // A generator change that alters the bytes for these options fails here until the sample is
    // made again.
    EXPECT_TRUE(text == gen::generateScoreText(o)) << "samples/README.md says how it is made";

    const auto games = parseScoreText(lines(text));
    bool three = false;
    bool four = false;
    std::set<std::string> kinds;
    for (const auto& game : games) {
        (game.players == 3 ? three : four) = true;
        for (const auto& hand : game.hands) {
            if (hand.drawn)
                kinds.insert("drawn");
            for (std::size_t i = 0; i < hand.tokens.size(); ++i) {
                const std::string& t = hand.tokens[i];
                // The first token stands in for its own predecessor, so the index does not go
                // below 0.
                const std::string& prev = i > 0 ? hand.tokens[i - 1] : t;
                // N, K and A need their length or predecessor to tell the kinds apart; other moves
                // go by their letter. Closed and added kans both follow a draw and share one kind
                // here.
                switch (t[1]) {
                case 'N':
                    kinds.insert(t.size() == 2 ? "pon short" : "pon long");
                    break;
                case 'K':
                    kinds.insert(prev[1] == 'G' ? "kan on a draw" : "open kan");
                    break;
                case 'A':
                    kinds.insert(prev[1] == 'G' ? "tsumo" : "ron");
                    break;
                default:
                    kinds.insert(std::string(1, t[1]));
                }
                if (t.find("5M") != std::string::npos || t.find("5P") != std::string::npos ||
                    t.find("5S") != std::string::npos)
                    kinds.insert("red five");
            }
        }
    }
    EXPECT_TRUE(three);
    EXPECT_TRUE(four);
    for (const char* k : {"G", "d", "D", "R", "C", "pon short", "pon long", "kan on a draw",
                          "open kan", "tsumo", "ron", "drawn", "red five"})
        EXPECT_TRUE(kinds.count(k)) << k;
}

} // namespace
} // namespace zuvex::test
