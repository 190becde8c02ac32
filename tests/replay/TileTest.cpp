// Tiles and seats against the score text's codes and the display seats: every code read and
// written back, the hand order against sortedHand on the real starting hands, the seat conversions
// against a rotation worked by hand.
#include "replay/Tile.h"
#include "replay/Seat.h"
#include "replay/Tiles.h"
#include "support/Corpus.h"
#include "support/Cp932.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zuvex::replay {
namespace {

using test::sj;

TEST(Tile, ReadsTheScoreTextCodes) {
    struct Case {
        std::string code;
        std::optional<Tile> tile;
    };
    const Case cases[] = {
        {"1m", Tile{0, false}},      {"9m", Tile{8, false}},      {"5M", Tile{4, true}},
        {"1p", Tile{9, false}},      {"5P", Tile{13, true}},      {"9s", Tile{26, false}},
        {"5S", Tile{22, true}},      {sj("東"), Tile{27, false}}, {sj("北"), Tile{30, false}},
        {sj("中"), Tile{33, false}}, {sj("裏"), std::nullopt},    {sj("立"), std::nullopt},
        {"0m", std::nullopt},        {"5x", std::nullopt},        {"5", std::nullopt},
        {"", std::nullopt},          {"5m5m", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tileFromCode(c.code), c.tile) << c.code;
        if (c.tile) {
            EXPECT_EQ(code(*c.tile), c.code);
        }
    }
}

TEST(Tile, EveryTileWritesTheCodeItIsReadFrom) {
    for (std::uint8_t kind = 0; kind < 34; ++kind)
        for (const bool red : {false, true}) {
            if (red && kind >= 27)
                continue;
            const Tile t{kind, red};
            ASSERT_EQ(code(t).size(), 2u);
            EXPECT_EQ(tileFromCode(code(t)), t) << int(kind) << red;
            if (!red) {
                EXPECT_EQ(code(t), kCanonicalOrder.substr(kind * 2u, 2));
            }
        }
}

TEST(Tile, TextsWithSomethingThatIsNoTileAreNotTiles) {
    EXPECT_EQ(tilesFromText("1m5M" + sj("白")),
              (std::vector<Tile>{{0, false}, {4, true}, {31, false}}));
    EXPECT_EQ(tilesFromText(""), std::vector<Tile>{});
    EXPECT_FALSE(tilesFromText("1m5"));
    EXPECT_FALSE(tilesFromText("1m" + sj("裏")));
}

// The tiles' order is the hand order of the score text (sortedHand), on every real starting hand.
TEST(Tile, SortsAsHaiSortOnTheRealStartingHands) {
    int hands = 0;
    for (const auto& h : test::corpusHands()) {
        for (std::size_t line = 2; line < h.record.size() && line < 6; ++line) {
            const std::string& text = h.record[line];
            const std::size_t b = text.find(']');
            if (b == std::string::npos || text.find('*') != std::string::npos)
                continue;
            std::string hand = text.substr(b + 1);
            hand.resize(hand.size() & ~std::size_t{1});
            auto tiles = tilesFromText(hand);
            if (!tiles)
                continue;
            std::sort(tiles->begin(), tiles->end());
            ASSERT_EQ(textOf(*tiles), sortedHand(hand)) << h.where();
            ++hands;
        }
    }
    EXPECT_GE(hands, 200);
}

TEST(Seat, DisplaySeatsRotateAroundTheFrontSeat) {
    // Worked by hand: with player 2 in front (front 1), players 2 3 4 1 sit at display seats
    // 1 2 3 4; in a three-player game players 2 3 1 at 1 2 3.
    EXPECT_EQ(displaySeat(Seat{1}, 1, false), 1);
    EXPECT_EQ(displaySeat(Seat{0}, 1, false), 4);
    EXPECT_EQ(displaySeat(Seat{0}, 1, true), 3);
    EXPECT_EQ(displaySeat(Seat{2}, 1, true), 2);
    for (const bool sannin : {false, true})
        for (int front = 0; front < playerCount(sannin); ++front)
            for (int d = 1; d <= playerCount(sannin); ++d)
                EXPECT_EQ(displaySeat(seatAtDisplay(d, front, sannin), front, sannin), d);
    EXPECT_EQ(seatFromDigit('3', false), Seat{2});
    EXPECT_EQ(seatFromDigit('4', true), std::nullopt);
    EXPECT_EQ(seatFromDigit('0', false), std::nullopt);
    EXPECT_EQ(digitOf(Seat{3}), '4');
    EXPECT_EQ(Seat{2}.next(1, 3), Seat{0});
}

} // namespace
} // namespace zuvex::replay
