// Every hand of the real score files and of generated games, on the trace: play to the end,
// rewind past the first move, play forward again, and seek to every position in a scrambled
// order: a position holds one state however it was reached. At every position the tiles are
// conserved (no kind more than four times among the hands, melds and the discards nobody took;
// a hand with its melds holds 13 or 14 tiles), and the end is what the generator says happened.
#include "ReplayFixture.h"
#include "replay/Tiles.h"
#include "support/Corpus.h"
#include "tools/gen/ScoreGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zuvex::replay {
namespace {

namespace fs = std::filesystem;
using test::Trace;

// A hand of a score file, ready to trace.
struct TraceableHand {
    std::string where; // for messages
    std::vector<std::string> record;
    bool sannin = false;
    const gen::HandSummary* summary = nullptr; // generated hands only
};

std::vector<TraceableHand> handsOf(const fs::path& file) {
    std::vector<TraceableHand> out;
    for (auto& hand : test::handsOf({file}))
        if (hand.traceable)
            out.push_back({hand.where(), std::move(hand.record), hand.view->threePlayer, nullptr});
    return out;
}

// The units of a meld text (size 3) in byte order: equal for two texts that hold the same units.
std::vector<std::string> units(const std::string& text, std::size_t size = 3) {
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

// The tiles a position holds: no kind more than four times among the concealed hands, the melds
// and the discards nobody called (a called discard lies in the caller's meld), and every hand
// with its melds (a kan counted as three) 13 or 14 tiles.
void expectTilesConserved(const HandState& st, const std::string& at) {
    std::array<int, 34> count{};
    for (int s = 0; s < st.seatCount; ++s) {
        const SeatState& seat = st.seats[static_cast<std::size_t>(s)];
        for (const Tile& t : seat.concealed)
            ++count[static_cast<std::size_t>(t.kind)];
        for (const Meld& m : seat.melds)
            for (const MeldTile& t : m.tiles)
                ++count[static_cast<std::size_t>(t.tile.kind)];
        for (const Discard& d : seat.discards)
            if (d.claimed == ClaimMark::None)
                ++count[static_cast<std::size_t>(d.tile.kind)];
        const std::size_t held = seat.concealed.size() + 3 * seat.melds.size();
        EXPECT_TRUE(held == 13 || held == 14) << at << " seat " << s << " holds " << held;
    }
    for (int k = 0; k < 34; ++k)
        EXPECT_LE(count[static_cast<std::size_t>(k)], 4) << at << " kind " << k;
}

// Plays the hand through the trace and checks the round trip and the seeks; returns the state at
// the end.
HandState roundTrip(const TraceableHand& hand) {
    const std::string& where = hand.where;
    Trace t;
    const auto built = t.start(hand.record, hand.sannin);
    EXPECT_TRUE(built.ok()) << where;
    if (!built.ok())
        return {};
    std::vector<HandState> states{t.state()}; // at each position, played forward
    expectTilesConserved(t.state(), where + " start");
    while (t.driver.forwardTick() == TickResult::Continue) {
        states.push_back(t.state());
        expectTilesConserved(t.state(), where + " move " + std::to_string(states.size()));
        if (::testing::Test::HasFailure())
            return {};
    }
    if (t.driver.model().played() == static_cast<int>(states.size()))
        states.push_back(t.state()); // the move that ended the hand
    EXPECT_EQ(t.driver.traceState(), -1) << where;
    const HandState first = t.state();
    const int end = t.driver.nextMove();

    // Back to the middle and forward again.
    t.backTo(end / 2);
    EXPECT_TRUE(t.state() == states[static_cast<std::size_t>(end / 2)]) << where << ": middle";
    t.forwardAll();
    EXPECT_TRUE(t.state() == first) << where << ": forward from the middle differs";

    t.driver.rewindPressed();
    while (t.driver.backwardTick() == TickResult::Continue) {
    }
    t.driver.rewindReleased();
    EXPECT_EQ(t.driver.nextMove(), -1) << where;
    EXPECT_TRUE(t.state() == states[0]) << where << ": back at the start differs";

    t.forwardAll();
    EXPECT_EQ(t.driver.nextMove(), end) << where;
    EXPECT_TRUE(t.state() == first) << where << ": second forward run differs";

    // Seeks: the model moved straight to positions in a scrambled order.
    HandModel model;
    EXPECT_TRUE(model.start(hand.record, hand.sannin)) << where;
    const std::size_t n = states.size();
    for (std::size_t k = 0; k < n; ++k) {
        const int to = static_cast<int>((k * 7919 + n / 2) % n);
        while (model.played() > to)
            model.undo();
        while (model.played() < to)
            model.play(model.moves()[static_cast<std::size_t>(model.played())]);
        EXPECT_TRUE(model.state() == states[static_cast<std::size_t>(to)])
            << where << ": seek to " << to << " differs";
        if (::testing::Test::HasFailure())
            break;
    }
    return first;
}

// What the generator says happened (melds as built with no seat rotation).
void expectSummary(const HandState& st, const gen::HandSummary& s, const std::string& where) {
    for (int p = 1; p <= s.players; ++p) {
        const SeatState& seat = st.seats[static_cast<std::size_t>(p - 1)];
        const auto i = static_cast<std::size_t>(p - 1);
        EXPECT_EQ(sortedHand(textOf(seat.concealed)), sortedHand(s.finalHand[i]))
            << where << " player " << p;
        // The generator keeps a tile and its variant in the order they came (a stable sort), the
        // replay puts the variant first, so a short pon may take the other one of the two.
        const std::string melds = test::meldsText(seat);
        EXPECT_EQ(sameTilesIgnoringVariants(melds), sameTilesIgnoringVariants(s.finalMelds[i]))
            << where << " player " << p;
        EXPECT_EQ(units(melds), units(s.finalMelds[i])) << where << " player " << p;
        EXPECT_EQ(static_cast<int>(seat.discards.size()), s.discards[i])
            << where << " player " << p;
    }
    EXPECT_EQ(st.doraShown, 1 + s.kans) << where;
    EXPECT_EQ(st.winner ? st.winner->index + 1 : 0, s.winner) << where;
    EXPECT_TRUE(st.ended) << where;
}

class CorpusRoundTrip : public ::testing::TestWithParam<fs::path> {};

TEST_P(CorpusRoundTrip, EveryHand) {
    for (const auto& hand : handsOf(GetParam())) {
        roundTrip(hand);
        if (HasFailure())
            return;
    }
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

TEST_P(GeneratedRoundTrip, EveryHand) {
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
    for (const auto& hand : hands) {
        const HandState end = roundTrip(hand);
        expectSummary(end, *hand.summary, hand.where);
        if (HasFailure())
            return;
    }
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
