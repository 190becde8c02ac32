// The hand tracker against the engine, its reference: after every move of every real and
// generated hand, and of hand-written records that take the engine's odd paths, both hold the
// same hands and melds and tell the same kan kinds.
#include "replay/HandTracker.h"
#include "ReplayFixture.h"
#include "replay/NullDrawing.h"
#include "replay/ReplayEngine.h"
#include "support/Corpus.h"
#include "support/GeneratedFile.h"
#include "tools/gen/ScoreGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace zuvex::replay {
namespace {

namespace fs = std::filesystem;

// Plays record through the engine and the tracker side by side; returns the moves played.
int playBoth(const std::vector<std::string>& record, int front, bool sannin,
             const std::string& where) {
    NullDrawing drawing;
    ReplayEngine engine(drawing);
    if (!engine.build(record, front, sannin).ok())
        return 0;
    HandTracker tracker;
    tracker.start(engine.state());
    const auto& moves = engine.decodedMoves();
    int played = 0;
    for (int i = 0; i < static_cast<int>(moves.size()); ++i) {
        engine.stepForward(i);
        const KanKind kind = tracker.play(moves[static_cast<std::size_t>(i)]);
        const std::string at = where + " move " + std::to_string(i + 1) + " \"" +
                               moves[static_cast<std::size_t>(i)].line + "\"";
        EXPECT_EQ(kind, engine.kanKind(i)) << at;
        for (int seat = 1; seat <= 4; ++seat) {
            EXPECT_EQ(tracker.hand(seat), engine.state().concealed[static_cast<std::size_t>(seat)])
                << at << " seat " << seat;
            EXPECT_EQ(tracker.melds(seat), engine.state().melds[static_cast<std::size_t>(seat)])
                << at << " seat " << seat;
        }
        if (::testing::Test::HasFailure())
            return played;
        ++played;
    }
    return played;
}

// Every traceable hand of hands from front seats 0 and 1 (a rotation changes the directions of
// called tiles).
int playHands(const std::vector<test::CorpusHand>& hands) {
    int played = 0;
    for (const auto& h : hands) {
        if (!h.traceable)
            continue;
        for (const int front : {0, 1})
            played += playBoth(h.record, front, h.view->threePlayer,
                               h.where() + " front " + std::to_string(front));
        if (::testing::Test::HasFailure())
            return played;
    }
    return played;
}

TEST(HandTracker, AgreesWithTheEngineOnEveryMoveOfTheRealFiles) {
    const int played = playHands(test::corpusHands());
    EXPECT_GE(played, 5000);
}

TEST(HandTracker, AgreesWithTheEngineOnEveryMoveOfGeneratedGames) {
    int played = 0;
    for (const auto& [seed, three] : {std::pair{31, 0}, std::pair{32, 100}, std::pair{33, 40}}) {
        gen::GeneratorOptions o = zuvex::test::generatorOptions(seed, 6, three);
        o.otherWriterPercent = 30;
        const zuvex::test::GeneratedFile generated(o, "tracker");
        const fs::path& file = generated.path();
        played += playHands(test::handsOf({file}));
    }
    EXPECT_GE(played, 3000);
}

// Records that take the engine's rarer paths: calls and kans the hand cannot make, matches
// without regard to the variant's case, a kan added to a chi.
struct OddCase {
    const char* name;
    std::string hand1; // player 1's starting hand; the others hold the filler
    std::string moves;
    KanKind lastKan; // what the tracker tells for the last move
};

void PrintTo(const OddCase& c, std::ostream* os) {
    *os << c.name;
}

class HandTrackerOdd : public ::testing::TestWithParam<OddCase> {};

TEST_P(HandTrackerOdd, AgreesWithTheEngine) {
    const OddCase& c = GetParam();
    std::vector<std::string> lines;
    for (std::size_t b = 0, e; b < c.moves.size(); b = e + 1) {
        e = c.moves.find('|', b);
        if (e == std::string::npos)
            e = c.moves.size();
        lines.push_back(c.moves.substr(b, e - b));
    }
    const auto record =
        test::handRecord({c.hand1, test::kFiller, test::kFiller, test::kFiller}, lines);
    EXPECT_GT(playBoth(record, 0, false, c.name), 0);
    // The kind of the last move, told by the tracker alone.
    NullDrawing drawing;
    ReplayEngine engine(drawing);
    ASSERT_TRUE(engine.build(record, 0, false).ok());
    HandTracker tracker;
    tracker.start(engine.state());
    KanKind last = KanKind::None;
    for (const auto& m : engine.decodedMoves())
        if (!m.listEnd && m.action != MoveAction::End)
            last = tracker.play(m);
    EXPECT_EQ(last, c.lastKan);
}

INSTANTIATE_TEST_SUITE_P(
    Records, HandTrackerOdd,
    ::testing::Values(
        // A short pon takes the first two fives whatever their case; a long one the two named.
        OddCase{"ShortPonWithVariant", "5M5m5m1p2p3p4p5p6p7p8p9p1s", "4G5m 4D5m 1N", KanKind::None},
        OddCase{"LongPonNamesTheVariant", "5m5M5m1p2p3p4p5p6p7p8p9p1s", "4G5m 4D5m 1N5m5M",
                KanKind::None},
        OddCase{"PonWithoutTheSecondTile", "5m1m2m1p2p3p4p5p6p7p8p9p1s", "4G5m 4D5m 1N",
                KanKind::None},
        OddCase{"ChiOfTilesNotHeld", test::kFiller, "4G5s 4D5s 1C6s7s", KanKind::None},
        OddCase{"DiscardNotHeldStillSorts", "9m1m2m3m4m5m6m7m8m1p2p3p4p", "1G9s 1d白",
                KanKind::None},
        OddCase{"DrawnTileDiscardOnAnEmptyHand", "", "1G1m 1D1m 1D1m", KanKind::None},
        OddCase{"ClosedKanOfVariants", "5M5m5m5m1p2p3p4p5p6p7p8p9p", "1G1s 1K5m", KanKind::Closed},
        OddCase{"OpenKanFromOpposite", "白白白1m2m3m4m5m6m7m8m9m1p", "3G白 3D白 1K白",
                KanKind::Open},
        OddCase{"ThreeHeldWithoutADiscard", "白白白1m2m3m4m5m6m7m8m9m1p", "1G2s 1K白",
                KanKind::None},
        OddCase{"AddedKanAfterAPon", "白白1m2m3m4m5m6m7m8m9m1p2p",
                "4G白 4D白 1N 1d2p 2G3s 2D3s 1G白 1K白", KanKind::Added},
        OddCase{"KanAddedToAChi", "4s6s1m2m3m4m5m6m7m8m9m1p2p",
                "4G5s 4D5s 1C4s6s 1d2p 2G3s 2D3s 1G4s 1K4s", KanKind::Added},
        OddCase{"TwoHeldMakeNoKan", "白白1m2m3m4m5m6m7m8m9m1p2p", "1G3s 1K白", KanKind::None}),
    [](const ::testing::TestParamInfo<OddCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace zuvex::replay
