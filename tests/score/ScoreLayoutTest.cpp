#include "score/ScoreLayout.h"
#include "score/RowFormat.h"

#include "ScoreFixture.h"

#include <gtest/gtest.h>

using namespace zuvex::score;
using zuvex::test::sj;

namespace {

TEST(ScoreLayout, GameHeaderAndTitle) {
    struct Case {
        std::string line;
        bool header;
        std::string title;
    };
    const Case cases[] = {
        {sj("===== 東風戦 64卓 開始 2016/01/01 ====="), true, sj("東風戦 64卓 開始 2016/01/01")},
        // The marker anywhere opens a game; the title still starts at byte 7.
        {sj("xx===== 東風戦 ====="), true, sj("= 東風戦")},
        // The last blank is the marker's own at position 6: empty title.
        {"===== abc", true, ""},
        {"===== ", true, ""},
        {"=====", false, ""},
        {"", false, ""},
        {"==== = abc", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(layout::isGameHeader(c.line), c.header) << c.line;
        if (c.header) {
            EXPECT_EQ(layout::gameTitle(c.line), c.title) << c.line;
        }
    }
}

TEST(ScoreLayout, HandHeaderNeedsBothMarkersOnCharacterBoundaries) {
    EXPECT_TRUE(layout::isHandHeader(sj("  東1局 0本場(リーチ0) a 1")));
    EXPECT_FALSE(layout::isHandHeader(sj("  東1局 0本場 a 1")));
    EXPECT_FALSE(layout::isHandHeader(sj("  0本場(リーチ0) a 1")));
    // 局 is 0x8B 0xC7; "\x88\x8B" is one character (坑-like) and its second byte must not
    // start a match: the line holds 0x88 0x8B 0xC7 ... without a real 局.
    const std::string straddle = std::string("\x88\x8B\xC7\x40") + sj(" 0本場(");
    EXPECT_FALSE(layout::isHandHeader(straddle));
}

TEST(ScoreLayout, PlayerSegmentsNamesAndRatings) {
    const std::string line =
        sj("  持点25000 [1]あなた R1500 [2]下家 R1500 [3]対面 R1500 [4]上家 R1500");
    const std::string expectedNames[] = {sj("あなた "), sj("下家 "), sj("対面 "), sj("上家 ")};
    for (int n = 1; n <= 4; ++n) {
        const auto seg = layout::splitSegment(layout::playerSegment(line, n, 4));
        EXPECT_EQ(seg.name, expectedNames[n - 1]);
        EXPECT_EQ(seg.rating, "R1500");
    }
    // In a three-player reading player 3's segment runs to the end of the line.
    EXPECT_EQ(layout::playerSegment(line, 3, 3), sj("対面 R1500 [4]上家 R1500"));

    // The last "R" starts the rating; rating text is at most 10 bytes.
    const auto rr = layout::splitSegment("R2D2 R12345678901");
    EXPECT_EQ(rr.name, "R2D2 ");
    EXPECT_EQ(rr.rating, "R123456789");
    // "コ" is 0x83 0x52: its second byte is an "R" that must not count.
    const auto ko = layout::splitSegment(sj("ココ"));
    EXPECT_EQ(ko.name, "");
    EXPECT_EQ(ko.rating, sj("ココ"));
    EXPECT_EQ(layout::splitSegment(sj("ココ R1")).name, sj("ココ "));
    // A missing marker gives an empty segment and so an empty stored name.
    EXPECT_EQ(layout::playerSegment(" [1]a R1 [3]b R2", 2, 4), "");
    // A missing next marker lets the segment run on.
    EXPECT_EQ(layout::playerSegment(" [1]a R1 [3]b R2", 1, 4), "a R1 [3]b R2");
}

TEST(ScoreLayout, ThreePlayerGameByTitlePlayerLineOrFirstHand) {
    const char* const four = "  [1]a R1 [2]b R2 [3]c R3 [4]d R4";
    const char* const three = "  [1]a R1 [2]b R2 [3]c R3";
    const struct {
        const char* title; // UTF-8
        const char* playerLine;
        int firstHand;
        bool three;
    } cases[] = {
        {"三人東風戦 1卓 開始", four, 0, true},
        {"天鳳 L0000 三鳳南喰赤 開始 2016/01/02", three, 0, true},
        {"天鳳 L0000 三鳳南喰赤 開始 2016/01/02", four, 0, false},
        {"東風戦 1卓 開始", four, 0, false},
        {"東風戦 1卓 開始", "", 3, true},
        {"東風戦 1卓 開始", "", 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(layout::threePlayerGame(sj(c.title), c.playerLine, c.firstHand), c.three);
    }
}

TEST(ScoreLayout, StartPointsFromThePlayerLine) {
    EXPECT_EQ(layout::startPoints(sj("  持点25000 [1]a R1")), 25000);
    EXPECT_EQ(layout::startPoints(sj("  持点27000 [1]a R1")), 27000);
    EXPECT_EQ(layout::startPoints(sj("  持点30000")), 30000);
    EXPECT_EQ(layout::startPoints(sj("  [1]a R1 [2]b R2")), 27000);
    EXPECT_EQ(layout::startPoints(sj("  持点 25000 [1]a R1")), 27000);
    EXPECT_EQ(layout::startPoints(sj("  持点99999999999")), 27000);
}

TEST(ScoreLayout, StoredNameLookupFallsBackToTheBareName) {
    std::size_t len = 0;
    const std::string header = sj("東1局 0本場(リーチ0)  ガミゴン 1000 ranu- -1000 ");
    EXPECT_EQ(layout::findStoredName(header, sj("ガミゴン/七段/男 "), &len),
              header.find(sj("ガミゴン ")) + 1);
    EXPECT_EQ(len, sj("ガミゴン ").size());
    EXPECT_EQ(layout::findStoredName(header, "ranu-/x/y ", &len), header.find("ranu- ") + 1);
    // A name found as it is wins over its bare part.
    const std::string both = "a/b 5 a 7 ";
    EXPECT_EQ(layout::findStoredName(both, "a/b ", &len), 1u);
    EXPECT_EQ(len, 4u);
    EXPECT_EQ(layout::findStoredName(header, ""), 0u);
    EXPECT_EQ(layout::findStoredName(header, "nobody "), 0u);
    EXPECT_EQ(layout::findStoredName(header, "nobody/x "), 0u);
}

TEST(ScoreLayout, IntegerConversion) {
    EXPECT_EQ(layout::toInteger("2600"), 2600);
    EXPECT_EQ(layout::toInteger("-2600"), -2600);
    EXPECT_EQ(layout::toInteger("+5"), 5);
    EXPECT_EQ(layout::toInteger("2147483647"), 2147483647);
    EXPECT_EQ(layout::toInteger("-2147483648"), -2147483648LL);
    for (const char* bad :
         {"", "-", "+", "12a", "2147483648", "1.5", " 1", "--1", "99999999999999"})
        EXPECT_FALSE(layout::toInteger(bad).has_value()) << bad;
    EXPECT_EQ(layout::notIntegerMessage("x1"), "'x1' " + sj("は整数ではありません"));
}

TEST(ScoreLayout, HeadlineWindowAndWords) {
    struct Case {
        std::string header;
        std::string first;
        std::string second;
    };
    const Case cases[] = {
        {sj("東1局 0本場(リーチ0) 対面 2600 上家 -2600 "), sj("対面"), "2600"},
        // Other clients put two blanks after ")": the window drops blanks at its start.
        {sj("東1局 0本場(リーチ0)  ガミゴン 1000 愛内 1000"), sj("ガミゴン"), "1000"},
        // No blank in the window: empty first word, no number.
        {sj("東1局 0本場(0) abcdefghijklmnopqrstuvwxyz"), "", ""},
        // One word, one blank and a number cut by the window's end: no number.
        {sj("東1局 0本場(0) abcdefghijklmn 123456789"), "abcdefghijklmn", ""},
        {sj("東1局 0本場(0) abc  12"), "abc", ""},
    };
    for (const auto& c : cases) {
        const auto words = layout::headlineWords(layout::headlineWindow(c.header));
        EXPECT_EQ(words[0], c.first) << c.header;
        EXPECT_EQ(words[1], c.second) << c.header;
    }
    EXPECT_EQ(layout::headlineWindow(sj("東1局 0本場(0) 123456789012345678901234")),
              "12345678901234567890");
}

TEST(RowFormat, ByteExactRows) {
    EXPECT_EQ(rows::gameRow(12, "abc"), "     12:abc");
    EXPECT_EQ(rows::gameRow(1234567, ""), "1234567:");
    EXPECT_EQ(rows::gameRow(12345678, "t"), "12345678:t");
    EXPECT_EQ(rows::gameRowLine("     12:abc"), 12);
    EXPECT_EQ(rows::gameRowLine("12345678:t"), 12345678); // beyond 7 digits still found
    EXPECT_EQ(rows::gameRowLine("abc"), 0);
    EXPECT_EQ(rows::playerRow("abc ", "R1500"), "abc           R1500");
    EXPECT_EQ(rows::playerRow("abcdefghijklmnopq", "R1"), "abcdefghijklmnR1");
    EXPECT_EQ(rows::handRow(sj("東1局 0本場"), sj("対面"), 2600, "40"),
              " " + sj("東1局 0本場:対面        [ 2600]:40"));
    EXPECT_EQ(rows::handRow("L", "w", -123456, "o"), " L:w           [-123456]:o");
    EXPECT_EQ(rows::drawnHandRow(sj("東1局 0本場"), sj("流局")),
              " " + sj("東1局 0本場:            [     ]:流局"));
    EXPECT_EQ(rows::rankingRow(sj("1位 対面          +10"), 35600),
              sj("1位 対面          +10  35600点"));
    EXPECT_EQ(rows::rankingRow("abcdefghijklmnopqrstuvwxyz", -5),
              "abcdefghijklmnopqrstuvw-5" + sj("点"));
}

} // namespace
