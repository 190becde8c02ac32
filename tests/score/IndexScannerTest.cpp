#include "score/IndexScanner.h"
#include "score/TextFile.h"

#include "ScoreFixture.h"

#include <gtest/gtest.h>

#include <random>

using namespace zuvex::score;
using zuvex::test::TempDir;

namespace {

struct Pass {
    std::vector<std::int64_t> offsets;
    std::vector<std::pair<std::int64_t, std::string>> marked;
};

// The reference: TextFile's line by line reading.
Pass byTextFile(const std::filesystem::path& p, char mark) {
    Pass r;
    TextFile f(7);
    f.open(p);
    std::string line;
    for (;;) {
        const auto at = f.pos();
        if (!f.readLine(line))
            break;
        r.offsets.push_back(at);
        if (line.find(mark) != std::string::npos)
            r.marked.emplace_back(static_cast<std::int64_t>(r.offsets.size()), line);
    }
    return r;
}

Pass byScanner(const std::filesystem::path& p, char mark, std::size_t bufferSize,
               bool wideVectors = true) {
    Pass r;
    LinePos pos;
    IndexScanner(bufferSize, wideVectors)
        .scan(p, pos, mark, [&](std::int64_t n, std::string_view text) {
            r.marked.emplace_back(n, std::string(text));
        });
    for (std::int64_t i = 0; i < pos.size(); ++i)
        r.offsets.push_back(pos.at(i));
    return r;
}

// Random texts over the bytes that matter (line ends, 0x1A, the mark, a lead byte), read through
// buffers whose edges fall everywhere: the one-pass scanner must agree with TextFile on every
// offset and every marked line.
TEST(IndexScanner, AgreesWithTextFileOnRandomTexts) {
    TempDir dir;
    std::mt19937 rng(12345);
    const char alphabet[] = {'a', 'b', '=', '\r', '\n', '\r', '\n', ' ', '\x95', '\x5C', '\x1A'};
    for (int round = 0; round < 300; ++round) {
        const std::size_t size = rng() % (round < 200 ? 300 : 5000);
        std::string text;
        for (std::size_t i = 0; i < size; ++i) {
            // 0x1A is kept rare so that most texts run to their end.
            char c = alphabet[rng() % sizeof(alphabet)];
            if (c == '\x1A' && rng() % 8 != 0)
                c = 'c';
            text += c;
        }
        const auto p = dir.write("r.txt", text);
        const Pass want = byTextFile(p, '=');
        for (const bool wide : {true, false}) {
            for (std::size_t buffer : {64, 65, 100, 128, 4096}) {
                const Pass got = byScanner(p, '=', buffer, wide);
                ASSERT_EQ(got.offsets, want.offsets)
                    << "round " << round << " buffer " << buffer << " wide " << wide;
                ASSERT_EQ(got.marked, want.marked)
                    << "round " << round << " buffer " << buffer << " wide " << wide;
            }
        }
    }
}

TEST(IndexScanner, LongMarkedLineAcrossBuffers) {
    TempDir dir;
    const std::string longHeader = "===== " + std::string(1000, 'x') + " y";
    const auto p = dir.write("l.txt", "a\r\n" + longHeader + "\r\nb=\r\n");
    const Pass got = byScanner(p, '=', 64);
    EXPECT_EQ(got.offsets,
              (std::vector<std::int64_t>{0, 3, static_cast<std::int64_t>(5 + longHeader.size())}));
    ASSERT_EQ(got.marked.size(), 2u);
    EXPECT_EQ(got.marked[0], (std::pair<std::int64_t, std::string>{2, longHeader}));
    EXPECT_EQ(got.marked[1], (std::pair<std::int64_t, std::string>{3, "b="}));
}

} // namespace
