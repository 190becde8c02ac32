// The CP932 converter against glibc's iconv (an independent table): every pair of bytes, every
// character of the Basic Multilingual Plane, and every line of the real score files.
#include "score/Cp932.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace zuvex::score {
namespace {

// iconv's conversion of all of in; nullopt when it rejects any of it.
std::optional<std::string> byIconv(const char* to, const char* from, std::string_view in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("no iconv converter");
    std::string src(in);
    std::string out(src.size() * 4 + 4, '\0');
    char* i = src.data();
    std::size_t inLeft = src.size();
    char* o = out.data();
    std::size_t outLeft = out.size();
    const std::size_t r = iconv(cd, &i, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

bool validUtf8(std::string_view s) {
    return byIconv("UTF-16LE", "UTF-8", s).has_value();
}

std::string utf8Of(char32_t c) {
    std::u32string one(1, c);
    return *byIconv("UTF-8", "UTF-32LE",
                    std::string_view(reinterpret_cast<const char*>(one.data()), 4));
}

TEST(Cp932, EveryPairOfBytesDecodesAsIconvOrToValidTextWithAReplacement) {
    int rejected = 0;
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            const std::string in{static_cast<char>(a), static_cast<char>(b)};
            const std::string ours = utf8FromCp932(in);
            const auto theirs = byIconv("UTF-8", "CP932", in);
            if (theirs) {
                ASSERT_EQ(ours, *theirs) << std::hex << a << " " << b;
            } else {
                ++rejected;
                ASSERT_TRUE(validUtf8(ours)) << std::hex << a << " " << b;
                ASSERT_NE(ours.find("\xEF\xBF\xBD"), std::string::npos)
                    << std::hex << a << " " << b;
            }
        }
    EXPECT_GT(rejected, 0);
}

TEST(Cp932, BrokenTextBecomesReplacementsAndTheAsciiAfterItSurvives) {
    const std::string R5 = "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD";
    const struct {
        std::string in, out;
    } cases[] = {
        {"\x82", "\xEF\xBF\xBD"},                     // lead byte at the end
        {"\x82\x7F", "\xEF\xBF\xBD\x7F"},             // DEL never follows a lead
        {"\x85\x40", "\xEF\xBF\xBD@"},                // row 0x85 holds nothing
        {"\x85\x80", "\xEF\xBF\xBD"},                 // ... one replacement for both bytes
        {"\x82\x20", "\xEF\xBF\xBD "},                // byte that cannot follow a lead
        {"\x80\xA0\xFD\xFE\xFF", R5},                 // single bytes that are no text
        {"\xB1\x82\xA0", "\xEF\xBD\xB1\xE3\x81\x82"}, // half-width ｱ, then あ
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8FromCp932(c.in), c.out);
}

TEST(Cp932, EveryCharacterEncodesAsIconvToACodeThatDecodesBack) {
    int encoded = 0;
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const std::string text = utf8Of(c);
        const std::string ours = cp932FromUtf8(text);
        const auto theirs = byIconv("CP932", "UTF-8", text);
        if (ours == "?" && c != '?') {
            // A character we cannot write: iconv has none either, or only a code that decodes
            // to another character.
            if (theirs) {
                ASSERT_NE(byIconv("UTF-8", "CP932", *theirs), text) << std::hex << +c;
            }
            continue;
        }
        ++encoded;
        ASSERT_EQ(utf8FromCp932(ours), text) << std::hex << +c;
        ASSERT_EQ(theirs, ours) << std::hex << +c;
    }
    EXPECT_GT(encoded, 9000);
}

TEST(Cp932, WhereCp932HasSeveralCodesWindowsChoiceIsWritten) {
    // ∵ has three codes (0x81E6, 0x879A, 0xFA5B), ⅰ two (0xEEEF, 0xFA40); ④ (0x8743, in a
    // real player's name) one.
    EXPECT_EQ(cp932FromUtf8("\xE2\x88\xB5"), "\x81\xE6");
    EXPECT_EQ(cp932FromUtf8("\xE2\x85\xB0"), "\xFA\x40");
    EXPECT_EQ(cp932FromUtf8("\xE2\x91\xA3"), "\x87\x43");
    EXPECT_EQ(utf8FromCp932("\x87\x43"), "\xE2\x91\xA3");
    EXPECT_EQ(utf8FromCp932("\xEE\xEF"), "\xE2\x85\xB0");
}

TEST(Cp932, BadUtf8AndCharactersOutsideCp932BecomeQuestionMarks) {
    EXPECT_EQ(cp932FromUtf8("a\xC3"), "a?");                       // cut short
    EXPECT_EQ(cp932FromUtf8("\xC0\xAF"), "??");                    // overlong
    EXPECT_EQ(cp932FromUtf8("\xED\xA0\x80"), "???");               // a surrogate
    EXPECT_EQ(cp932FromUtf8("\xF0\x9F\x80\x84x"), "?x");           // 🀄, beyond the BMP
    EXPECT_EQ(cp932FromUtf8("\xE4\xB8\x80\xC3\xA9"), "\x88\xEA?"); // 一 é
}

TEST(Cp932, EveryLineOfTheRealScoreFilesDecodesAsIconvAndEncodesBack) {
    const auto files = test::corpusFiles();
    if (files.empty())
        GTEST_SKIP() << "no corpus";
    int lines = 0;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            const auto theirs = byIconv("UTF-8", "CP932", line);
            ASSERT_TRUE(theirs) << file << ": " << line;
            const std::string ours = utf8FromCp932(line);
            ASSERT_EQ(ours, *theirs) << file;
            ASSERT_EQ(cp932FromUtf8(ours), line) << file;
            ++lines;
        }
    }
    EXPECT_GT(lines, 500);
}

} // namespace
} // namespace zuvex::score
