// The analysis at chosen positions: waits with unseen counts and furiten, worked out by hand from
// the move lists of real score files and of a small hand made for the furiten rules.
#include "replay/HandAnalysis.h"
#include "ReplayFixture.h"
#include "replay/HandModel.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace zuvex::replay {
namespace {

using test::sj;

// "2p:3 5p:3": plain codes (CP932).
std::string waitsText(const SeatAnalysis& a) {
    std::string out;
    for (const auto& w : a.waits()) {
        if (!out.empty())
            out += ' ';
        out += std::string(kindCode(w.kind)) + ":" + std::to_string(w.unseen);
    }
    return out;
}

struct Expected {
    int played; // moves played
    int seat;   // the player number
    int shanten;
    const char* waits;
    bool furiten;
    const char* why;
};

// The model moved to played moves, forward or back.
void moveTo(HandModel& model, int played) {
    while (model.played() > played)
        model.undo();
    while (model.played() < played)
        model.play(model.moves()[static_cast<std::size_t>(model.played())]);
}

void expectAt(HandModel& model, const Expected& e, const std::string& where) {
    moveTo(model, e.played);
    HandAnalysis a;
    a.update(model.state(), model.moves(), model.played());
    const auto& s = a.seat(Seat{e.seat - 1});
    EXPECT_EQ(s.shanten, e.shanten) << where << ": " << e.why;
    EXPECT_EQ(waitsText(s), sj(e.waits)) << where << ": " << e.why;
    EXPECT_EQ(s.furiten, e.furiten) << where << ": " << e.why;
}

std::vector<std::string> corpusHand(const char* file, std::size_t game, std::size_t hand,
                                    bool* sannin) {
    const auto index = score::ScoreIndex::open(test::corpusDir() / file);
    const auto view = score::GameView::build(index, game - 1);
    *sannin = view.threePlayer;
    return score::HandView::build(index, view.handLines.at(hand - 1)).lines;
}

TEST(HandAnalysis, CorpusPositions) {
    const struct {
        const char* file;
        std::size_t game, hand;
        std::vector<Expected> at;
    } cases[] = {
        {"01-tonpu-mattari-1game.txt",
         1,
         1,
         {
             {60, 4, 0, "2p:3 5p:3", false,
              "after 4d3p, with 西 ponned and 4s chied: 2d2p and 2d5p seen, before its last "
              "discard"},
             {116, 3, 0, "7p:4", false, "riichi on the kanchan 7p: no 7p seen yet"},
             {117, 3, 0, "7p:3", false, "4D7p is seen, and it wins on it next: not furiten"},
         }},
        {"02-tonnan-tonpuso-2games-2000.txt",
         1,
         6,
         {
             {107, 2, 0, "4p:3", true, "waits on 4p, which it discarded itself (2d4p)"},
         }},
    };
    for (const auto& c : cases) {
        bool sannin = false;
        const auto record = corpusHand(c.file, c.game, c.hand, &sannin);
        HandModel model;
        ASSERT_TRUE(model.start(record, sannin)) << c.file;
        for (const auto& e : c.at)
            expectAt(model, e, std::string(c.file) + " at " + std::to_string(e.played));
    }
}

// Player 1 waits on 2p and 5p. The dora 6p shows 5p; a red five discarded counts as 5p; seat 3
// chis 3p with 2p 4p.
std::vector<std::string> furitenHand() {
    return test::handRecord(
        {"1m2m3m4m5m6m7m8m9m1p1p3p4p", test::kFiller, "1m2m3m4m5m6m7m8m9m2p4p7s8s", test::kFiller},
        {"1G9s 1D9s 2G5P 2D5P 3G1s 3D1s 4G3s 4D3s 1G9s 1R 1D9s 2G3p 2D3p "
         "3C2p4p 3d1m 4G2p 4D2p 1G9s 1D9s"},
        "[表ドラ]6p [裏ドラ]4s");
}

TEST(HandAnalysis, FuritenFollowsDiscardsAndRiichi) {
    const Expected at[] = {
        {4, 1, 0, "2p:4 5p:2", false, "2D5P just discarded: it could still win on it"},
        {5, 1, 0, "2p:4 5p:2", true, "3G1s: it did not win on 5P"},
        {11, 1, 0, "2p:4 5p:2", false, "its own discard ends that"},
        {14, 1, 0, "2p:3 5p:2", false, "2p seen in seat 3's chi"},
        {17, 1, 0, "2p:2 5p:2", false, "4D2p after its riichi, not passed yet"},
        {19, 1, 0, "2p:2 5p:2", true, "passed after its riichi: its own discard does not end it"},
    };
    HandModel model;
    ASSERT_TRUE(model.start(furitenHand(), false));
    for (const auto& e : at)
        expectAt(model, e, "forward to " + std::to_string(e.played));
    // Back again, with one analysis kept over the steps: it depends only on the position.
    HandAnalysis a;
    for (auto it = std::rbegin(at) + 1; it != std::rend(at); ++it) {
        moveTo(model, it->played);
        a.update(model.state(), model.moves(), model.played());
        EXPECT_EQ(waitsText(a.seat(Seat{0})), sj(it->waits)) << "back to " << it->played;
        EXPECT_EQ(a.seat(Seat{0}).furiten, it->furiten) << "back to " << it->played;
    }
}

TEST(HandAnalysis, ACalledTileIsSeenOnceAsTheDiscardItWas) {
    // Player 1 waits on 2p and 5p (the dora 6p shows 5p). Seat 3 pons seat 2's 2p with its own
    // two: three 2p seen, the called one among the discards only; passed by player 1 since its
    // own discard, so furiten.
    const auto record = test::handRecord(
        {"1m2m3m4m5m6m7m8m9m1p1p3p4p", test::kFiller, "1m2m3m4m5m6m7m8m9m2p2p7s8s", test::kFiller},
        {"1G9s 1D9s 2G2p 2D2p 3N 3d1m"}, "[表ドラ]6p [裏ドラ]4s");
    HandModel model;
    ASSERT_TRUE(model.start(record, false));
    expectAt(model, {6, 1, 0, "2p:1 5p:3", true, "2p: one discard and the pon's two from hand"},
             "after the pon");
}

TEST(HandAnalysis, HandsOfThreeNPlusTwoTilesHaveNoWaits) {
    HandModel model;
    ASSERT_TRUE(model.start(furitenHand(), false));
    moveTo(model, 1); // 1G9s: 14 tiles
    HandAnalysis a;
    a.update(model.state(), model.moves(), model.played());
    EXPECT_EQ(a.seat(Seat{0}).shanten, 0);
    EXPECT_TRUE(a.seat(Seat{0}).waits().empty());
    EXPECT_FALSE(a.seat(Seat{0}).furiten);
    EXPECT_TRUE(a.seat(Seat{3}).present);
    HandAnalysis three;
    HandState threeSeats = model.state();
    threeSeats.seatCount = 3;
    three.update(threeSeats, model.moves(), model.played());
    EXPECT_FALSE(three.seat(Seat{3}).present);
}

} // namespace
} // namespace zuvex::replay
