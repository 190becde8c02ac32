// buildMoveList: token splitting and the conversion error, seats as the players; the start state
// as the hand model reads it (game seats). The rotation's inverse pair is checked here too.
#include "replay/MoveListBuilder.h"
#include "ReplayFixture.h"
#include "replay/HandModel.h"
#include "replay/SeatRotation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zuvex::replay {
namespace {

using test::handRecord;
using test::sj;
using ::testing::ElementsAre;

// A failed build still leaves the tokens read before the error in moves, so the list and the
// result are kept side by side and a test can check both.
struct Built {
    MoveList moves;
    BuildResult result;
};

Built build(const std::vector<std::string>& record, bool sannin = false) {
    Built b;
    b.result = buildMoveList(record, sannin, b.moves);
    return b;
}

// The hand model at the start of record.
HandState startOf(const std::vector<std::string>& record, bool sannin = false) {
    // An EXPECT, because gtest's ASSERT macros return nothing and cannot stand in a function that
    // returns a value. A refused record fails the test here, yet the state is still returned.
    HandModel model;
    EXPECT_TRUE(model.start(record, sannin));
    return model.state();
}

// Four different hands of 13 tiles, so a hand read into the wrong seat shows up in the
// comparisons. They are UTF-8 and go through sj before being compared with the model's text.
const std::vector<std::string> kHands4 = {
    "1m1m1m2p2p2p3s3s3s東東東南", "4m4m4m5p5p5p6s6s6s西西西北", "7m7m7m8p8p8p9s9s9s白白白発",
    "1p1p1p2s2s2s3m3m3m中中中発"};

TEST(SeatRotation, SeatOfPlayerAndPlayerAtSeatAreInverse) {
    for (bool sannin : {false, true}) {
        const int n = playerCount(sannin);
        // The front f counts from 0, while players and seats count from 1.
        for (int f = 0; f < n; ++f)
            for (int p = 1; p <= n; ++p) {
                const int seat = seatOfPlayer(p, f, sannin);
                EXPECT_GE(seat, 1);
                EXPECT_LE(seat, n);
                EXPECT_EQ(playerAtSeat(seat, f, sannin), p);
            }
    }
    // Both cases wrap round: 1 - 2 = -1, plus four seats, is 3; with three players 1 - 1 = 0, plus
    // three seats, is 3.
    EXPECT_EQ(seatOfPlayer(1, 2, false), 3);
    EXPECT_EQ(seatOfPlayer(1, 1, true), 3);
}

TEST(MoveListBuilder, ReadsStartStateAndKeepsThePlayersSeats) {
    // The moves are spread over two lines, which must come out as one list in the order written.
    const auto record = handRecord(kHands4, {"1G5m 1D5m 2G6m", "2d6m 3G7m 4G8m 4N"});
    auto b = build(record);
    ASSERT_TRUE(b.result.ok());
    EXPECT_THAT(b.moves.lines,
                ElementsAre("1G5m", "1D5m", "2G6m", "2d6m", "3G7m", "4G8m", "4N", "0E", "[END]"));
    const HandState st = startOf(record);
    for (std::size_t p = 0; p < 4; ++p)
        EXPECT_EQ(textOf(st.seats[p].concealed), sj(kHands4[p])) << p;
    // No dora line is passed above, so these tiles come from handRecord's default.
    EXPECT_EQ(textOf(st.dora), "3p");
    EXPECT_EQ(textOf(st.ura), "4s");
    EXPECT_EQ(st.seatCount, 4);
}

TEST(MoveListBuilder, ThreePlayerGameHasThreeSeats) {
    std::vector<std::string> hands(kHands4.begin(), kHands4.begin() + 3);
    const auto record = handRecord(hands, {"1G5m 2G6m 3G7m"});
    auto b = build(record, true);
    ASSERT_TRUE(b.result.ok());
    EXPECT_THAT(b.moves.lines, ElementsAre("1G5m", "2G6m", "3G7m", "0E", "[END]"));
    const HandState st = startOf(record, true);
    EXPECT_EQ(st.seatCount, 3);
    for (std::size_t p = 0; p < 3; ++p)
        EXPECT_EQ(textOf(st.seats[p].concealed), sj(hands[p])) << p;
    // The state keeps a fourth seat even with three players. It stays empty, and seatCount tells
    // that it is not in play.
    EXPECT_TRUE(st.seats[3].concealed.empty());
}

TEST(MoveListBuilder, HandWithoutMoveLinesHasOnlyTheEndLines) {
    auto b = build(handRecord(kHands4, {}));
    ASSERT_TRUE(b.result.ok());
    EXPECT_THAT(b.moves.lines, ElementsAre("0E", "[END]"));
}

TEST(MoveListBuilder, ReadsDoraLines) {
    // Each list ends at the first thing that is not its own: the third case gives nine ura tiles
    // and only eight are kept, and the fourth stops at the blank before the trailing text.
    const struct {
        const char* line;
        const char* dora;
        const char* ura;
    } cases[] = {
        {"[表ドラ]2s西 [裏ドラ]9s", "2s西", "9s"},
        {"[表ドラ]1p6m [裏ドラ]", "1p6m", ""},
        {"[表ドラ]8p [裏ドラ]1m2m3m4m5m6m7m8m9m", "8p", "1m2m3m4m5m6m7m8m"},
        {"[表ドラ]8p [裏ドラ]9s 余り", "8p", "9s"},
        // Without the ura-dora marker the dora list still counts.
        {"[表ドラ]5p", "5p", ""},
        {"[裏ドラ]5p", "", "5p"},
        {"no markers", "", ""},
    };
    for (const auto& c : cases) {
        const HandState st = startOf(handRecord(kHands4, {"1G5m"}, c.line));
        EXPECT_EQ(textOf(st.dora), sj(c.dora)) << c.line;
        EXPECT_EQ(textOf(st.ura), sj(c.ura)) << c.line;
    }
}

TEST(MoveListBuilder, BlanksAtTheEndOfAMoveLineEndIt) {
    // One blank and two blanks at the end are both accepted, while a doubled blank between tokens
    // is an error.
    auto b = build(handRecord(kHands4, {"1G5m 1D5m ", "2G6m  "}));
    ASSERT_TRUE(b.result.ok()) << b.result.error;
    EXPECT_THAT(b.moves.lines, ElementsAre("1G5m", "1D5m", "2G6m", "0E", "[END]"));
    // A move line that holds nothing after its "*" adds no token.
    b = build(handRecord(kHands4, {"1G5m", ""}));
    ASSERT_TRUE(b.result.ok());
    EXPECT_THAT(b.moves.lines, ElementsAre("1G5m", "0E", "[END]"));
}

TEST(MoveListBuilder, BadTokenStopsWithThePartialList) {
    // A token must begin with a digit. A doubled or leading blank makes an empty token, so the
    // quotes in the message are empty; otherwise only the first character is quoted, "x" for "x1",
    // and a two-byte character whole.
    const struct {
        const char* line;
        const char* shown; // the text the message quotes
        std::vector<std::string> partial;
    } cases[] = {
        {"1G5m  1D5m", "", {"1G5m"}},
        {" 1G5m", "", {}},
        {"1G5m x1 1D5m", "x", {"1G5m"}},
        {"1G5m 東G 2G", "東", {"1G5m"}},
    };
    for (const auto& c : cases) {
        // Good lines stand on both sides of the bad one: 2G1m must stay in the list, and 3G1m must
        // never reach it.
        auto b = build(handRecord(kHands4, {"2G1m", c.line, "3G1m"}));
        ASSERT_FALSE(b.result.ok()) << c.line;
        EXPECT_EQ(b.result.error, sj(std::string("'") + c.shown + "' は整数ではありません"));
        std::vector<std::string> expected{"2G1m"};
        expected.insert(expected.end(), c.partial.begin(), c.partial.end());
        EXPECT_EQ(b.moves.lines, expected) << c.line;
    }
}

TEST(MoveListBuilder, PlayersTheGameDoesNotHaveSitNowhere) {
    // Only the player digit becomes 0; the letter, its case and the tile stay as written.
    auto b = build(handRecord(kHands4, {"0G1m 5G1m 9d1m 4G1m"}));
    ASSERT_TRUE(b.result.ok());
    EXPECT_THAT(b.moves.lines, ElementsAre("0G1m", "0G1m", "0d1m", "4G1m", "0E", "[END]"));
    std::vector<std::string> hands(kHands4.begin(), kHands4.begin() + 3);
    // The digit 4 names a player above but none in a three-player game, so here it becomes 0 too.
    b = build(handRecord(hands, {"4G1m 3G1m"}), true);
    EXPECT_THAT(b.moves.lines, ElementsAre("0G1m", "3G1m", "0E", "[END]"));
}

TEST(MoveListBuilder, LongLinesAreReadWhole) {
    std::string moves;
    for (int k = 0; k < 60; ++k)
        moves += "1G5m 1D5m ";
    auto b = build(handRecord(kHands4, {moves}));
    ASSERT_TRUE(b.result.ok());
    // 60 rounds of two tokens make 120, and the two end lines bring the count to 122.
    EXPECT_EQ(b.moves.count(), 122);
    // A starting hand longer than any hand can be is refused by the model, not cut short.
    std::string longHand;
    for (int k = 0; k < 140; ++k)
        longHand += "1m";
    auto hands = kHands4;
    hands[0] = longHand + "x";
    HandModel model;
    EXPECT_FALSE(model.start(handRecord(hands, {moves}), false));
    // The refused hand leaves no tiles behind in the seat, not even those that could be read.
    EXPECT_TRUE(model.state().seats[0].concealed.empty());
}

} // namespace
} // namespace zuvex::replay
