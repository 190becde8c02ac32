// The hand model on small hands worked by hand: who a call came from, the wall, the sticks, the
// points, and records holding something that is no tile. (Every real and generated hand played
// forward, back and by seeks, with its tiles conserved: RoundTripTest.)
#include "replay/HandModel.h"
#include "ReplayFixture.h"

#include <gtest/gtest.h>

namespace zuvex::replay {
namespace {

using test::sj;

// Player 3 pons player 1's 白 from the seat opposite... player 1 sits at player 3's left
// opposite: worked by hand with calledSide(3, 1) = 2, the called tile in the middle.
TEST(HandModel, ACallKnowsItsSeatsAndTheTableItsCounts) {
    auto record = test::handRecord({"1m2m3m4m5m6m7m8m9m1p2p3p白", "1m2m3m4m5m6m7m8m9m1p2p3p4p",
                                    "白白1s2s3s4s5s6s7s8s9s1p2p", test::kFiller},
                                   {"1G5p 1R 1d白 3N 3d9s 4G6m 4D6m"}, "[表ドラ]3p5M [裏ドラ]4s");
    record[0] = sj("  東1局 1本場(リーチ2) A 1000 B -1000 ");
    HandModel model;
    ASSERT_TRUE(model.start(record, false, {25000, 24000, 26000, 25000}));
    const HandState& h = model.state();
    EXPECT_EQ(h.wallCount, 70);
    EXPECT_EQ(h.sticks, 2);
    EXPECT_EQ(h.seats[2].points, 26000);
    EXPECT_EQ(h.dora, (std::vector<Tile>{{11, false}, {4, true}}));
    for (const Move& m : model.moves())
        model.play(m);
    EXPECT_EQ(h.wallCount, 68); // two draws
    EXPECT_TRUE(h.seats[0].riichi);
    ASSERT_EQ(h.seats[0].discards.size(), 1u);
    EXPECT_TRUE(h.seats[0].discards[0].sideways);
    EXPECT_EQ(h.seats[0].discards[0].claimed, ClaimMark::Pon);
    ASSERT_EQ(h.seats[2].melds.size(), 1u);
    const Meld& pon = h.seats[2].melds[0];
    EXPECT_EQ(pon.kind, MeldKind::Pon);
    EXPECT_EQ(pon.calledFrom, Seat{0});
    EXPECT_EQ(pon.side, 2);
    EXPECT_EQ(pon.tiles[1].from, MeldTile::From::Called);
    EXPECT_EQ(meldText(pon), sj("0白2白0白"));
    EXPECT_TRUE(h.seats[3].discards[0].drawn);
    EXPECT_TRUE(h.ended);
    EXPECT_EQ(h.turn, Seat{3});
}

TEST(HandModel, RefusesRecordsWithSomethingThatIsNoTile) {
    HandModel model;
    EXPECT_FALSE(model.start(
        test::handRecord({"1m2m" + std::string("zz"), test::kFiller, test::kFiller, test::kFiller},
                         {"1G5p"}),
        false));
    // A move naming no tile is recorded and changes nothing.
    ASSERT_TRUE(model.start(
        test::handRecord({test::kFiller, test::kFiller, test::kFiller, test::kFiller}, {"1Gzz"}),
        false));
    const HandState before = model.state();
    EXPECT_FALSE(model.play(model.moves()[0]).applied);
    EXPECT_EQ(model.state(), before);
    EXPECT_TRUE(model.undo());
    EXPECT_EQ(model.state(), before);
}

// The points a seat holds and the sticks on the table after each move of a riichi hand, worked
// by hand: a riichi stands with its discard (1000 from the declarer, one stick more) unless the
// next move is another player's win on that discard; stepping back passes through the same
// figures in reverse.
TEST(HandModel, ARiichiThatStandsTakesItsStickFromThePoints) {
    using Points = std::array<std::int64_t, 4>;
    struct Step {
        Points points;
        std::int64_t sticks;
    };
    const Points start{25000, 25000, 25000, 25000};
    const Points one{24000, 25000, 25000, 25000};
    const Points two{24000, 24000, 25000, 25000};
    const struct {
        const char* name;
        const char* moves;
        std::vector<Step> after; // after each move, the list end tokens left out
    } cases[] = {
        {"stands, another player wins later",
         "1G5p 1R 1d白 2G6m 2D6m 3G7m 3A",
         {{start, 0}, {start, 0}, {one, 1}, {one, 1}, {one, 1}, {one, 1}, {one, 1}}},
        {"won on: the declaration's discard is won by the next move",
         "1G5p 1R 1d白 2A",
         {{start, 0}, {start, 0}, {one, 1}, {start, 0}}},
        {"the riichi hand wins itself",
         "1G5p 1R 1d白 2G6m 2D6m 1G9m 1A",
         {{start, 0}, {start, 0}, {one, 1}, {one, 1}, {one, 1}, {one, 1}, {one, 1}}},
        {"a second riichi won on, the first standing",
         "1G5p 1R 1d白 2G6m 2R 2D6m 3A",
         {{start, 0}, {start, 0}, {one, 1}, {one, 1}, {one, 1}, {two, 2}, {one, 1}}},
    };
    for (const auto& c : cases) {
        const auto record = test::handRecord(
            {"1m2m3m4m5m6m7m8m9m1p2p3p白", test::kFiller, test::kFiller, test::kFiller}, {c.moves});
        HandModel model;
        ASSERT_TRUE(model.start(record, false, start)) << c.name;
        const auto now = [&model] {
            Step s{{}, model.state().sticks};
            for (std::size_t p = 0; p < 4; ++p)
                s.points[p] = model.state().seats[p].points;
            return s;
        };
        std::vector<Step> seen{now()};
        for (std::size_t i = 0; i < c.after.size(); ++i) {
            model.play(model.moves()[i]);
            seen.push_back(now());
            EXPECT_EQ(seen.back().points, c.after[i].points) << c.name << " move " << i + 1;
            EXPECT_EQ(seen.back().sticks, c.after[i].sticks) << c.name << " move " << i + 1;
        }
        for (std::size_t i = c.after.size(); i-- > 0;) {
            ASSERT_TRUE(model.undo());
            EXPECT_EQ(now().points, seen[i].points) << c.name << " back to move " << i;
            EXPECT_EQ(now().sticks, seen[i].sticks) << c.name << " back to move " << i;
        }
    }
}

} // namespace
} // namespace zuvex::replay
