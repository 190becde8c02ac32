#include "score/SjisText.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace zuvex::score;

namespace {

// "表" is 0x95 0x5C: its second byte is a backslash; "ソ" is 0x83 0x5C.
const std::string kHyou = "\x95\x5C";
const std::string kKyoku = "\x8B\xC7"; // 局
const std::string kTon = "\x93\x8C";   // 東: both bytes in the lead range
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
        PosCase{"lone_lead_at_end", "ab\x95", "\x95", 3, 3},
        PosCase{"at_the_start", "*a*", "*", 1, 3},
        // 東東 is four bytes in the lead range: what follows them starts a character, and the
        // fifth lead-range byte makes the "*" after it its second byte.
        PosCase{"after_an_even_lead_run", "\x93\x8C\x93\x8C*", "*", 5, 5},
        PosCase{"after_an_odd_lead_run", "\x93\x8C\x93*", "*", 0, 0},
        // Half-width kana (0xA1-0xDF) are single bytes, outside the lead range.
        PosCase{"after_half_width_kana", "\xB1\xB2" + kHyou + "\\", "\\", 5, 5},
        // Past the sixteen-byte steps, a two-byte marker whose pair straddles a step's edge,
        // behind a run of lead-range bytes that crosses the edge too.
        PosCase{"past_the_steps", std::string(15, 'x') + kKyoku + kKyoku + kKyoku + "y" + kKyoku,
                kKyoku, 16, 23},
        // A three-byte marker ending the text: its start is the last one the sixteen-byte steps
        // look at (text of 33 bytes: the steps at 0 and 16 read up to byte 32).
        PosCase{"three_bytes_at_the_end", std::string(30, 'x') + "[" + kHyou, "[" + kHyou, 31, 31},
        // 東 (0x93 0x8C) after one more lead byte: both copies, one each side of the step's
        // edge, are second and first bytes of other characters.
        PosCase{"straddle_past_the_steps",
                std::string(13, 'x') + "\x93" + kTon + kTon + std::string(20, 'x'), kTon, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// The boundary rule by brute force: every character start, checked one after another.
std::size_t referencePos(const std::string& text, const std::string& marker, std::size_t from) {
    if (marker.empty())
        return 0;
    for (std::size_t i = 0; i + marker.size() <= text.size(); i += charLength(text, i))
        if (i + 1 >= from && text.compare(i, marker.size(), marker) == 0)
            return i + 1;
    return 0;
}

// The last match by the same walk.
std::size_t referenceLastPos(const std::string& text, const std::string& marker) {
    std::size_t last = 0;
    for (std::size_t p = referencePos(text, marker, 1); p != 0;
         p = referencePos(text, marker, p + 1))
        last = p;
    return last;
}

TEST(SjisText, FirstAndLastPosAgreeWithACharacterWalkOnRandomText) {
    // Few byte values, lead and trail bytes among them, so that false matches are frequent;
    // blanks, which markers may start with.
    // Half-width kana (0xB1), single bytes above the lead range's first part. Texts of every
    // length up to a few sixteen-byte steps.
    const char alphabet[] = {'a', '\\', '\x95', '\x5C', '\x8B', '\xC7', '[', ' ', '\xB1'};
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string text, marker;
        for (std::size_t n = next() % (round % 2 == 0 ? 12 : 70); n > 0; --n)
            text += alphabet[next() % sizeof alphabet];
        for (std::size_t n = 1 + next() % 3; n > 0; --n)
            marker += alphabet[next() % sizeof alphabet];
        const std::size_t from = 1 + next() % 4;
        ASSERT_EQ(sjisPos(text, marker, from), referencePos(text, marker, from))
            << "round " << round;
        ASSERT_EQ(sjisLastPos(text, marker), referenceLastPos(text, marker)) << "round " << round;
    }
}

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

// The quick test against a plain byte search of each marker, on random texts of every length
// around the sixteen-byte steps: a marker at any byte (a second byte included), at the very end,
// cut off by the end, or overlapping a step's edge is found; nothing else is.
TEST(SjisText, MarkerBytesFindMarkersAtAnyByte) {
    const std::string a = kKyoku, b = "[" + kHyou, c = "=====", d = "\x96\x7B(";
    const MarkerBytes two(a, b), four(a, b, c, d);
    const char alphabet[] = {'x', '[', '=', '(', '\x8B', '\xC7', '\x95', '\x5C', '\x96', '\x7B'};
    std::uint32_t state = 777;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFF;
    };
    int held = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (std::size_t n = next() % 70; n > 0; --n)
            text += alphabet[next() % sizeof alphabet];
        const auto has = [&](const std::string& m) { return text.find(m) != std::string::npos; };
        ASSERT_EQ(two.heldIn(text), has(a) || has(b)) << "round " << round;
        ASSERT_EQ(four.heldIn(text), has(a) || has(b) || has(c) || has(d)) << "round " << round;
        held += four.heldIn(text) ? 1 : 0;
    }
    // Both answers are common.
    EXPECT_GT(held, 2000);
    EXPECT_LT(held, 18000);
    // A marker in the last bytes of a text longer than one step, and one cut off by the end.
    const std::string pad(37, 'x');
    EXPECT_TRUE(two.heldIn(pad + kKyoku));
    EXPECT_FALSE(two.heldIn(pad + "\x8B"));
    EXPECT_FALSE(four.heldIn(pad + "===="));
    EXPECT_TRUE(four.heldIn("\x96\x7B("));
}

TEST(SjisText, LeadingBlanksAndCopy) {
    EXPECT_EQ(trimLeadingBlanks(" \t\x01 ab "), "ab ");
    EXPECT_EQ(trimLeadingBlanks("   "), "");
    EXPECT_EQ(copyBytes("abcdef", 3, 2), "cd");
    EXPECT_EQ(copyBytes("abc", 3, 10), "c");
    EXPECT_EQ(copyBytes("abc", 4, 1), "");
}

} // namespace
