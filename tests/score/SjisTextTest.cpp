#include "score/SjisText.h"

#include <gtest/gtest.h>

using namespace zuvex::score;

namespace {

// "表" is 0x95 0x5C: its second byte is a backslash; "ソ" is 0x83 0x5C.
const std::string kHyou = "\x95\x5C";
const std::string kKyoku = "\x8B\xC7"; // 局
const std::string kBracket = "[";

struct PosCase {
    const char* name;
    std::string text;
    std::string marker;
    std::size_t first;
    std::size_t last;
};

void PrintTo(const PosCase& c, std::ostream* os) {
    *os << c.name;
}

class SjisPosTest : public ::testing::TestWithParam<PosCase> {};

TEST_P(SjisPosTest, FirstAndLastOnCharacterBoundaries) {
    const auto& c = GetParam();
    EXPECT_EQ(sjisPos(c.text, c.marker), c.first);
    EXPECT_EQ(sjisLastPos(c.text, c.marker), c.last);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, SjisPosTest,
    ::testing::Values(
        PosCase{"plain", "abcabc", "bc", 2, 5}, PosCase{"absent", "abc", "x", 0, 0},
        PosCase{"empty_marker", "abc", "", 0, 0}, PosCase{"empty_text", "", "a", 0, 0},
        // The backslash inside 表 is a second byte: never a match.
        PosCase{"trail_byte_not_matched", kHyou + "\\", "\\", 3, 3},
        PosCase{"only_trail_byte", kHyou, "\\", 0, 0},
        // 0x8B 0xC7 0x8B 0xC7: searching the bytes C7 8B would straddle two characters.
        PosCase{"straddle", kKyoku + kKyoku, "\xC7\x8B", 0, 0},
        PosCase{"double_byte_marker", "a" + kKyoku + "b" + kKyoku, kKyoku, 2, 5},
        PosCase{"lone_lead_at_end", "ab\x95", "\x95", 3, 3}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SjisText, PosFromSkipsEarlierMatchesButKeepsBoundaries) {
    EXPECT_EQ(sjisPos("abab", "ab", 2), 3u);
    // Starting inside a double-byte character does not turn its second byte into a match.
    EXPECT_EQ(sjisPos(kHyou + "\\", "\\", 2), 3u);
}

TEST(SjisText, NoCaseFoldsOnlySingleByteLetters) {
    EXPECT_EQ(sjisPosNoCase("1m5M", "5m"), 3u);
    // 北 is 0x96 0x6B ('k' as second byte): a search for "K" must not match inside it.
    EXPECT_EQ(sjisPosNoCase("\x96\x6B", "K"), 0u);
    EXPECT_EQ(sjisLower("5M\x96\x6B"
                        "A"),
              "5m\x96\x6B"
              "a");
}

TEST(SjisText, LeadingBlanksAndCopy) {
    EXPECT_EQ(trimLeadingBlanks(" \t\x01 ab "), "ab ");
    EXPECT_EQ(trimLeadingBlanks("   "), "");
    EXPECT_EQ(copyBytes("abcdef", 3, 2), "cd");
    EXPECT_EQ(copyBytes("abc", 3, 10), "c");
    EXPECT_EQ(copyBytes("abc", 4, 1), "");
}

} // namespace
