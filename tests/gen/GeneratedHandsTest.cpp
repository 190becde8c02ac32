// Every generated hand is replayed by the independent replayer: each move must be possible for
// the hand that makes it, and the generator's own account of the hand (its summary) must agree
// with what the text says.
#include "HandReplayer.h"
#include "ScoreTextParser.h"
#include "support/Cp932.h"
#include "tools/gen/ScoreGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace zuvex::test {
namespace {

using gen::GameSummary;
using gen::GeneratorOptions;
using gen::HandEnd;

// Sets two readings of the same generated hands against each other: generate() runs the generator
// for one Config and keeps its text, its per-game summaries and the games parsed back from that
// text, and the replay test walks games and summaries in step by index. Points and riichi sticks
// are carried from hand to hand within a game, so hands must be visited in order, and a wrong
// change in one hand also shows in later ones. A second suite and a closing test count kinds of
// moves, so that missing kinds are noticed as well.
struct Config {
    const char* name;
    std::uint64_t seed;
    int games;
    int threePlayerPercent;
    bool redFives;
    // Both percentages default to 0, so the five-value initialisers further down leave these
    // options off.
    int riichiLeftOutPercent = 0;
    int otherWriterPercent = 0;
};

// GoogleTest finds this overload through the argument's namespace and shows the name in its
// messages; without it a Config would be printed as raw bytes.
void PrintTo(const Config& c, std::ostream* os) {
    *os << c.name;
}

// The tests rely on summaries[i] and games[i] being the same game, although one comes from the
// generator's callback and the other from parsing the text.
struct Generated {
    std::string text;
    std::vector<GameSummary> summaries;
    std::vector<std::string> lines;
    std::vector<ParsedGame> games;
};

Generated generate(const Config& c) {
    GeneratorOptions options;
    options.seed = c.seed;
    options.games = c.games;
    options.threePlayerPercent = c.threePlayerPercent;
    options.redFives = c.redFives;
    options.riichiLeftOutPercent = c.riichiLeftOutPercent;
    options.otherWriterPercent = c.otherWriterPercent;
    Generated g;
    std::ostringstream out;
    // The callback appends in call order, which therefore has to be the order of the games in the
    // text.
    gen::writeScoreText(options, out, [&g](const GameSummary& s) { g.summaries.push_back(s); });
    g.text = out.str();
    std::vector<std::string> problems;
    g.lines = splitCrLf(g.text, problems);
    // The streamed part of a GoogleTest check is evaluated only when the check fails, so front()
    // is not reached on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    g.games = parseScoreText(g.lines);
    return g;
}

// Players (0-based) whose riichi stood: their next discard after "R" was not won on by another.
std::array<bool, 4> riichiThatStood(const std::vector<std::string>& tokens) {
    std::array<bool, 4> stood{};
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // Byte 0 of a token is the player digit and byte 1 the move letter, so each token needs at
        // least two bytes.
        if (tokens[i][1] != 'R')
            continue;
        const char who = tokens[i][0];
        // Looks for the declarer's own next discard, passing over everything else. "1R 1d5m 2A" is
        // a win on that discard and leaves stood[0] false, while "1R 1d5m 2G3p" sets it true.
        // Without a later discard the entry stays false.
        for (std::size_t j = i + 1; j < tokens.size(); ++j) {
            if (tokens[j][0] != who || (tokens[j][1] != 'd' && tokens[j][1] != 'D'))
                continue;
            const bool ron =
                j + 1 < tokens.size() && tokens[j + 1][1] == 'A' && tokens[j + 1][0] != who;
            stood[who - '1'] = !ron;
            break;
        }
    }
    return stood;
}

// The N of "(リーチN)" in a hand header, -1 without it.
int sticksInHeader(const std::string& header) {
    const std::string marker = sj("(リーチ");
    const std::size_t at = header.find(marker);
    // atoi stops at the closing parenthesis, so "(リーチ2)" gives 2. The stick count it is compared
    // with is never negative, so a header without the marker fails that comparison.
    return at == std::string::npos ? -1 : std::atoi(header.c_str() + at + marker.size());
}

// Counts of move kinds over the hands seen, to show that the generated text uses them all.
std::map<std::string, int> moveKinds(const std::vector<ParsedGame>& games) {
    std::map<std::string, int> kinds;
    const std::string upperFives[] = {"5M", "5P", "5S"};
    for (const auto& game : games)
        for (const auto& hand : game.hands) {
            ++kinds[hand.drawn ? "drawn hand" : "won hand"];
            // The index is needed because a win is told apart by the token before it: after a G it
            // is a tsumo, otherwise a ron. A win must therefore not be the first token of a hand.
            for (std::size_t i = 0; i < hand.tokens.size(); ++i) {
                const std::string& t = hand.tokens[i];
                const char a = t[1];
                if (a == 'N')
                    ++kinds[t.size() == 2 ? "pon short" : "pon long"];
                else if (a == 'C' || a == 'R' || a == 'G' || a == 'd' || a == 'D')
                    ++kinds[std::string(1, a)];
                else if (a == 'A')
                    ++kinds[hand.tokens[i - 1][1] == 'G' ? "tsumo" : "ron"];
                // The search starts at byte 2, behind player digit and move letter. The upper-case
                // suit marks the red five, so "1d5M" counts and "1d5m" does not; a two-byte token
                // finds nothing.
                for (const auto& f : upperFives)
                    if (t.find(f, 2) != std::string::npos)
                        ++kinds["red five"];
            }
        }
    return kinds;
}

class GeneratedHands : public testing::TestWithParam<Config> {};

TEST_P(GeneratedHands, ReplayWithoutAnImpossibleMoveAndMatchTheirSummaries) {
    const Config& c = GetParam();
    const Generated g = generate(c);
    // Sizes are checked with ASSERT because the loops below index both lists by the same number; a
    // plain EXPECT would go on and read past the shorter one.
    ASSERT_EQ(g.games.size(), g.summaries.size());
    ASSERT_EQ(g.games.size(), static_cast<std::size_t>(c.games));
    const std::string upperFives[] = {"5M", "5P", "5S"};

    for (std::size_t gi = 0; gi < g.games.size(); ++gi) {
        const ParsedGame& game = g.games[gi];
        const GameSummary& summary = g.summaries[gi];
        SCOPED_TRACE("game " + std::to_string(gi + 1));
        ASSERT_TRUE(game.problems.empty()) << game.problems.front();
        // The parser counts lines from 0 and the summary from 1.
        EXPECT_EQ(game.headerLine + 1, static_cast<std::size_t>(summary.headerLine));
        EXPECT_EQ(game.players, summary.players);
        EXPECT_EQ(game.startingPoints, summary.startingPoints);
        ASSERT_EQ(game.hands.size(), summary.hands.size());
        // With three players the fourth entry stays 0 and is not looked at.
        std::array<int, 4> points{};
        int sticks = 0; // riichi sticks on the table
        for (int p = 0; p < game.players; ++p) {
            EXPECT_EQ(game.storedNames[p], summary.storedNames[p]);
            points[p] = game.startingPoints;
        }

        for (std::size_t hi = 0; hi < game.hands.size(); ++hi) {
            const ParsedHand& hand = game.hands[hi];
            const gen::HandSummary& hs = summary.hands[hi];
            SCOPED_TRACE("hand at line " + std::to_string(hand.headerLine + 1));
            ASSERT_TRUE(hand.problems.empty()) << hand.problems.front();
            const ReplayedHand r = replayHand(hand);
            ASSERT_TRUE(r.problems.empty()) << r.problems.front();

            // The summary tells what the text says.
            EXPECT_EQ(hand.headerLine + 1, static_cast<std::size_t>(hs.headerLine));
            EXPECT_EQ(hand.tokens, hs.tokens);
            EXPECT_EQ(r.winner, hs.winner);
            EXPECT_EQ(r.discarder, hs.discarder);
            EXPECT_EQ(r.kans, hs.kans);
            EXPECT_EQ(hand.drawn, hs.end == HandEnd::Draw);
            for (int p = 0; p < game.players; ++p) {
                // The replayed hand is sorted before the comparison; melds and discards are
                // compared as the replayer built them.
                EXPECT_EQ(sortHand(r.hand[p]), hs.finalHand[p]) << "player " << p + 1;
                EXPECT_EQ(r.melds[p], hs.finalMelds[p]) << "player " << p + 1;
                EXPECT_EQ(r.discards[p], hs.discards[p]) << "player " << p + 1;
                EXPECT_EQ(hand.start[p], hs.startHand[p]);
            }

            // One dora and one ura-dora per kan besides the first.
            EXPECT_EQ(hand.dora.size(), 2u * (1 + r.kans));
            // A tile takes two bytes, so a hand with one kan has two tiles, 4 bytes, in each of
            // the two strings.
            EXPECT_EQ(hand.ura.size(), 2u * (1 + r.kans));
            // A drawn hand used up the live wall: 136 - 52 - 14 or 108 - 39 - 14 draws.
            if (hand.drawn) {
                EXPECT_EQ(r.draws, game.players == 4 ? 70 : 55);
            }

            // Score changes: as written; with the riichi payments (added back where the
            // headers leave them out) they sum to the sticks the hand takes from or leaves on
            // the table; the winner gains and the discarder loses.
            EXPECT_EQ(sticksInHeader(hand.header), sticks);
            EXPECT_EQ(hs.sticksBefore, sticks);
            const auto stood = riichiThatStood(hand.tokens);
            const int stoodCount = static_cast<int>(std::count(stood.begin(), stood.end(), true));
            int sum = 0;
            for (int p = 0; p < game.players; ++p) {
                const int change = headerChange(hand.header, game.storedNames[p]);
                EXPECT_EQ(change, hs.scoreChange[p]) << "player " << p + 1;
                // Where the headers leave the payment out, a player whose riichi stood and whose
                // header says +2000 has a net change of +1000. Elsewhere the header's figure is
                // already the net one.
                const int net = change - (summary.riichiLeftOut && stood[p] ? 1000 : 0);
                EXPECT_EQ(net, hs.netChange[p]) << "player " << p + 1;
                sum += net;
                points[p] += net;
            }
            // In a drawn hand the new sticks leave the players and stay on the table. In a won
            // hand they cancel out, paid by one player and taken by the winner, so only the
            // earlier ones remain in the sum: with 2 on the table and 1 new riichi it is -1000 +
            // 3000 = 2000.
            if (hand.drawn) {
                EXPECT_EQ(sum, -1000 * stoodCount);
                sticks += stoodCount;
            } else {
                EXPECT_EQ(sum, 1000 * sticks);
                sticks = 0;
            }
            // Winner and discarder are numbered from 1, so the guard skips hands without one and
            // also keeps the index from going below 0.
            if (r.winner > 0) {
                EXPECT_GT(hs.scoreChange[r.winner - 1], 0);
            }
            if (r.discarder > 0) {
                EXPECT_LT(hs.scoreChange[r.discarder - 1], 0);
            }

            if (game.players == 3) {
                // No 2m-8m in a three-player wall, and no chi.
                for (const auto& text : hand.start)
                    for (std::size_t i = 0; i < text.size(); i += 2)
                        EXPECT_FALSE(text[i + 1] == 'm' && text[i] >= '2' && text[i] <= '8');
                // Bytes 2 and 3 are rank and suit of the first tile a token names; the size check
                // passes over bare tokens such as "1R".
                for (const auto& t : hand.tokens) {
                    EXPECT_NE(t[1], 'C');
                    EXPECT_FALSE(t.size() >= 4 && t[3] == 'm' && t[2] >= '2' && t[2] <= '8');
                }
            }
            if (!c.redFives) {
                for (const auto& l : hand.moveLines)
                    for (const auto& f : upperFives)
                        EXPECT_EQ(l.find(f), std::string::npos);
                for (const auto& l : hand.start)
                    for (const auto& f : upperFives)
                        EXPECT_EQ(l.find(f), std::string::npos);
            }
        }
        // Starting points plus all net changes must land on the final points. Sticks still on the
        // table after the last hand are in no player's total and are compared separately.
        for (int p = 0; p < game.players; ++p)
            EXPECT_EQ(points[p], summary.finalPoints[p]);
        EXPECT_EQ(sticks, summary.sticksLeft);

        // Ranking lines: best first, each holding its player's stored name in bytes 3 to 25.
        ASSERT_EQ(game.rankingLines.size(), static_cast<std::size_t>(game.players));
        // Higher than any score reached here, so the first ranking line passes the order check.
        int previousPoints = 1 << 30;
        for (const auto& line : game.rankingLines) {
            int owner = -1;
            for (int p = 0; p < game.players; ++p) {
                // Other clients rank by the bare name, without "/rank/sex".
                const std::string& stored = game.storedNames[p];
                // "abc/rank/sex " becomes "abc ". The added space ends the name, so that "abc" is
                // not found in a longer name such as "abcd".
                const std::string bare = stored.substr(0, stored.find('/')) + ' ';
                if (sjisFind(line.substr(2, 23), stored) != std::string::npos ||
                    (summary.otherWriter &&
                     sjisFind(line.substr(2, 23), bare) != std::string::npos))
                    owner = p;
            }
            ASSERT_GE(owner, 0) << "ranking line without a stored name";
            // Equal points may stand in either order.
            EXPECT_LE(points[owner], previousPoints);
            previousPoints = points[owner];
        }
        EXPECT_FALSE(game.endLine.empty());
    }
}

// A separate fixture lets this suite run on ManyGames alone; the short and special runs of the
// other suite need not show every kind.
class GeneratedMoveKinds : public testing::TestWithParam<Config> {};

TEST_P(GeneratedMoveKinds, IncludeEveryKindOfMove) {
    const Config& c = GetParam();
    const auto kinds = moveKinds(generate(c).games);
    std::vector<std::string> wanted = {"G",     "d",   "D",          "R",        "pon short",
                                       "tsumo", "ron", "drawn hand", "won hand", "pon long"};
    // Chi is wanted only if four-player games can occur, since three-player games have none.
    if (c.threePlayerPercent < 100)
        wanted.push_back("C");
    if (c.redFives)
        wanted.push_back("red five");
    // The map is const, so operator[] is not available and a missing kind is read as 0 by hand.
    for (const auto& w : wanted)
        EXPECT_GT(kinds.count(w) ? kinds.at(w) : 0, 0) << w;
}

// The seeds are fixed, so a failing run can be repeated exactly.
const Config ManyGames[] = {{"mixed", 1, 30, 25, true},
                            {"fourPlayers", 2, 30, 0, true},
                            {"threePlayers", 3, 30, 100, true},
                            {"noRedFives", 4, 20, 40, false}};
// GoogleTest allows only letters, digits and underscores in these names and wants them unique
// within a suite, which binds every Config name.
std::string configName(const testing::TestParamInfo<Config>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Configs, GeneratedHands,
                         testing::Values(ManyGames[0], ManyGames[1], ManyGames[2], ManyGames[3],
                                         Config{"fewGames", 5, 3, 50, true},
                                         Config{"riichiLeftOut", 6, 30, 25, true, 50},
                                         Config{"otherWriter", 7, 30, 50, true, 0, 100}),
                         configName);
INSTANTIATE_TEST_SUITE_P(Configs, GeneratedMoveKinds, testing::ValuesIn(ManyGames), configName);

// Kans are rare; over many games all three kinds show up, each with its replacement draw.
TEST(GeneratedHandsKans, IncludeClosedAddedAndOpenKans) {
    GeneratorOptions options;
    options.seed = 11;
    options.games = 60;
    std::ostringstream out;
    std::map<std::string, int> kinds;
    gen::writeScoreText(options, out, [&kinds](const GameSummary& s) {
        for (const auto& hand : s.hands)
            for (std::size_t i = 0; i < hand.tokens.size(); ++i) {
                const std::string& t = hand.tokens[i];
                if (t[1] != 'K')
                    continue;
                // An open kan directly follows the discard it takes. Otherwise the player's final
                // melds decide: for "1K5m" an "X5m" among player 1's melds means an added kan, and
                // anything else counts as closed. A kan must not be the first token, since the one
                // before it is read.
                const std::string& prev = hand.tokens[i - 1];
                if (prev[1] == 'd' || prev[1] == 'D')
                    ++kinds["open"];
                else if (hand.finalMelds[t[0] - '1'].find("X" + t.substr(2)) != std::string::npos)
                    ++kinds["added"];
                else
                    ++kinds["closed"];
            }
    });
    // operator[] gives 0 for a kind that was not seen, so the check fails with a plain count.
    EXPECT_GT(kinds["open"], 0);
    EXPECT_GT(kinds["added"], 0);
    EXPECT_GT(kinds["closed"], 0);
}

} // namespace
} // namespace zuvex::test
