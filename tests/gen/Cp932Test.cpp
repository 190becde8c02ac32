// The generator's own small UTF-8 to CP932 table agrees with the system's converter for every
// character it knows, and refuses the characters it does not know.
#include "tools/gen/Cp932.h"
#include "ScoreTextParser.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zuvex::test {
namespace {

std::string utf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

TEST(Cp932Table, AgreesWithTheSystemConverter) {
    int known = 0;
    for (char32_t cp = 0x2460; cp <= 0xFFEF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        std::string ours;
        try {
            ours = gen::toCp932(utf8(cp));
        } catch (const std::invalid_argument&) {
            continue;
        }
        ++known;
        EXPECT_EQ(ours, sjis(utf8(cp))) << "U+" << std::hex << static_cast<int>(cp);
    }
    EXPECT_GT(known, 100);
    EXPECT_EQ(gen::toCp932("abc 1-2_X"), "abc 1-2_X");
    EXPECT_THROW(gen::toCp932("\xE2\x82\xAC"), std::invalid_argument); // the euro sign
    EXPECT_THROW(gen::toCp932("\xE6\x9D"), std::invalid_argument);     // a cut sequence
}

} // namespace
} // namespace zuvex::test
