// A hand record with more than one fault: the export reads the moves in one walk, yet the message
// is the one of the first check in this order, worked by hand for each record: too many moves, a
// win the moves do not reach, a token that is no move, a starting hand that holds no tile, the
// first move that cannot be played.
#include "export/TenhouHand.h"
#include "score/RiichiMoves.h"
#include "support/Cp932.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zuvex::exporter {
namespace {

using test::sj;

struct FaultCase {
    const char* name;
    const char* outcome; // UTF-8
    const char* hand1;   // player 1's starting hand
    std::string moves;   // the move line's tokens
    std::string error;   // UTF-8; empty: converted
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

std::string convertError(const FaultCase& c) {
    const std::vector<std::string> lines = {
        sj("東1局 0本場(リーチ0) a 0 "),           sj(c.outcome),
        sj(std::string("    [1東]") + c.hand1),    sj("    [2南]1s2s3s4s5s6s7s8s9s1p2p3p4p"),
        sj("    [3西]1m2m3m4m5m6m7m8m9m5p6p7p8p"), sj("    [4北]1s2s3s4s5s6s7s8s9s5p6p7p8p"),
        sj("    [表ドラ]1m [裏ドラ]2m"),           sj("    * " + c.moves)};
    const std::vector<std::string_view> record(lines.begin(), lines.end());
    score::HandScore score;
    score.drawn = c.outcome == std::string("流局");
    TenhouHand hand;
    std::string error;
    const bool ok = hand.convert(record, 4, score, {25000, 25000, 25000, 25000}, error);
    EXPECT_EQ(ok, error.empty());
    return error;
}

std::string repeated(const std::string& tokens, std::size_t times) {
    std::string s;
    for (std::size_t i = 0; i < times; ++i)
        s += (i ? " " : "") + tokens;
    return s;
}

constexpr const char* kHand = "1m2m3m4m5m6m7m8m9m1p2p3p4p";
const std::string kNotInHand = "a discard that is not in the hand (move 2, \"1d9s\")";
const std::string kUnreadable = "the moves cannot be read: 'x' は整数ではありません";
const std::string kNoStartingTile = "player 1's starting hand holds something that is no tile";

class ExportFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ExportFaults, TheFirstCheckInOrderTells) {
    EXPECT_EQ(convertError(GetParam()), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Records, ExportFaults,
    ::testing::Values(
        FaultCase{"Plays", "流局", kHand, "1G9p 1d9p 0E", ""},
        FaultCase{"AMoveThatCannotBePlayed", "流局", kHand, "1G9p 1d9s 2G1m", kNotInHand},
        FaultCase{"TheFirstMoveThatCannotBePlayed", "流局", kHand, "1G9p 1d9s 2d9s", kNotInHand},
        FaultCase{"AStartingHandBeforeAMove", "流局", "1m2m裏4m", "1G9p 1d9s", kNoStartingTile},
        FaultCase{"ATokenThatIsNoMoveAfterABadMove", "流局", kHand, "1G9p 1d9s x5m", kUnreadable},
        FaultCase{"ATokenThatIsNoMoveBeforeAStartingHand", "流局", "1m2m裏4m", "1G9p x5m",
                  kUnreadable},
        FaultCase{"AWinTheMovesDoNotReach", "40符 二飜ロン", kHand, "1G9p 1d9s x5m",
                  score::kWinCutOff},
        FaultCase{"AWinReachedLate", "40符 二飜ロン", kHand, "1G9p 1d9s 3A", kNotInHand},
        FaultCase{"TooManyMoves", "40符 二飜ロン", kHand, "1d9s x5m " + repeated("1G1m 1D1m", 273),
                  score::kTooManyMoves},
        FaultCase{"AtTheBound", "流局", kHand, "1G1m 1d9s " + repeated("1G1m 1D1m", 271),
                  "a discard that is not in the hand (move 2, \"1d9s\")"}),
    [](const ::testing::TestParamInfo<FaultCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace zuvex::exporter
