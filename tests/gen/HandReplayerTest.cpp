// The hand replayer that checks generated text is itself checked first: every real hand passes
// it, and each kind of impossible move in a real hand is caught.
#include "HandReplayer.h"
#include "ScoreTextParser.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace zuvex::test {
namespace {

// Binary mode keeps each CR LF and Shift-JIS byte as stored, which splitCrLf needs to judge line
// ends. A file that cannot be opened gives an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Line-end problems are collected only because splitCrLf asks for a list; they are dropped here.
std::vector<ParsedGame> parseFile(const std::filesystem::path& path) {
    std::vector<std::string> problems;
    return parseScoreText(splitCrLf(readFile(path), problems));
}

TEST(HandReplayer, AcceptsEveryHandOfTheRealFiles) {
    int hands = 0;
    for (const auto& file : corpusFiles()) {
        for (const auto& game : parseFile(file))
            for (const auto& hand : game.hands) {
                ++hands;
                // Tenhou's client lists the dora indicators, not the dora.
                const bool listsDora = sjisFind(game.title, sjis("天鳳")) == std::string::npos;
                const ReplayedHand replayed = replayHand(hand, listsDora);
                // The streamed message is evaluated only when the expectation fails, so front() is
                // not called on an empty list.
                EXPECT_TRUE(replayed.problems.empty())
                    << file.filename() << " line " << hand.headerLine + 1 << ": "
                    << replayed.problems.front();
            }
    }
    // Must come before the count check: without any files the loop runs zero times and 0 hands
    // would fail it.
    if (corpusFiles().empty())
        GTEST_SKIP() << "no real score files in " << corpusDir();
    // Keeps the test from passing just because the parser found few hands or none.
    EXPECT_GE(hands, 50);
}

// The first hand of the first real file, with one token replaced.
struct Mutation {
    // Names the broken rule; shown only when the replayer misses it.
    const char* what;
    std::size_t token; // index of the token to replace
    // Written in UTF-8 and converted to Shift-JIS before it goes into the record.
    const char* replacement;
};

class HandReplayerCatches : public testing::TestWithParam<Mutation> {};

TEST_P(HandReplayerCatches, AnImpossibleMove) {
    const auto file = corpusDir() / "01-tonpu-mattari-1game.txt";
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "missing " << file;
    ParsedHand hand = parseFile(file).at(0).hands.at(0);
    // The untouched hand must pass first, so that a problem found afterwards comes from the
    // replaced token.
    ASSERT_TRUE(replayHand(hand).problems.empty());
    const Mutation& m = GetParam();
    ASSERT_LT(m.token, hand.tokens.size());
    hand.tokens[m.token] = sjis(m.replacement);
    // Any message is enough. One wrong token usually upsets later moves too, so the test does not
    // look for a particular text.
    EXPECT_FALSE(replayHand(hand).problems.empty()) << m.what;
}

// Tokens of that hand: 2G8m 2d南 3G9p 3d1m 4G西 4d北 1G8p 1d1s ... 4N(42) 4d7s ... 4C4s5s(58)
// ... 3A (last, 117).
INSTANTIATE_TEST_SUITE_P(Mutations, HandReplayerCatches,
                         testing::Values(Mutation{"discard of a tile not in the hand", 1, "2d9s"},
                                         Mutation{"D of a tile other than the drawn one", 3,
                                                  "3D1m"},
                                         Mutation{"draw out of turn", 2, "4G9p"},
                                         Mutation{"pon without the pair", 42, "3N"},
                                         Mutation{"chi by a player who is not next", 58, "2C4s5s"},
                                         Mutation{"chi that is no run", 58, "4C4s7s"},
                                         Mutation{"kan without three tiles", 42, "4K西"},
                                         Mutation{"win before the end", 5, "4A"},
                                         Mutation{"riichi instead of a discard", 1, "2R"},
                                         Mutation{"first move not the dealer's draw", 0, "1G8m"},
                                         Mutation{"unknown action", 7, "1X1s"}));

TEST(HandReplayer, CatchesAnIncompleteWinAndAFifthTile) {
    const auto file = corpusDir() / "01-tonpu-mattari-1game.txt";
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "missing " << file;
    const ParsedHand hand = parseFile(file).at(0).hands.at(0);

    ParsedHand early = hand; // player 3 "wins" on the dealer's first discard
    early.tokens = {hand.tokens[0], hand.tokens[1], sjis("3A")};
    // Matches the final A. In a hand marked as drawn, the clash between the mark and the win would
    // be a problem by itself and hide whether the win was judged.
    early.drawn = false;
    EXPECT_FALSE(replayHand(early).problems.empty());

    ParsedHand fifth = hand;
    // Five 1m and eight other tiles are still 13, so the length check stays quiet while the count
    // of kind 0 reaches at least 5.
    fifth.start[0] = sjis("1m1m1m1m1m2m3m4m5m6m7m8m9m");
    EXPECT_FALSE(replayHand(fifth).problems.empty());
}

TEST(HandCompleteness, AgreesWithHandMadeHands) {
    struct Case {
        const char* tiles;
        bool sevenPairs;
        bool complete;
    };
    // Rows with 8 or 5 tiles stand for hands whose other sets are melds. The two rows with the
    // same seven pairs differ only in the flag. The row 1m1m to 7m7m passes without it: pair 1m,
    // then 2m3m4m and 5m6m7m twice each.
    const Case cases[] = {
        {"1m2m3m4m5m6m7m8m9m1p1p東東東", false, true},
        {"1m1m1m2m2m2m3m3m3m4m4m4m5m5m", false, true}, // sets or runs both fit
        {"1m1m2m2m3m3m4m4m5m5m6m6m7m7m", false, true},
        {"1m1m2m2m3m3m4m4m5m5m6m6m東南", false, false},
        {"1m1m9m9m1p1p9p9p1s1s9s9s東東", true, true},
        {"1m1m9m9m1p1p9p9p1s1s9s9s東東", false, false},
        {"8m9m1p2p3p4p5p6p7p8p9p白白白", false, false}, // no run across suits
        {"1m2m3m5M5m5m東東", false, true},
        {"東東南南南", false, true},
    };
    for (const auto& c : cases) {
        const std::string text = sjis(c.tiles);
        std::array<int, 34> counts{};
        // Two bytes a tile. 5M and 5m fall on the same kind, so the red five completes its
        // triplet.
        for (std::size_t i = 0; i < text.size(); i += 2)
            ++counts[tileKind(text.data() + i)];
        EXPECT_EQ(isCompleteHand(counts, c.sevenPairs), c.complete) << c.tiles;
    }
}

} // namespace
} // namespace zuvex::test
