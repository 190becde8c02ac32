// The hand rules on tiles (SeatHand.h) against the rules on score text they replace
// (HandRules.h, which the old engine still plays by): after every move of every real and
// generated hand, and of hand-written records that take the rarer paths, both hold the same hands
// and melds and tell the same kan kinds. It goes with the text rules.
#include "ReplayFixture.h"
#include "replay/HandRules.h"
#include "replay/MoveDecoder.h"
#include "replay/MoveListBuilder.h"
#include "replay/SeatHand.h"
#include "support/Corpus.h"
#include "support/GeneratedFile.h"
#include "tools/gen/ScoreGenerator.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace zuvex::replay {
namespace {

std::string handText(const SeatHand& h) {
    return textOf(std::vector<Tile>(h.hand(), h.hand() + h.handSize()));
}

// The meld text the text rules keep: a unit per tile, its marker telling where it came from.
std::string meldsText(const SeatHand& h) {
    std::string text;
    for (std::size_t k = 0; k < h.meldCount(); ++k) {
        const HandMeld& m = h.meld(k);
        for (std::size_t i = 0; i < m.size; ++i) {
            const MeldTile& t = m.tiles[i];
            text += t.from == MeldTile::From::Hand    ? '0'
                    : t.from == MeldTile::From::Added ? 'X'
                                                      : static_cast<char>('0' + m.side);
            text.append(code(t.tile));
        }
    }
    return text;
}

// Plays record through both sets of rules; returns the moves compared.
int playBoth(const std::vector<std::string>& record, int front, bool sannin,
             const std::string& where) {
    MoveList list;
    ReplayState st;
    if (!buildMoveList(record, front, sannin, list, st).ok())
        return 0;
    std::array<SeatTiles, 5> text;
    std::array<SeatHand, 5> tiles;
    for (std::size_t s = 1; s < 5; ++s) {
        text[s] = {st.concealed[s], {}};
        const auto hand = tilesFromText(st.concealed[s]);
        if (!hand || !tiles[s].start(hand->data(), hand->size()))
            return 0; // the tile rules hold tiles only: such a record is refused before playing
    }
    int played = 0;
    for (const Move& m : decodeMoves(list)) {
        if (m.listEnd || m.seat < 1 || m.seat > 4)
            continue;
        // A draw of something that is no tile: the tile rules leave it to their callers, which
        // refuse it.
        if (m.action == MoveAction::Draw && !tileFromCode(m.tile))
            break;
        const auto s = static_cast<std::size_t>(m.seat);
        const HandChange a = playOnTiles(m, text[s]);
        const TileChange b = playOnHand(tileMoveOf(m), tiles[s]);
        const std::string at =
            where + " move " + std::to_string(played + 1) + " \"" + m.line + "\"";
        EXPECT_EQ(b.kan, a.kan) << at;
        EXPECT_EQ(b.changed, a.changed) << at;
        EXPECT_EQ(b.claimed(), a.claimed()) << at;
        EXPECT_EQ(handText(tiles[s]), text[s].hand) << at;
        EXPECT_EQ(meldsText(tiles[s]), text[s].melds) << at;
        if (::testing::Test::HasFailure())
            return played;
        ++played;
    }
    return played;
}

// Every traceable hand from front seats 0 and 1 (a rotation changes the called tiles' sides).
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

TEST(SeatHandAgreement, WithTheTextRulesOnEveryMoveOfTheRealFiles) {
    EXPECT_GE(playHands(test::corpusHands()), 5000);
}

TEST(SeatHandAgreement, WithTheTextRulesOnEveryMoveOfGeneratedGames) {
    int played = 0;
    for (const auto& [seed, three] : {std::pair{31, 0}, std::pair{32, 100}, std::pair{33, 40}}) {
        gen::GeneratorOptions o = zuvex::test::generatorOptions(seed, 6, three);
        o.otherWriterPercent = 30;
        const zuvex::test::GeneratedFile generated(o, "seathand");
        played += playHands(test::handsOf({generated.path()}));
    }
    EXPECT_GE(played, 3000);
}

// Records that take the rarer paths: calls and kans the hand cannot make, matches without regard
// to red, a kan added to a chi.
struct OddRecord {
    const char* name;
    std::string hand1; // player 1's starting hand; the others hold the filler
    std::string moves;
};

void PrintTo(const OddRecord& c, std::ostream* os) {
    *os << c.name;
}

class SeatHandAgreementOdd : public ::testing::TestWithParam<OddRecord> {};

TEST_P(SeatHandAgreementOdd, WithTheTextRules) {
    const OddRecord& c = GetParam();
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
}

INSTANTIATE_TEST_SUITE_P(
    Records, SeatHandAgreementOdd,
    ::testing::Values(
        OddRecord{"ShortPonWithVariant", "5M5m5m1p2p3p4p5p6p7p8p9p1s", "4G5m 4D5m 1N"},
        OddRecord{"LongPonNamesTheVariant", "5m5M5m1p2p3p4p5p6p7p8p9p1s", "4G5m 4D5m 1N5m5M"},
        OddRecord{"PonWithoutTheSecondTile", "5m1m2m1p2p3p4p5p6p7p8p9p1s", "4G5m 4D5m 1N"},
        OddRecord{"ChiOfTilesNotHeld", test::kFiller, "4G5s 4D5s 1C6s7s"},
        OddRecord{"DiscardNotHeldStillSorts", "9m1m2m3m4m5m6m7m8m1p2p3p4p", "1G9s 1d白"},
        OddRecord{"DrawnTileDiscardOnAnEmptyHand", "", "1G1m 1D1m 1D1m"},
        OddRecord{"ClosedKanOfVariants", "5M5m5m5m1p2p3p4p5p6p7p8p9p", "1G1s 1K5m"},
        OddRecord{"OpenKanFromOpposite", "白白白1m2m3m4m5m6m7m8m9m1p", "3G白 3D白 1K白"},
        OddRecord{"ThreeHeldWithoutADiscard", "白白白1m2m3m4m5m6m7m8m9m1p", "1G2s 1K白"},
        OddRecord{"AddedKanAfterAPon", "白白1m2m3m4m5m6m7m8m9m1p2p",
                  "4G白 4D白 1N 1d2p 2G3s 2D3s 1G白 1K白"},
        OddRecord{"KanAddedToAChi", "4s6s1m2m3m4m5m6m7m8m9m1p2p",
                  "4G5s 4D5s 1C4s6s 1d2p 2G3s 2D3s 1G4s 1K4s"},
        OddRecord{"TwoHeldMakeNoKan", "白白1m2m3m4m5m6m7m8m9m1p2p", "1G3s 1K白"}),
    [](const ::testing::TestParamInfo<OddRecord>& p) { return std::string(p.param.name); });

} // namespace
} // namespace zuvex::replay
