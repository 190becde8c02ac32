// The hand rules on tiles: hand-worked records for each rule and its odd cases, and on every move
// of the real and generated hands an exact undo and the tiles kept (none made or lost).
#include "replay/SeatHand.h"
#include "replay/MoveDecoder.h"
#include "replay/MoveListBuilder.h"
#include "support/Corpus.h"
#include "support/Cp932.h"
#include "support/GeneratedFile.h"
#include "tools/gen/ScoreGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace zuvex::replay {
namespace {

using test::sj;

std::string handText(const SeatHand& h) {
    return textOf(std::vector<Tile>(h.hand(), h.hand() + h.handSize()));
}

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

struct Worked {
    const char* name;
    const char* hand1; // seat 1's starting hand; every other seat holds 1m..9m1p..4p
    const char* moves; // tokens, blank-separated
    const char* hand;  // seat 1's hand after the last move
    const char* melds; // seat 1's melds, newest first: "<from><tile>" units, from 0 hand,
                       // 1..3 the called tile's side, X added
    KanKind kan;       // the last move's
    bool changed;      // the last move's
};

void PrintTo(const Worked& c, std::ostream* os) {
    *os << c.name;
}

class SeatHandWorked : public ::testing::TestWithParam<Worked> {};

TEST_P(SeatHandWorked, PlaysAsWorkedByHand) {
    const Worked& c = GetParam();
    std::array<SeatHand, 5> seats;
    const auto filler = *tilesFromText("1m2m3m4m5m6m7m8m9m1p2p3p4p");
    for (std::size_t s = 2; s < 5; ++s)
        seats[s].start(filler.data(), filler.size());
    const auto hand1 = *tilesFromText(sj(c.hand1));
    seats[1].start(hand1.data(), hand1.size());
    std::vector<std::string> lines;
    const std::string moves = sj(c.moves);
    score::forEachMoveToken(moves, [&](std::string_view t) { lines.emplace_back(t); });
    TileChange last;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Move m = decodeMove(lines[i], i == 0 ? std::string_view{} : lines[i - 1]);
        last = playOnHand(tileMoveOf(m), seats[static_cast<std::size_t>(m.seat)]);
    }
    EXPECT_EQ(handText(seats[1]), sj(c.hand));
    EXPECT_EQ(meldsText(seats[1]), sj(c.melds));
    EXPECT_EQ(last.kan, c.kan);
    EXPECT_EQ(last.changed, c.changed);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SeatHandWorked,
    ::testing::Values(
        Worked{"DrawGoesLast", "9m1m", "1G5p", "9m1m5p", "", KanKind::None, true},
        Worked{"DiscardSorts", "9m1m2m", "1G5p 1d2m", "1m9m5p", "", KanKind::None, true},
        Worked{"DiscardNotHeldOnlySorts", "9m1m2m", "1d白", "1m2m9m", "", KanKind::None, false},
        Worked{"DiscardSortsTheRedFiveBeforeItsPlainOne", "5m1m5M", "1G5p 1d1m", "5M5m5p", "",
               KanKind::None, true},
        Worked{"DiscardTellsRedFromPlain", "5M5m1p", "1G2p 1d5m", "5M1p2p", "", KanKind::None,
               true},
        Worked{"DrawnDiscardTakesTheLastWhateverItNames", "1m2m3m", "1G5p 1D9s", "1m2m3m", "",
               KanKind::None, true},
        Worked{"DrawnDiscardOnAnEmptyHand", "", "1D1m", "", "", KanKind::None, false},
        Worked{"ShortPonTakesEitherRed", "5M5m5m1p", "4G5m 4D5m 1N", "5m1p", "15m05M05m",
               KanKind::None, true},
        // The hand out of order before the pon stays so after it: the next discard sorts it.
        Worked{"PonKeepsAnUnsortedHandUnsorted", "9m1m5m5m2m", "4G5m 4D5m 1N 1G3m 1d2m", "1m3m9m",
               "15m05m05m", KanKind::None, true},
        Worked{"LongPonTakesAsWritten", "5m5M5m1p", "4G5m 4D5m 1N5m5M", "5m1p", "15m05m05M",
               KanKind::None, true},
        Worked{"PonLackingATileChangesNothing", "5m1m2m", "4G5m 4D5m 1N", "5m1m2m", "",
               KanKind::None, false},
        Worked{"PonWithoutADiscardBeforeChangesNothing", "5m5m1m", "1N", "5m5m1m", "",
               KanKind::None, false},
        Worked{"PonFromOppositeLiesBetween", "白白1m", "3G白 3D白 1N", "1m", "0白2白0白",
               KanKind::None, true},
        Worked{"PonFromTheRightLiesLast", "白白1m", "2G白 2D白 1N", "1m", "0白0白3白",
               KanKind::None, true},
        Worked{"ChiKeepsTheWrittenOrder", "4s6s1m", "4G5s 4D5s 1C6s4s", "1m", "15s06s04s",
               KanKind::None, true},
        Worked{"ChiOfTilesNotHeldChangesNothing", "4s1m", "4G5s 4D5s 1C4s6s", "4s1m", "",
               KanKind::None, false},
        Worked{"ClosedKanTakesTheRedsToo", "5M5m5m5m1s1p", "1G1s 1K5m", "1p1s1s", "05M05m05m05m",
               KanKind::Closed, true},
        Worked{"OpenKanFromTheRight", "白白白1m", "2G白 2D白 1K白", "1m", "0白0白0白3白",
               KanKind::Open, true},
        Worked{"OpenKanFromOpposite", "白白白1m", "3G白 3D白 1K白", "1m", "0白2白0白0白",
               KanKind::Open, true},
        Worked{"ThreeHeldWithoutADiscardMakeNoKan", "白白白1m", "1G2s 1K白", "白白白1m2s", "",
               KanKind::None, false},
        Worked{"TwoHeldMakeNoKan", "白白1m", "1G3s 1K白", "白白1m3s", "", KanKind::None, false},
        Worked{"OneHeldWithoutAMeldOfItsKind", "白1m", "1G2m 1K白", "白1m2m", "", KanKind::None,
               false},
        Worked{"AddedKanGoesBeforeTheFirstTileOfItsKind", "白白1m2m",
               "4G白 4D白 1N 1d1m 2G3s 2D3s 1G白 1K白", "2m", "X白1白0白0白", KanKind::Added, true},
        Worked{"KanAddedToAChi", "4s6s1m2m", "4G5s 4D5s 1C4s6s 1d2m 2G3s 2D3s 1G4s 1K4s", "1m",
               "15sX4s04s06s", KanKind::Added, true}),
    [](const ::testing::TestParamInfo<Worked>& p) { return std::string(p.param.name); });

// How many tiles of each kind: a hand, or tiles that left it.
std::array<int, 34> kinds(const Tile* tiles, std::size_t n) {
    std::array<int, 34> k{};
    for (std::size_t i = 0; i < n; ++i)
        ++k[tiles[i].kind];
    return k;
}

// Plays every move of record, checking that each keeps the seat's tiles (what left the hand is
// in a new meld tile from the hand or added, or is the discard; a draw brings one), then takes
// every move back, checking each state against the one played forward. Returns the moves.
int playAndTakeBack(const std::vector<std::string>& record, bool sannin, const std::string& where) {
    MoveList list;
    if (!buildMoveList(record, sannin, list).ok())
        return 0;
    const StartingTexts st = startingTexts(record, sannin);
    std::array<SeatHand, 5> seats;
    for (std::size_t s = 1; s < 5; ++s) {
        const auto hand = tilesFromText(st.hands[s]);
        if (!hand || !seats[s].start(hand->data(), hand->size()))
            return 0;
    }
    struct Played {
        TileMove move;
        TileChange change;
        SeatHand before;
    };
    std::vector<Played> played;
    for (const Move& m : decodeMoves(list)) {
        if (m.listEnd || m.seat < 1 || m.seat > 4)
            continue;
        const std::string at = where + " \"" + m.line + "\"";
        SeatHand& h = seats[static_cast<std::size_t>(m.seat)];
        const TileMove move = tileMoveOf(m);
        const SeatHand before = h;
        const TileChange c = playOnHand(move, h);
        auto in = kinds(before.hand(), before.handSize());
        auto out = kinds(h.hand(), h.handSize());
        if (c.changed && m.action == MoveAction::Draw)
            ++in[move.tile.kind];
        if (c.changed && m.isDiscard())
            ++out[(m.action == MoveAction::DiscardDrawn ? before.handTile(before.handSize() - 1)
                                                        : move.tile)
                      .kind];
        if (c.changed && c.kan == KanKind::Added)
            ++out[h.meld(c.addedMeld).tiles[c.addedAt].tile.kind];
        else if (c.changed && c.madeMeld)
            for (std::size_t i = 0; i < h.meld(0).size; ++i)
                if (h.meld(0).tiles[i].from == MeldTile::From::Hand)
                    ++out[h.meld(0).tiles[i].tile.kind];
        EXPECT_EQ(in, out) << at;
        // d and every kan leave the hand in order (Tile's order: by kind, the red five first).
        if (m.action == MoveAction::Discard || (c.changed && c.kan != KanKind::None)) {
            EXPECT_TRUE(std::is_sorted(h.hand(), h.hand() + h.handSize())) << at;
        }
        EXPECT_EQ(h.meldCount(), before.meldCount() + (c.changed && c.madeMeld ? 1u : 0u)) << at;
        played.push_back({move, c, before});
        if (::testing::Test::HasFailure())
            return 0;
    }
    for (auto p = played.rbegin(); p != played.rend(); ++p) {
        SeatHand& h = seats[static_cast<std::size_t>(p->move.seat)];
        EXPECT_TRUE(undoOnHand(h, p->change)) << where;
        EXPECT_TRUE(h == p->before) << where << " taking back move " << (played.rend() - p);
        if (::testing::Test::HasFailure())
            return 0;
    }
    return static_cast<int>(played.size());
}

int playAll(const std::vector<test::CorpusHand>& hands) {
    int played = 0;
    for (const auto& h : hands)
        if (h.traceable)
            played += playAndTakeBack(h.record, h.view->threePlayer, h.where());
    return played;
}

TEST(SeatHand, KeepsTheTilesAndTakesEveryMoveBackExactlyOnTheRealFiles) {
    EXPECT_GE(playAll(test::corpusHands()), 5000);
}

TEST(SeatHand, KeepsTheTilesAndTakesEveryMoveBackExactlyOnGeneratedGames) {
    int played = 0;
    for (const auto& [seed, three] : {std::pair{41, 0}, std::pair{42, 100}}) {
        gen::GeneratorOptions o = zuvex::test::generatorOptions(seed, 6, three);
        o.otherWriterPercent = 30;
        const zuvex::test::GeneratedFile generated(o, "seathand-undo");
        played += playAll(test::handsOf({generated.path()}));
    }
    EXPECT_GE(played, 2000);
}

// Draws and discards against the rule written plainly: a discard takes the first tile equal to
// its own, or none, and sorts the hand; a drawn discard takes the last tile. Random hands of a few
// kinds, red fives among them, grow past sixteen tiles and shrink again, so that the discard of a
// hand in order but for its drawn tile meets every place of the tile and of the drawn one.
TEST(SeatHand, DrawsAndDiscardsKeepTheHandAsSortingItWould) {
    const std::vector<Tile> kinds = *tilesFromText(sj("5m5M6m5p5P1s9s東中"));
    std::uint32_t state = 99;
    const auto next = [&state](std::uint32_t n) {
        state = state * 1103515245u + 12345u;
        return ((state >> 16) & 0x7FFF) % n;
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<Tile> expected;
        for (std::uint32_t n = next(14); n > 0; --n)
            expected.push_back(kinds[next(static_cast<std::uint32_t>(kinds.size()))]);
        SeatHand h;
        ASSERT_TRUE(h.start(expected.data(), expected.size()));
        const std::uint32_t growth = 1 + next(3); // draws ahead of discards, in thirds
        for (int move = 0; move < 60; ++move) {
            const Tile t = kinds[next(static_cast<std::uint32_t>(kinds.size()))];
            const std::uint32_t what = next(6);
            if (what < growth) {
                ASSERT_EQ(h.draw(t), expected.size() < kHandRoom);
                if (expected.size() < kHandRoom)
                    expected.push_back(t);
            } else if (what == 5) {
                ASSERT_EQ(h.discardDrawn(), !expected.empty());
                if (!expected.empty())
                    expected.pop_back();
            } else {
                const auto at = std::find(expected.begin(), expected.end(), t);
                ASSERT_EQ(h.discard(t), at != expected.end());
                if (at != expected.end())
                    expected.erase(at);
                std::sort(expected.begin(), expected.end());
            }
            ASSERT_EQ(handText(h), textOf(expected)) << "round " << round << ", move " << move;
        }
    }
}

TEST(SeatHand, RefusesWhatItsRoomCannotHold) {
    const std::vector<Tile> many(kHandRoom + 1, Tile{0, false});
    SeatHand h;
    EXPECT_FALSE(h.start(many.data(), many.size()));
    ASSERT_TRUE(h.start(many.data(), kHandRoom));
    TileMove draw;
    draw.action = MoveAction::Draw;
    draw.seat = 1;
    draw.tile = Tile{1, false};
    const TileChange c = playOnHand(draw, h);
    EXPECT_FALSE(c.changed);
    EXPECT_EQ(h.handSize(), kHandRoom);
}

} // namespace
} // namespace zuvex::replay
