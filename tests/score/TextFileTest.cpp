#include "score/TextFile.h"
#include "score/ScoreError.h"

#include "ScoreFixture.h"

#include <gtest/gtest.h>

using namespace zuvex::score;
using zuvex::test::TempDir;

namespace {

struct LineEndCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    std::vector<std::int64_t> offsets;
};

void PrintTo(const LineEndCase& c, std::ostream* os) {
    *os << c.name;
}

// Every line-end case read through buffers of several sizes, so that each line end also falls
// on a buffer boundary (a CR as the buffer's last byte and its LF in the next).
class TextFileLineEnds : public ::testing::TestWithParam<std::tuple<LineEndCase, std::size_t>> {};

TEST_P(TextFileLineEnds, LinesAndOffsets) {
    const auto& [c, bufferSize] = GetParam();
    TempDir dir;
    TextFile f(bufferSize);
    f.open(dir.write("t.txt", c.bytes));
    std::vector<std::string> lines;
    std::vector<std::int64_t> offsets;
    std::string line;
    for (;;) {
        const auto at = f.pos();
        if (!f.readLine(line))
            break;
        lines.push_back(line);
        offsets.push_back(at);
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(offsets, c.offsets);
    EXPECT_TRUE(f.atEnd());
    EXPECT_FALSE(f.readLine(line));
    EXPECT_TRUE(line.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Variants, TextFileLineEnds,
    ::testing::Combine(
        ::testing::Values(
            LineEndCase{"crlf", "ab\r\ncd\r\n", {"ab", "cd"}, {0, 4}},
            LineEndCase{"cr", "ab\rcd\r", {"ab", "cd"}, {0, 3}},
            LineEndCase{"lf", "ab\ncd\n", {"ab", "cd"}, {0, 3}},
            LineEndCase{"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}, {0, 3, 5, 7}},
            LineEndCase{"no_final_line_end", "ab\r\ncd", {"ab", "cd"}, {0, 4}},
            // LF CR is two line ends: the CR belongs to no LF before it.
            LineEndCase{"lf_cr", "a\n\rb", {"a", "", "b"}, {0, 2, 3}},
            LineEndCase{"empty_lines", "\r\n\r\n", {"", ""}, {0, 2}},
            LineEndCase{"cr_cr_lf", "a\r\r\nb", {"a", "", "b"}, {0, 2, 4}},
            LineEndCase{"empty_file", "", {}, {}},
            LineEndCase{"ctrl_z_ends_text", "ab\r\ncd\x1A\r\nef\r\n", {"ab", "cd"}, {0, 4}},
            LineEndCase{"ctrl_z_at_line_start",
                        "ab\r\n\x1A"
                        "cd",
                        {"ab"},
                        {0}},
            LineEndCase{"ctrl_z_first",
                        "\x1A"
                        "ab",
                        {},
                        {}},
            // A second byte is never CR, LF or 0x1A: double-byte characters pass whole.
            LineEndCase{"double_byte",
                        "\x95\x5C\x83\x5B\r\n\x8B\xC7",
                        {"\x95\x5C\x83\x5B", "\x8B\xC7"},
                        {0, 6}}),
        ::testing::Values(std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5},
                          TextFile::kBufferSize)),
    [](const auto& p) {
        return std::string(std::get<0>(p.param).name) + "_buf" +
               std::to_string(std::get<1>(p.param));
    });

TEST(TextFile, LineLongerThanManyBuffersAndSeekBack) {
    TempDir dir;
    const std::string longLine(100000, 'x');
    TextFile f(64);
    f.open(dir.write("t.txt", "head\r\n" + longLine + "\r\ntail"));
    std::string line;
    ASSERT_TRUE(f.readLine(line));
    const auto longAt = f.pos();
    EXPECT_EQ(longAt, 6);
    ASSERT_TRUE(f.readLine(line));
    EXPECT_EQ(line, longLine);
    const auto tailAt = f.pos();
    ASSERT_TRUE(f.readLine(line));
    EXPECT_EQ(line, "tail");

    // Seeking anywhere, inside or outside the current buffer, reads from exactly that byte.
    f.seek(tailAt);
    ASSERT_TRUE(f.readLine(line));
    EXPECT_EQ(line, "tail");
    f.seek(0);
    ASSERT_TRUE(f.readLine(line));
    EXPECT_EQ(line, "head");
    f.seek(longAt + 99998);
    ASSERT_TRUE(f.readLine(line));
    EXPECT_EQ(line, "xx");
    f.seek(tailAt + 100); // past the end of the file
    EXPECT_TRUE(f.atEnd());
    EXPECT_FALSE(f.readLine(line));
}

TEST(TextFile, ViewReadsMatchCopyingReads) {
    TempDir dir;
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += std::string(static_cast<std::size_t>(i % 37), 'a' + i % 26) + (i % 3 == 0   ? "\r\n"
                                                                               : i % 3 == 1 ? "\n"
                                                                                            : "\r");
    const auto p = dir.write("t.txt", text);
    TextFile a(16), b(16);
    a.open(p);
    b.open(p);
    std::string_view view;
    std::string copy;
    int n = 0;
    while (a.readLine(view)) {
        ASSERT_TRUE(b.readLine(copy));
        ASSERT_EQ(view, copy) << "line " << n;
        ++n;
    }
    EXPECT_EQ(n, 500);
    EXPECT_FALSE(b.readLine(copy));
}

TEST(TextFile, OpenFailuresAreErrors) {
    TempDir dir;
    TextFile f;
    EXPECT_THROW(f.open(dir.path() / "missing.txt"), ScoreError);
    EXPECT_THROW(f.open(dir.path()), ScoreError);
    EXPECT_FALSE(f.isOpen());
    std::string line;
    EXPECT_FALSE(f.readLine(line));
}

} // namespace
