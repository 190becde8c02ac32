// Fixed-width fields of the rows: cut before a double-byte character that would not fit whole,
// padded with blanks to the field's width.
#include "score/RowFormat.h"

#include "ScoreFixture.h"

#include <gtest/gtest.h>

using namespace zuvex::score;
using namespace zuvex::test;

namespace {

// Widths are counted in bytes of the converted text, where a kana or kanji takes two. In the
// 14-byte name field, "ネームレス７/" fills 13 bytes and the next character would need bytes 14 and 15,
// so it is dropped and one blank fills the gap. The 23-byte ranking head works alike: 22 bytes fit
// before "あ", and a blank makes up the last.
TEST(RowFormat, NameFieldsCutOnWholeCharacters) {
    const struct {
        const char* what;
        std::string row, want;
    } cases[] = {
        {"single-byte name, player row", rows::playerRow("yoko-chan ", "R2036"),
         "yoko-chan     R2036"},
        {"single-byte name longer than 14", rows::playerRow("abcdefghijklmnopq ", "R1"),
         "abcdefghijklmnR1"},
        {"double-byte character across byte 14",
         rows::playerRow(sj("ネームレス７/七段/女 "), "R2053"), sj("ネームレス７/ R2053")},
        {"name of exactly 14 bytes", rows::playerRow(sj("あいうえおかき"), "R1"),
         sj("あいうえおかきR1")},
        {"double-byte character across byte 12, hand row",
         rows::handRow(sj("東1局 0本場"), sj("abcリップル"), 3000, "x"),
         sj(" 東1局 0本場:abcリップル [ 3000]:x")},
        {"name of exactly 12 bytes, hand row",
         rows::handRow(sj("東1局 0本場"), sj("リップルラッ"), -2000, "x"),
         sj(" 東1局 0本場:リップルラッ[-2000]:x")},
        {"double-byte character across byte 23, ranking row",
         rows::rankingRow(sj("1位 a ネームレス７ +2 あいう"), 39800),
         sj("1位 a ネームレス７ +2  39800点")},
        {"ranking head of exactly 23 bytes", rows::rankingRow(sj("1位 愛内里菜 +50       "), 40700),
         sj("1位 愛内里菜 +50       40700点")},
    };
    // A mismatch doesn't stop the loop, so one run reports each failing case by its description.
    for (const auto& c : cases)
        EXPECT_EQ(c.row, c.want) << c.what;
}

} // namespace
