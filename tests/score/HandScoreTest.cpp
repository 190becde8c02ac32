// Move tokens, riichi read from the moves, and the net score changes of headers of both kinds.
#include "score/HandScore.h"
#include "score/MoveToken.h"
#include "score/RiichiMoves.h"
#include "score/ScoreLayout.h"

#include "ScoreFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

using namespace zuvex::score;
using namespace zuvex::test;

namespace {

// A hand record (CP932) with the given header, outcome and move text on one move line.
std::vector<std::string> record(const std::string& header, const std::string& outcome,
                                const std::string& moves, int players = 4) {
    auto lines = handLines(header, outcome, players);
    lines.resize(lines.size() - 3); // drop the fixture's own moves and the blank line
    lines.push_back("    * " + moves + " ");
    std::vector<std::string> out;
    for (const auto& l : lines)
        out.push_back(sj(l));
    return out;
}

std::vector<std::string_view> tokensOf(const std::string& text) {
    static std::vector<std::string> keep;
    keep.push_back(sj(text));
    std::vector<std::string_view> out;
    std::string_view rest = keep.back();
    while (!rest.empty()) {
        const std::size_t b = rest.find(' ');
        out.push_back(rest.substr(0, b));
        rest = b == std::string_view::npos ? std::string_view{} : rest.substr(b + 1);
    }
    return out;
}

TEST(RiichiMoves, WhichRiichiStood) {
    using S = std::array<bool, 4>;
    const struct {
        const char* moves;
        S stood;
    } cases[] = {
        {"1G1m 1R 1d5m 2G2m", {true, false, false, false}},
        // The riichi discard is won on: no stick is paid.
        {"3G2p 3R 3d2p 2A", {false, false, false, false}},
        // Won on by the player who declared (a later tsumo) does not undo it.
        {"1R 1D7s 2G1m 2d1m 3G5p 3d5p 1G9s 1A", {true, false, false, false}},
        // The hand ends (drawn) right after the discard.
        {"4G1s 4R 4D1s", {false, false, false, true}},
        // Called, not won on.
        {"1R 1d5m 2N5m5m 2d西", {true, false, false, false}},
        // A riichi said but never followed by a discard.
        {"2G1m 2R", {false, false, false, false}},
        // Two riichi; the later one's discard is won on. Double-byte tiles in between.
        {"4N北北 4d西 1R 1d西 2G発 2d白 3R 3d中 1A", {true, false, false, false}},
        {"1R 1d5m 3R 3d7p 2G1m 2D1m", {true, false, true, false}},
        // A second riichi is judged on its own discard.
        {"1R 1d5m 2G1m 2d1m 1R 1d7p 3A", {false, false, false, false}},
        // A lone digit has no letter: it is not the player's move, and no win.
        {"2R 2d5m 1", {false, true, false, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stoodRiichis(tokensOf(c.moves)), c.stood) << c.moves;
        // From a record's move lines, however the tokens are spread over them: the lines before
        // the first riichi are only counted.
        for (const std::size_t perLine : {1u, 2u, 3u}) {
            std::vector<std::string> lines = record("東1局 0本場(リーチ0) ", "流局", "");
            lines.pop_back();
            std::string line;
            std::size_t onLine = 0;
            forEachMoveToken(c.moves, [&](std::string_view token) {
                line += (onLine ? " " : "") + std::string(token);
                if (++onLine == perLine) {
                    lines.push_back(sj("    * " + line));
                    line.clear();
                    onLine = 0;
                }
            });
            if (onLine != 0)
                lines.push_back(sj("    * " + line + "  "));
            EXPECT_EQ(stoodRiichis(lines, 4), c.stood) << c.moves << " " << perLine << " a line";
        }
    }
}

// Only the tokens within the bound are read (forEachHandToken): a riichi whose discard is token
// kMaxHandMoves + 1 stands, one whose discard comes after it is not seen to.
TEST(StoodRiichis, OnlyTheTokensWithinTheBound) {
    for (const auto& [before, stands] :
         {std::pair{kMaxHandMoves - 2, true}, std::pair{kMaxHandMoves - 1, true},
          std::pair{kMaxHandMoves, false}}) {
        std::vector<std::string> lines = record("東1局 0本場(リーチ0) ", "流局", "");
        lines.pop_back();
        std::string line = "    *";
        for (std::size_t i = 0; i < before; ++i)
            line += " 2G1m";
        lines.push_back(line);
        lines.push_back("    * 1R 1d5m");
        EXPECT_EQ(stoodRiichis(lines, 4)[0], stands) << before;
        EXPECT_EQ(stoodRiichis(moveTokens(lines, 4))[0], stands) << before;
    }
}

TEST(MoveTokens, FieldsOfOneToken) {
    using A = MoveAction;
    const struct {
        const char* token; // UTF-8
        int player;
        char letter;
        A action;
        const char* tile;
        const char* tile2;
    } cases[] = {
        {"1G5p", 1, 'G', A::Draw, "5p", ""},
        {"3d東", 3, 'd', A::Discard, "東", ""},
        {"4D5M", 4, 'D', A::DiscardDrawn, "5M", ""},
        {"2N", 2, 'N', A::Pon, "", ""},
        {"2N5m5M", 2, 'N', A::Pon, "5m", "5M"},
        {"1C白中", 1, 'C', A::Chi, "白", "中"},
        {"2K1m", 2, 'K', A::Kan, "1m", ""},
        {"3R", 3, 'R', A::Riichi, "", ""},
        {"4A", 4, 'A', A::Win, "", ""},
        {"0E", 0, 'E', A::End, "", ""},
        {"5G1m", 0, 'G', A::Draw, "1m", ""}, // no player 5
        {"1X", 1, 'X', A::Other, "", ""},
        {"1", 1, '\0', A::Other, "", ""},
        {"1G5", 1, 'G', A::Draw, "", ""}, // half a tile is none
        {"", 0, '\0', A::Other, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        const std::string bytes = sj(c.token);
        const MoveToken t = readMoveToken(bytes);
        EXPECT_EQ(t.player, c.player);
        EXPECT_EQ(t.letter, c.letter);
        EXPECT_EQ(t.action, c.action);
        EXPECT_EQ(t.tile, sj(c.tile));
        EXPECT_EQ(t.tile2, sj(c.tile2));
    }
}

TEST(MoveTokens, SplitAtSingleBlanks) {
    const auto split = [](std::string_view text) {
        std::vector<std::string> out;
        forEachMoveToken(text, [&](std::string_view t) { out.emplace_back(t); });
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(split("1G1m 1d2m 2A"), (V{"1G1m", "1d2m", "2A"}));
    EXPECT_EQ(split("1G1m 1R  "), (V{"1G1m", "1R"}));
    EXPECT_EQ(split("1G1m  2A"), (V{"1G1m", "", "2A"})); // as the move list reads it
    EXPECT_EQ(split("   "), V{});
    // A double-byte tile whose bytes hold no blank stays whole.
    EXPECT_EQ(split(sj("3d東 4N")), (V{sj("3d東"), "4N"}));

    // Random lines of every length around the sixteen-byte steps the blanks are found in, against
    // a split written plainly: blanks anywhere (doubled, leading, trailing).
    std::uint32_t state = 5;
    const auto next = [&state](std::uint32_t n) {
        state = state * 1103515245u + 12345u;
        return ((state >> 16) & 0x7FFF) % n;
    };
    const char bytes[] = {' ', ' ', '1', 'G', '\x93', '\x8C', 'm'};
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        for (std::uint32_t n = next(60); n > 0; --n)
            text += bytes[next(sizeof bytes)];
        V expected;
        std::size_t end = text.size();
        while (end > 0 && text[end - 1] == ' ')
            --end;
        for (std::size_t p = 0; p < end;) {
            const std::size_t q = std::min(text.find(' ', p), end);
            expected.push_back(text.substr(p, q - p));
            p = q + 1;
        }
        ASSERT_EQ(split(text), expected) << "round " << round << ": \"" << text << "\"";
    }
}

TEST(MoveTokens, CallTakesTheDiscardRightBeforeIt) {
    const struct {
        const char* before;
        const char* call;
        int from;
    } cases[] = {
        {"2d5m", "1N", 2},   {"4D東", "3C", 4},
        {"2d5m", "3K5m", 2}, {"2G5m", "1N", 0}, // a draw is no discard
        {"1d5m", "1K5m", 0},                    // the own discard
        {"2d", "1N", 0},                        // a discard without its tile
        {"0E", "1N", 0},     {"", "1N", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " " + c.call);
        EXPECT_EQ(discardTakenFrom(readMoveToken(sj(c.call)), readMoveToken(sj(c.before))), c.from);
    }
}

TEST(RiichiMoves, TokensComeFromTheMoveLinesOnly) {
    auto four = record("東1局 0本場(リーチ0) a 1 ", "流局", "1G1m 1R 1d1m");
    four.push_back(sj("    * 2G中 2d中  "));
    four.push_back(sj("    not a move line"));
    four.push_back(sj("    * 3G1m 3R 3d1m"));
    const auto t = moveTokens(four, 4);
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[1], "1R");
    EXPECT_EQ(t[3], sj("2G中"));
    EXPECT_EQ(t[4], sj("2d中"));
    // Three players: the move lines start one line earlier.
    const auto three = record("東1局 0本場(リーチ0) a 1 ", "流局", "3R 3d1m", 3);
    EXPECT_EQ(moveTokens(three, 3).size(), 2u);
    EXPECT_TRUE(moveTokens(three, 4).empty());
}

TEST(HandScore, SticksOnTheTable) {
    EXPECT_EQ(sticksOnTable(sj("東1局 1本場(リーチ2)  ガミゴン -1300")), 2);
    EXPECT_EQ(sticksOnTable(sj("東1局 0本場(リーチ0) a 1")), 0);
    EXPECT_EQ(sticksOnTable(sj("南4局 3本場(リーチ12) a 1")), 12);
    EXPECT_EQ(sticksOnTable(sj("東1局 0本場() a 1")), -1);
    EXPECT_EQ(sticksOnTable(sj("東1局 a 1")), -1);
    // A count beyond a million is no count: the hand tells nothing rather than a cut figure
    // that a header sum could happen to match.
    EXPECT_EQ(sticksOnTable(sj("東1局 0本場(リーチ1000000) a 1")), 1000000);
    EXPECT_EQ(sticksOnTable(sj("東1局 0本場(リーチ1000001) a 1")), -1);
    EXPECT_EQ(sticksOnTable(sj("東1局 0本場(リーチ99999999999999999999) a 1")), -1);
}

TEST(HandScore, BareNames) {
    EXPECT_EQ(layout::bareName(sj("流竜一 ")), sj("流竜一"));
    EXPECT_EQ(layout::bareName(sj("ガミゴン/七段/男 ")), sj("ガミゴン"));
    EXPECT_EQ(layout::bareName("yoko-chan "), "yoko-chan");
    EXPECT_EQ(layout::bareName(""), "");
}

// Worked by hand from corpus file 03 (headers without payments) and 01 (net headers).
TEST(HandScore, TellsTheHeaderKindAndGivesNetChanges) {
    const std::array<std::string, 4> names = {sj("ガミ "), sj("愛内 "), sj("ranu- "), sj("ネム ")};
    using C = std::array<std::int64_t, 4>;
    const struct {
        const char* what;
        std::string header, outcome, moves;
        std::optional<HeaderStyle> own;
        C net; // under the hand's own kind
    } cases[] = {
        {"drawn, two riichi, noten payments only: left out",
         "東1局 0本場(リーチ0)  ガミ 1000 愛内 1000 ranu- 1000 ネム -3000", "流局",
         "1R 1d5m 2G1m 2d1m 3R 3d2p 4G1s 4d1s", HeaderStyle::RiichiLeftOut, C{0, 1000, 0, -3000}},
        {"the same hand written net", "東1局 0本場(リーチ0)  愛内 1000 ネム -3000", "流局",
         "1R 1d5m 2G1m 2d1m 3R 3d2p 4G1s 4d1s", HeaderStyle::Net, C{0, 1000, 0, -3000}},
        {"won, two riichi, winner takes both sticks: left out",
         "東2局 0本場(リーチ0)  愛内 14000 ranu- -12000", "満貫ロン",
         "3R 3d2m 2R 2d5p 3G9p 3D9p 2A", HeaderStyle::RiichiLeftOut, C{0, 13000, -13000, 0}},
        {"won with two sticks carried, no riichi: tells nothing",
         "東1局 1本場(リーチ2)  ガミ -1300 ネム 3300", "30符1000点1飜ロン", "1G8s 1d3p 4A",
         std::nullopt, C{-1300, 0, 0, 3300}},
        {"won, one riichi and one carried stick, net",
         "東3局 0本場(リーチ1) ranu- 3600 ガミ -2600 ", "30符", "3R 3d1m 1G2m 1d2m 3A",
         HeaderStyle::Net, C{-2600, 0, 3600, 0}},
        {"the riichi discard is won on: nothing stood",
         "東1局 0本場(リーチ0) 愛内 2000 ガミ -2000 ", "30符", "1R 1d5m 2A", std::nullopt,
         C{-2000, 2000, 0, 0}},
        {"a sum neither kind gives", "東1局 0本場(リーチ0) 愛内 5000 ガミ -2000 ", "30符",
         "1R 1d5m 2G1m 2A", std::nullopt, C{-2000, 5000, 0, 0}},
        {"won, carried sticks not given: tells nothing", "東1局 0本場 愛内 3000 ガミ -2000 ",
         "30符", "1R 1d5m 2G1m 2d1m 1G1p 1A", std::nullopt, C{-2000, 3000, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto h = HandScore::read(record(c.header, c.outcome, c.moves), names, 4, error);
        ASSERT_TRUE(h) << error;
        EXPECT_EQ(h->ownStyle, c.own);
        EXPECT_EQ(h->netChange, c.net);
    }
}

TEST(HandScore, TheGameKindIsWhatMostHandsTell) {
    auto hand = [](std::optional<HeaderStyle> s) {
        HandScore h;
        h.ownStyle = s;
        return h;
    };
    const auto net = HeaderStyle::Net;
    const auto left = HeaderStyle::RiichiLeftOut;
    EXPECT_EQ(gameHeaderStyle({}), net);
    EXPECT_EQ(gameHeaderStyle({hand(std::nullopt), hand(left)}), left);
    EXPECT_EQ(gameHeaderStyle({hand(left), hand(net)}), net);
    EXPECT_EQ(gameHeaderStyle({hand(left), hand(net), hand(left)}), left);

    // Applying the game's kind to a hand that told the other one.
    std::string error;
    auto h = HandScore::read(
        record("東1局 0本場(リーチ0) 愛内 1000 ネム -1000 ", "流局", "4R 4d1m 2G1m 2d1m"),
        {sj("ガミ "), sj("愛内 "), sj("ranu- "), sj("ネム ")}, 4, error);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->ownStyle, left);
    h->applyStyle(net);
    EXPECT_EQ(h->netChange, (std::array<std::int64_t, 4>{0, 1000, 0, -1000}));
}

TEST(HandScore, ANumberThatIsNoIntegerIsAnError) {
    std::string error;
    const auto h = HandScore::read(record("東1局 0本場(リーチ0) 愛内 1x00 ", "30符", "2A"),
                                   {"", sj("愛内 "), "", ""}, 4, error);
    EXPECT_FALSE(h);
    EXPECT_EQ(error, sj("'1x00' は整数ではありません"));
}

} // namespace
