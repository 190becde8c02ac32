// Typed moves: each field worked out by hand from the token and the token before it, and the
// kan kind read from the hand model.
#include "replay/MoveDecoder.h"
#include "ReplayFixture.h"

#include <gtest/gtest.h>

namespace zuvex::replay {
namespace {

using test::handRecord;
using test::kFiller;
using test::sj;

struct DecodeCase {
    const char* name;
    const char* previous; // the line before (UTF-8), "" for the first line
    const char* line;     // UTF-8
    int seat;
    MoveAction action;
    const char* tile;
    const char* tile2;
    bool shortForm;
    int fromSeat;
    const char* calledTile;
    bool selfDrawn;
    bool afterRiichi;
};

class Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, FieldsAsWorkedByHand) {
    const DecodeCase& c = GetParam();
    const Move m = decodeMove(sj(c.line), sj(c.previous));
    EXPECT_EQ(m.line, sj(c.line));
    EXPECT_EQ(m.seat, c.seat);
    EXPECT_EQ(m.action, c.action);
    EXPECT_EQ(m.tile, sj(c.tile));
    EXPECT_EQ(m.tile2, sj(c.tile2));
    EXPECT_EQ(m.shortForm, c.shortForm);
    EXPECT_EQ(m.fromSeat, c.fromSeat);
    EXPECT_EQ(m.calledTile, sj(c.calledTile));
    EXPECT_EQ(m.selfDrawn, c.selfDrawn);
    EXPECT_EQ(m.afterRiichi, c.afterRiichi);
    EXPECT_FALSE(m.listEnd);
}

using A = MoveAction;
INSTANTIATE_TEST_SUITE_P(
    Moves, Decode,
    ::testing::Values(
        DecodeCase{"Draw", "", "1G5p", 1, A::Draw, "5p", "", false, 0, "", false, false},
        DecodeCase{"DrawHonour", "4D1s", "1G東", 1, A::Draw, "東", "", false, 0, "", false, false},
        DecodeCase{"DiscardKeepsVariantCase", "3G5M", "3d5M", 3, A::Discard, "5M", "", false, 0, "",
                   false, false},
        DecodeCase{"DiscardAfterRiichi", "2R", "2D9s", 2, A::DiscardDrawn, "9s", "", false, 0, "",
                   false, true},
        DecodeCase{"ShortPonFromLeft", "4D東", "1N", 1, A::Pon, "", "", true, 4, "東", false,
                   false},
        DecodeCase{"LongPon", "2d5m", "1N5m5M", 1, A::Pon, "5m", "5M", false, 2, "5m", false,
                   false},
        DecodeCase{"PonAfterNoDiscardTakesNothing", "4G東", "1N", 1, A::Pon, "", "", true, 0, "",
                   false, false},
        DecodeCase{"PonOfOwnDiscardTakesNothing", "1d東", "1N", 1, A::Pon, "", "", true, 0, "",
                   false, false},
        DecodeCase{"PonAfterNobodysDiscardTakesNothing", "0d東", "1N", 1, A::Pon, "", "", true, 0,
                   "", false, false},
        DecodeCase{"PonAfterTilelessDiscardTakesNothing", "4D", "1N", 1, A::Pon, "", "", true, 0,
                   "", false, false},
        DecodeCase{"ChiKeepsWrittenOrder", "4D5p", "1C4p3p", 1, A::Chi, "4p", "3p", false, 4, "5p",
                   false, false},
        DecodeCase{"KanAfterDiscardMayBeOpen", "3D白", "1K白", 1, A::Kan, "白", "", false, 3, "白",
                   false, false},
        DecodeCase{"KanAfterOwnDrawCalledNothing", "1G白", "1K白", 1, A::Kan, "白", "", false, 0,
                   "", false, false},
        DecodeCase{"Riichi", "1G5p", "1R", 1, A::Riichi, "", "", false, 0, "", false, false},
        DecodeCase{"Tsumo", "2G1s", "2A", 2, A::Win, "", "", false, 0, "", true, false},
        DecodeCase{"TsumoAfterOwnKan", "2K1s", "2A", 2, A::Win, "", "", false, 0, "", true, false},
        DecodeCase{"Ron", "3d7m", "1A", 1, A::Win, "", "", false, 3, "7m", false, false},
        DecodeCase{"RobbingAKan", "1K東", "2A", 2, A::Win, "", "", false, 1, "東", false, false},
        DecodeCase{"EndToken", "4D1s", "0E", 0, A::End, "", "", false, 0, "", false, false},
        DecodeCase{"SeatOutsideOneToFour", "", "7G1m", 0, A::Draw, "1m", "", false, 0, "", false,
                   false},
        DecodeCase{"UnknownLetter", "", "1x5p", 1, A::Other, "5p", "", false, 0, "", false, false},
        DecodeCase{"DigitOnly", "", "1", 1, A::Other, "", "", false, 0, "", false, false},
        DecodeCase{"HalfTile", "", "1G5", 1, A::Draw, "", "", false, 0, "", false, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DecodeMoves, WholeListIndexForIndexWithTheTerminator) {
    MoveList list;
    list.lines = {"4G1s", "4D1s", "1N", "0E", "[END]"};
    const auto moves = decodeMoves(list);
    ASSERT_EQ(moves.size(), 5U);
    EXPECT_EQ(moves[0].fromSeat, 0);
    EXPECT_EQ(moves[2].fromSeat, 4); // decoded against line 1, not line 0
    EXPECT_EQ(moves[2].calledTile, "1s");
    EXPECT_EQ(moves[3].action, MoveAction::End);
    EXPECT_FALSE(moves[3].listEnd);
    EXPECT_TRUE(moves[4].listEnd);
    EXPECT_EQ(moves[4].seat, 0);
}

// The kind of each kan, learnt by playing the hand on the model; a kan the hand cannot make is
// of no kind and changes nothing.
TEST(KanKindOfPlayedMoves, AddedOpenClosedAndImpossible) {
    const auto record =
        handRecord({"1m2m3m4m5m6m7m8m9m東東白白", "1p1p1p2p3p4p5p6p7p8p9p1s2s", kFiller, kFiller},
                   {"4G東 4D東 1N 1d2m 2G1p 2K1p 2G白 2D白 1K白 1G東 1K東 1G9s 1K9s 1d9s"});
    HandModel model;
    ASSERT_TRUE(model.start(record, false));
    const auto& moves = model.moves();
    ASSERT_EQ(moves[5].action, MoveAction::Kan);
    std::vector<KanKind> kinds;
    std::vector<std::size_t> melds; // player 1's and 2's melds after each move
    for (const Move& m : moves) {
        kinds.push_back(model.play(m).tiles.kan);
        melds.push_back(model.state().seats[0].melds.size() + model.state().seats[1].melds.size());
    }
    EXPECT_EQ(kinds[5], KanKind::Closed); // 2K1p: four 1p in the hand
    EXPECT_EQ(kinds[8], KanKind::None);   // 1K白 takes 2D白 but holds only two 白
    EXPECT_EQ(melds[8], melds[7]);
    EXPECT_EQ(kinds[10], KanKind::Added); // 1K東 onto the pon of 東
    EXPECT_EQ(kinds[12], KanKind::None);  // one 9s and no pon of it
    EXPECT_EQ(melds[12], melds[11]);
    EXPECT_EQ(kinds[2], KanKind::None); // not a kan
    EXPECT_EQ(model.state().doraShown, 3);

    const auto open =
        handRecord({"1m2m3m4m5m6m7m8m9m1p白白白", kFiller, kFiller, kFiller}, {"3G白 3D白 1K白"});
    ASSERT_TRUE(model.start(open, false));
    model.play(model.moves()[0]);
    model.play(model.moves()[1]);
    EXPECT_EQ(model.play(model.moves()[2]).tiles.kan, KanKind::Open);
}

} // namespace
} // namespace zuvex::replay
