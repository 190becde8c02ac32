#include "score/IndexScanner.h"
#include "score/TextFile.h"

#include "ScoreFixture.h"
#include "support/RandomText.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// r with the seek points of every stride-th line, the line count and the last line's offset.
Pass withOffsets(Pass r, const LinePos& pos, std::int64_t stride) {
    std::int64_t skip = 0;
    for (std::int64_t i = 0; i < pos.size(); i += stride)
        r.offsets.push_back(pos.seekPoint(i, skip));
    r.offsets.push_back(pos.size());
    if (pos.size() > 0)
        r.offsets.push_back(pos.lastOffset());
    return r;
}

// Every offset, with stride 1; with a larger stride, the kept ones and the count.
// bufferSize below a page is read through buffers of that size; larger ones map windows of it.
Pass byScanner(const std::filesystem::path& p, char mark, std::size_t bufferSize,
               IndexScanner::Kernel kernel = IndexScanner::Kernel::Best, std::int64_t stride = 1) {
    Pass r;
    LinePos pos(stride);
    const bool mapped = bufferSize >= 4096;
    IndexScanner(bufferSize, kernel, mapped ? bufferSize : 0)
        .scan(p, pos, mark, [&](std::int64_t n, std::string_view text) {
            r.marked.emplace_back(n, std::string(text));
        });
    return withOffsets(std::move(r), pos, stride);
}

// The same pass over the file's bytes handed over in pieces of piece bytes.
Pass byFeed(const std::filesystem::path& p, char mark, std::size_t piece,
            IndexScanner::Kernel kernel, std::int64_t stride) {
    Pass r;
    LinePos pos(stride);
    const std::string bytes = zuvex::test::readBytes(p);
    {
        IndexScanner::Feed feed(
            pos, mark,
            [&](std::int64_t n, std::string_view text) {
                r.marked.emplace_back(n, std::string(text));
            },
            kernel);
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            feed.add(bytes.data() + at, std::min(piece, bytes.size() - at));
        feed.finish();
    }
    return withOffsets(std::move(r), pos, stride);
}

Pass keptOf(const Pass& every, std::int64_t stride) {
    Pass r{{}, every.marked};
    for (std::size_t i = 0; i < every.offsets.size(); i += static_cast<std::size_t>(stride))
        r.offsets.push_back(every.offsets[i]);
    r.offsets.push_back(static_cast<std::int64_t>(every.offsets.size()));
    if (!every.offsets.empty())
        r.offsets.push_back(every.offsets.back());
    return r;
}

// Every kind of vector code this processor can run.
std::vector<IndexScanner::Kernel> kernels() {
    std::vector<IndexScanner::Kernel> all;
    for (const auto k : {IndexScanner::Kernel::Avx2, IndexScanner::Kernel::Portable}) {
        if (IndexScanner::supports(k))
            all.push_back(k);
    }
    return all;
}

// Random texts over the bytes that matter (line ends, 0x1A, the mark, a lead byte), read through
// buffers whose edges fall everywhere, and handed over in pieces of any size: the one-pass scanner
// must agree with TextFile on every kept offset, the line count and every marked line. The mark '#'
// never occurs, so that whole buffers take the fast path.
TEST(IndexScanner, AgreesWithTextFileOnRandomTexts) {
    TempDir dir;
    std::mt19937 rng(12345);
    const char alphabet[] = {'a', 'b', '=', '\r', '\n', '\r', '\n', ' ', '\x95', '\x5C', '\x1A'};
    for (int round = 0; round < 300; ++round) {
        const std::size_t size = rng() % (round < 200 ? 300 : 5000);
        const std::string text = zuvex::test::randomText(rng, size, {alphabet, sizeof(alphabet)});
        const auto p = dir.write("r.txt", text);
        for (const char mark : {'=', '#'}) {
            const Pass every = byTextFile(p, mark);
            for (const std::int64_t stride : {1, 3, 64}) {
                const Pass want = keptOf(every, stride);
                for (const auto kernel : kernels()) {
                    for (std::size_t buffer : {64, 65, 100, 128, 4096}) {
                        const Pass got = byScanner(p, mark, buffer, kernel, stride);
                        const auto where = testing::Message()
                                           << "round " << round << " mark " << mark << " buffer "
                                           << buffer << " kernel " << static_cast<int>(kernel)
                                           << " stride " << stride;
                        ASSERT_EQ(got.offsets, want.offsets) << where;
                        ASSERT_EQ(got.marked, want.marked) << where;
                    }
                    // Handed over in pieces, as a page reads a file.
                    for (std::size_t piece : {1, 7, 64, 100, 1 << 20}) {
                        const Pass got = byFeed(p, mark, piece, kernel, stride);
                        const auto where = testing::Message()
                                           << "round " << round << " mark " << mark << " piece "
                                           << piece << " kernel " << static_cast<int>(kernel)
                                           << " stride " << stride;
                        ASSERT_EQ(got.offsets, want.offsets) << where;
                        ASSERT_EQ(got.marked, want.marked) << where;
                    }
                }
            }
        }
    }
}

TEST(IndexScanner, LongMarkedLineAcrossBuffers) {
    TempDir dir;
    const std::string longHeader = "===== " + std::string(1000, 'x') + " y";
    const auto p = dir.write("l.txt", "a\r\n" + longHeader + "\r\nb=\r\n");
    const Pass got = byScanner(p, '=', 64);
    const auto last = static_cast<std::int64_t>(5 + longHeader.size());
    EXPECT_EQ(got.offsets, (std::vector<std::int64_t>{0, 3, last, 3, last}));
    ASSERT_EQ(got.marked.size(), 2u);
    EXPECT_EQ(got.marked[0], (std::pair<std::int64_t, std::string>{2, longHeader}));
    EXPECT_EQ(got.marked[1], (std::pair<std::int64_t, std::string>{3, "b="}));
}

} // namespace
