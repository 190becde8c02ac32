// Every hand of the real score files and of generated games, from every front seat: play to the
// end, rewind past the first move, and play forward again.
#include "ReplayFixture.h"
#include "replay/SeatRotation.h"
#include "replay/Tiles.h"
#include "support/Corpus.h"
#include "tools/gen/ScoreGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zuvex::replay {
namespace {

namespace fs = std::filesystem;
using test::Table;

// A hand of a score file, ready to trace.
struct TraceableHand {
    std::string where; // for messages
    std::vector<std::string> record;
    bool sannin = false;
    int players = 4;
    const gen::HandSummary* summary = nullptr; // generated hands only
};

std::vector<TraceableHand> handsOf(const fs::path& file) {
    std::vector<TraceableHand> out;
    for (auto& hand : test::handsOf({file}))
        if (hand.traceable)
            out.push_back({hand.where(), std::move(hand.record), hand.view->threePlayer,
                           hand.view->playerCount, nullptr});
    return out;
}

// The units of a hand (size 2) or meld text (size 3) in byte order: equal for two texts that hold
// the same units.
std::vector<std::string> units(const std::string& text, std::size_t size = 2) {
    std::vector<std::string> u;
    for (std::size_t i = 0; i + size <= text.size(); i += size)
        u.push_back(text.substr(i, size));
    std::sort(u.begin(), u.end());
    return u;
}

// The text with the suit letters in lower case.
std::string sameTilesIgnoringVariants(std::string text) {
    for (char& c : text)
        if (c == 'M' || c == 'P' || c == 'S')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The start state after a full rewind: the same tiles in each hand, sorted where the seat moved
// (a tile and its variant may have changed places), melds and discards gone, a riichi mark left
// where a riichi came before the seat's first discard.
void expectBackAtStart(const ReplayState& back, const ReplayState& start,
                       const std::string& where) {
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(units(back.concealed[k]), units(start.concealed[k])) << where << " seat " << k;
        EXPECT_TRUE(back.concealed[k] == start.concealed[k] ||
                    back.concealed[k] == sortedHand(back.concealed[k]))
            << where << " seat " << k;
        EXPECT_EQ(back.melds[k], "") << where << " seat " << k;
        EXPECT_TRUE(back.discardMarks[k].empty() || back.discardMarks[k] == "R")
            << where << " seat " << k << ": " << back.discardMarks[k];
        EXPECT_EQ(back.rows.discardCount[k], 0) << where << " seat " << k;
    }
    EXPECT_EQ(back.riichiText, "") << where;
    EXPECT_EQ(back.doraShown, 1) << where;
    EXPECT_EQ(back.doraOpen, -1) << where;
    EXPECT_EQ(back.doraText, start.doraText) << where;
    EXPECT_EQ(back.uraDoraText, start.uraDoraText) << where;
}

// Plays the hand from front seat front and checks the round trip; returns the state at the end.
ReplayState roundTrip(const TraceableHand& hand, int front) {
    const std::string where = hand.where + " front " + std::to_string(front);
    Table t;
    const auto built = t.start(hand.record, front, hand.sannin);
    EXPECT_TRUE(built.ok()) << where;
    if (!built.ok())
        return {};
    const ReplayState start = t.state();
    t.forwardAll();
    EXPECT_EQ(t.driver.traceState(), -1) << where;
    const ReplayState first = t.state();
    const int end = t.driver.nextMove();

    // Back to the middle and forward again.
    t.backTo(end / 2);
    t.forwardAll();
    EXPECT_TRUE(t.state() == first) << where << ": forward from the middle differs";

    t.driver.rewindPressed();
    while (t.driver.backwardTick() == TickResult::Continue) {
    }
    t.driver.rewindReleased();
    EXPECT_EQ(t.driver.nextMove(), -1) << where;
    expectBackAtStart(t.state(), start, where);

    t.forwardAll();
    EXPECT_EQ(t.driver.nextMove(), end) << where;
    EXPECT_TRUE(t.state() == first) << where << ": second forward run differs";
    return first;
}

// What the generator says happened, seen from front seat 0.
void expectSummary(const ReplayState& st, const gen::HandSummary& s, const std::string& where) {
    for (int p = 1; p <= s.players; ++p) {
        EXPECT_EQ(sortedHand(st.concealed[p]), sortedHand(s.finalHand[p - 1]))
            << where << " player " << p;
        // The generator keeps a tile and its variant in the order they came (a stable sort), the
        // replay puts the variant first, so a short pon may take the other one of the two.
        EXPECT_EQ(sameTilesIgnoringVariants(st.melds[p]),
                  sameTilesIgnoringVariants(s.finalMelds[p - 1]))
            << where << " player " << p;
        EXPECT_EQ(units(st.melds[p], 3), units(s.finalMelds[p - 1], 3)) << where << " player " << p;
        EXPECT_EQ(st.rows.discardCount[p], std::min(s.discards[p - 1], 33))
            << where << " player " << p;
    }
    EXPECT_EQ(st.doraShown, 1 + s.kans) << where;
    EXPECT_EQ(st.endingSeat, std::to_string(s.winner)) << where;
}

void checkAllFronts(const std::vector<TraceableHand>& hands) {
    for (const auto& hand : hands) {
        for (int front = 0; front < hand.players; ++front) {
            const ReplayState end = roundTrip(hand, front);
            if (front == 0 && hand.summary)
                expectSummary(end, *hand.summary, hand.where);
        }
    }
}

class CorpusRoundTrip : public ::testing::TestWithParam<fs::path> {};

TEST_P(CorpusRoundTrip, EveryHandFromEveryFrontSeat) {
    checkAllFronts(handsOf(GetParam()));
}

TEST(CorpusRoundTrip, CorpusHoldsHandsToTrace) {
    std::size_t hands = 0;
    for (const auto& f : test::corpusFiles())
        hands += handsOf(f).size();
    EXPECT_GE(hands, 50u);
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusRoundTrip, ::testing::ValuesIn(test::corpusFiles()),
                         [](const auto& row) {
                             std::string n = row.param.stem().string();
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

struct GeneratedCase {
    std::uint64_t seed;
    int threePlayerPercent;
};

class GeneratedRoundTrip : public ::testing::TestWithParam<GeneratedCase> {};

TEST_P(GeneratedRoundTrip, EveryHandFromEveryFrontSeat) {
    gen::GeneratorOptions options;
    options.seed = GetParam().seed;
    options.games = 3;
    options.threePlayerPercent = GetParam().threePlayerPercent;
    std::vector<gen::GameSummary> games;
    const std::string text = gen::generateScoreText(options);
    {
        std::ostringstream sink;
        gen::writeScoreText(options, sink, [&](const gen::GameSummary& g) { games.push_back(g); });
        ASSERT_EQ(sink.str(), text);
    }
    const fs::path file =
        fs::temp_directory_path() / ("zuvex-replay-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(options.seed) + ".txt");
    std::ofstream(file, std::ios::binary) << text;
    auto hands = handsOf(file);
    fs::remove(file);

    std::size_t expected = 0;
    for (const auto& g : games)
        expected += g.hands.size();
    ASSERT_EQ(hands.size(), expected);
    std::size_t i = 0;
    for (const auto& g : games)
        for (const auto& h : g.hands)
            hands[i++].summary = &h;
    checkAllFronts(hands);
}

INSTANTIATE_TEST_SUITE_P(Generated, GeneratedRoundTrip,
                         ::testing::Values(GeneratedCase{1, 0}, GeneratedCase{2, 100},
                                           GeneratedCase{3, 50}, GeneratedCase{4, 50}),
                         [](const auto& row) {
                             return "seed" + std::to_string(row.param.seed) + "_three" +
                                    std::to_string(row.param.threePlayerPercent);
                         });

} // namespace
} // namespace zuvex::replay
