// Typed moves: each field worked out by hand from the token and the token before it, the kan kind
// read from the hand model, and the export's token decoder against the trace's on every move.
#include "replay/MoveDecoder.h"
#include "ReplayFixture.h"
#include "replay/MoveListBuilder.h"
#include "score/RiichiMoves.h"
#include "support/Corpus.h"
#include "support/GeneratedFile.h"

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

// The export decodes each token once, keeping the token before as read; the trace decodes each
// move line against the line before it. Both must give every move the same fields: the tokens
// and lines of every hand of the real files and of generated games (both writers, three and four
// players), token for line. Returns the moves compared.
int compareDecoders(const std::vector<test::CorpusHand>& hands) {
    int compared = 0;
    for (const auto& h : hands) {
        const bool three = h.view->threePlayer;
        MoveList list;
        if (!buildMoveList(h.record, three, list).ok())
            continue;
        const auto tokens = score::moveTokens(h.record, three ? 3 : 4);
        EXPECT_EQ(list.lines.size(), tokens.size() + 2) << h.where(); // and "0E", "[END]"
        TokenDecoder decoder(three ? 3 : 4);
        TokenMove d;
        for (std::size_t i = 0; i < tokens.size() && i < list.lines.size(); ++i) {
            decoder.next(tokens[i], d);
            const Move m =
                decodeMove(list.line(static_cast<int>(i)), list.line(static_cast<int>(i) - 1));
            const TileMove t = tileMoveOf(m);
            const std::string at = h.where() + " move " + std::to_string(i + 1) + " " + m.line;
            EXPECT_EQ(d.move.seat, m.seat) << at;
            EXPECT_EQ(d.move.action, m.action) << at;
            // The token decoder reads only the tiles its action uses.
            if (m.action != MoveAction::Other) {
                EXPECT_EQ(d.move.tile, t.tile) << at;
            }
            if (m.action == MoveAction::Pon || m.action == MoveAction::Chi) {
                EXPECT_EQ(d.move.tile2, t.tile2) << at;
            }
            EXPECT_EQ(d.move.shortForm, m.shortForm) << at;
            EXPECT_EQ(d.move.fromSeat, m.fromSeat) << at;
            EXPECT_EQ(d.move.calledTile, t.calledTile) << at;
            EXPECT_EQ(d.calledCode, m.calledTile) << at;
            EXPECT_EQ(d.selfDrawn, m.selfDrawn) << at;
            EXPECT_EQ(d.afterRiichi, m.afterRiichi) << at;
            EXPECT_EQ(d.listEnd, m.listEnd) << at;
            if (::testing::Test::HasFailure())
                return compared;
            ++compared;
        }
    }
    return compared;
}

TEST(TokenDecoder, AgreesWithTheMoveLineDecoderOnEveryMove) {
    EXPECT_GE(compareDecoders(test::corpusHands()), 5000);
    int generated = 0;
    for (const auto& [seed, three] : {std::pair{43, 0}, std::pair{44, 100}}) {
        gen::GeneratorOptions o = test::generatorOptions(seed, 6, three);
        o.otherWriterPercent = 50;
        const test::GeneratedFile file(o, "token-decoder");
        generated += compareDecoders(test::handsOf({file.path()}));
    }
    EXPECT_GE(generated, 2000);
}

// A player digit the game has no player for is nobody's, as the move list writes it ("0"): its
// discard is called by no one.
TEST(TokenDecoder, APlayerTheGameLacksIsNobodys) {
    TokenMove d;
    TokenDecoder three(3);
    three.next("4D1m", d);
    EXPECT_EQ(d.move.seat, 0);
    three.next("1N", d);
    EXPECT_EQ(d.move.seat, 1);
    EXPECT_EQ(d.move.fromSeat, 0);
    TokenDecoder four(4);
    four.next("4D1m", d);
    four.next("1N", d);
    EXPECT_EQ(d.move.fromSeat, 4);
    EXPECT_EQ(d.calledCode, "1m");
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
