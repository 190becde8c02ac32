#include "score/ScoreIndex.h"

#include "ScoreFixture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zuvex::score;
using namespace zuvex::test;

namespace {

TEST(ScoreIndex, IndexesEveryLineAndListsGames) {
    TempDir dir;
    // Lines before the first game belong to no game but are indexed; a header on line 12.
    std::vector<std::string> lines = {"", "preface"};
    for (int i = 0; i < 9; ++i)
        lines.push_back("x" + std::to_string(i));
    lines.push_back("===== abc =====");
    lines.push_back("after");
    lines.push_back("ぽ===== 三人 def x");
    const std::string text = sj(joinLines(lines, "\r\n", false));
    const auto index = ScoreIndex::open(dir.write("s.txt", text));
    ASSERT_TRUE(index.ok()) << index.error();
    EXPECT_EQ(index.lineCount(), 14);
    ASSERT_EQ(index.gameCount(), 2u);
    EXPECT_EQ(index.gameRows()[0], "     12:abc");
    EXPECT_EQ(index.gameLine(0), 12);
    EXPECT_EQ(index.gameRows()[1], "     14:" + sj("= 三人 def"));

    TextFile f;
    f.open(index.path());
    std::string line;
    // Every line reads back through its offset, in any order.
    for (std::int64_t k = index.lineCount(); k >= 1; --k) {
        ASSERT_TRUE(index.getPosText(f, k, line));
        EXPECT_EQ(line, sj(lines[static_cast<std::size_t>(k - 1)])) << k;
    }
    // Outside the index: the end, never a stale line.
    line = "stale";
    EXPECT_FALSE(index.getPosText(f, 0, line));
    EXPECT_TRUE(line.empty());
    EXPECT_FALSE(index.getPosText(f, index.lineCount() + 1, line));
    EXPECT_FALSE(index.getPosText(f, -5, line));
}

TEST(ScoreIndex, LineEndVariantsGiveTheSameGames) {
    TempDir dir;
    const auto game = gameLines({handLines("東1局 0本場(リーチ0) 対面 2600 上家 -2600 ", "40符")});
    std::vector<std::string> rowsSeen;
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        const auto index = ScoreIndex::open(dir.write("s.txt", sj(joinLines(game, eol))));
        ASSERT_TRUE(index.ok());
        EXPECT_EQ(index.lineCount(), static_cast<std::int64_t>(game.size())) << int(eol[0]);
        ASSERT_EQ(index.gameCount(), 1u);
        rowsSeen.push_back(index.gameRows()[0]);
    }
    EXPECT_EQ(rowsSeen[0], rowsSeen[1]);
    EXPECT_EQ(rowsSeen[0], rowsSeen[2]);

    // 0x1A ends the text: a game after it is not there.
    const std::string cut = sj(joinLines(game)) + "\x1A" + sj(joinLines(game));
    const auto index = ScoreIndex::open(dir.write("z.txt", cut));
    EXPECT_EQ(index.lineCount(), static_cast<std::int64_t>(game.size()));
    EXPECT_EQ(index.gameCount(), 1u);
}

TEST(ScoreIndex, EmptyFileNoGamesAndMissingFile) {
    TempDir dir;
    const auto empty = ScoreIndex::open(dir.write("e.txt", ""));
    EXPECT_TRUE(empty.ok());
    EXPECT_EQ(empty.lineCount(), 0);
    EXPECT_EQ(empty.gameCount(), 0u);

    const auto plain = ScoreIndex::open(dir.write("p.txt", "a\r\nb\r\nc"));
    EXPECT_EQ(plain.lineCount(), 3);
    EXPECT_EQ(plain.gameCount(), 0u);

    const auto missing = ScoreIndex::open(dir.path() / "nope.txt");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("cannot open"), std::string::npos);
    EXPECT_EQ(missing.lineCount(), 0);
}

// Text handed over in pieces, of every size from one byte to all of it, indexes as the file of
// the same bytes: the same lines (each at the same offset), rows, game lines and loose hands.
// The texts: every corpus file, and the cases that cross pieces (a game header longer than a
// piece, loose hands before the first game, 0x1A ending the text, lone CR and LF line ends).
TEST(ScoreIndex, FedInPiecesIndexesAsTheFile) {
    TempDir dir;
    std::vector<std::filesystem::path> files = corpusFiles();
    ASSERT_FALSE(files.empty());
    const auto hand = handLines("東1局 0本場(リーチ0) 対面 2600 上家 -2600 ", "40符");
    auto game = gameLines({hand, hand});
    game[0] += std::string(300, 'x'); // a header longer than most pieces
    files.push_back(dir.write("crossing.txt", sj(joinLines(hand) + joinLines(game, "\n"))));
    files.push_back(dir.write("cut.txt", sj(joinLines(game, "\r")) + "\x1A" + sj(joinLines(game))));
    files.push_back(dir.write("plain.txt", "a\r\nb=\r\nc"));
    for (const auto& path : files) {
        const ScoreIndex want = ScoreIndex::open(path);
        ASSERT_TRUE(want.ok()) << path;
        const std::string bytes = readBytes(path);
        for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{63},
                                        std::size_t{64}, std::size_t{1000}, bytes.size() + 1}) {
            ScoreIndex::Feed feed;
            for (std::size_t at = 0; at < bytes.size(); at += piece)
                feed.add(bytes.data() + at, std::min(piece, bytes.size() - at));
            const ScoreIndex got = feed.finish(path);
            const auto where = testing::Message() << path.filename() << " in pieces of " << piece;
            ASSERT_TRUE(got.ok()) << where << got.error();
            ASSERT_EQ(got.lineCount(), want.lineCount()) << where;
            EXPECT_EQ(got.gameRows(), want.gameRows()) << where;
            ASSERT_EQ(got.gameCount(), want.gameCount()) << where;
            for (std::size_t g = 0; g < got.gameCount(); ++g) {
                EXPECT_EQ(got.gameLine(g), want.gameLine(g)) << where << " game " << g;
                EXPECT_EQ(got.headed(g), want.headed(g)) << where << " game " << g;
            }
            TextFile a, b;
            a.open(path);
            b.open(path);
            for (std::int64_t n = 1; n <= got.lineCount(); ++n)
                ASSERT_EQ(got.linePos(a, n), want.linePos(b, n)) << where << " line " << n;
        }
    }
}

} // namespace
