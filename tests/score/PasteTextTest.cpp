#include "score/PasteText.h"
#include "score/ScoreError.h"
#include "score/ScoreIndex.h"

#include "ScoreFixture.h"

#include <gtest/gtest.h>

using namespace zuvex::score;
using namespace zuvex::test;

namespace {

TEST(PasteText, NeedsAllThreeMarkers) {
    const std::string all = sj("===== t x\r\n 持点25000\r\n [表ドラ]1m");
    EXPECT_TRUE(PasteText::looksLikeScore(all));
    EXPECT_TRUE(PasteText::looksLikeScore(sj("[表ドラ]持点===== ")));
    EXPECT_FALSE(PasteText::looksLikeScore(sj("===== t x\r\n 持点25000")));
    EXPECT_FALSE(PasteText::looksLikeScore(sj("持点25000 [表ドラ]")));
    EXPECT_FALSE(PasteText::looksLikeScore(sj("===== [表ドラ]")));
    EXPECT_FALSE(PasteText::looksLikeScore(""));
    // "ー" is 0x83 0x5B: its second byte is the "[" of "[表ドラ]" and does not count.
    EXPECT_FALSE(PasteText::looksLikeScore(sj("===== 持点 ー表ドラ]")));
}

TEST(PasteText, SplitsLinesLikeAnEditControl) {
    using V = std::vector<std::string>;
    EXPECT_EQ(PasteText::splitLines("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(PasteText::splitLines("a\r\n"), (V{"a"}));
    EXPECT_EQ(PasteText::splitLines("a\r\n\r\n"), (V{"a", ""}));
    EXPECT_EQ(PasteText::splitLines(""), V{});
}

TEST(PasteText, TempFileIsWrittenWholeWithCrLf) {
    TempDir dir;
    const auto tmp = dir.path() / "zuvex.tmp";
    const std::string text = sj("pre\n===== t x\n  持点25000 [1]a R1\n");
    PasteText::writeTempFile(tmp, text);
    EXPECT_EQ(readBytes(tmp), sj("pre\r\n===== t x\r\n  持点25000 [1]a R1\r\n"));
    // Written again: replaced, and indexed like any score file (lines before the game kept).
    PasteText::writeTempFile(tmp, "===== u v\nx");
    EXPECT_EQ(readBytes(tmp), "===== u v\r\nx\r\n");
    const auto index = ScoreIndex::open(tmp);
    EXPECT_EQ(index.lineCount(), 2);
    EXPECT_EQ(index.gameRows(), (std::vector<std::string>{"      1:u"}));
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(PasteText, FailedTempFileWriteLeavesNothingBehind) {
    TempDir dir;
    // The target is a folder that holds a file: the finished text cannot replace it.
    const auto blocked = dir.path() / "zuvex.tmp";
    std::filesystem::create_directory(blocked);
    dir.write("zuvex.tmp/inside", "x");
    EXPECT_THROW(PasteText::writeTempFile(blocked, "===== a b"), ScoreError);
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    // No half-written file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_THROW(PasteText::writeTempFile(dir.path() / "missing" / "z.tmp", "x"), ScoreError);
}

} // namespace
