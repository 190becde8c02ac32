// The one writer of output files, on what the programs' table of targets
// (tests/robustness/OutputTargetsTest.cpp) does not reach: a write that fails part way, a link
// to a name that does not exist yet, a loop of links, a folder.
#include "score/OutputFile.h"
#include "ScoreFixture.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include <sys/stat.h>

namespace zuvex::score {
namespace {

using namespace zuvex::test;

TEST(OutputFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    TempDir dir;
    const auto out = dir.write("big.json", "old");
    OutputFile f;
    std::string error;
    bool opened = false, committed = false;
    {
        const FileSizeLimit limit(4096);
        opened = f.open(out, error);
        EXPECT_FALSE(f.tempPath().empty());
        f.write(std::string(10000, 'x')); // larger than the limit: fails at once or at commit
        committed = opened && f.commit(error);
    }
    EXPECT_TRUE(opened);
    EXPECT_FALSE(committed);
    EXPECT_EQ(error, std::strerror(EFBIG));
    EXPECT_EQ(readBytes(out), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // The same writer, within the limit, arrives whole.
    ASSERT_TRUE(f.open(dir.path() / "small.json", error));
    f.write("{}\n");
    ASSERT_TRUE(f.commit(error)) << error;
    EXPECT_EQ(readBytes(dir.path() / "small.json"), "{}\n");
}

TEST(OutputFile, AbandonedFileLeavesNothing) {
    TempDir dir;
    {
        OutputFile f;
        std::string error;
        ASSERT_TRUE(f.open(dir.path() / "out", error));
        f.write(std::string(1 << 20, 'x'));
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(OutputFile, LinkToANewNameMakesTheFileThere) {
    TempDir dir;
    std::filesystem::create_symlink("made", dir.path() / "link");
    std::string error;
    ASSERT_TRUE(OutputFile::replace(dir.path() / "link", "text", error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "link"));
    EXPECT_EQ(readBytes(dir.path() / "made"), "text");
}

// A new file takes its mode from the umask, except where the mask would leave its writer unable to
// read it back (the browser build's umask() answers 0777): then it is the writer's own (0600).
TEST(OutputFile, ANewFileFollowsTheUmaskButStaysReadableByItsWriter) {
    TempDir dir;
    for (const auto& [mask, mode] :
         {std::pair<mode_t, mode_t>{022, 0644}, {077, 0600}, {0777, 0600}}) {
        const mode_t before = ::umask(mask);
        std::string error;
        const auto out = dir.path() / ("out" + std::to_string(mask));
        const bool written = OutputFile::replace(out, "text", error);
        ::umask(before);
        ASSERT_TRUE(written) << error;
        struct stat st {};
        ASSERT_EQ(::stat(out.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode) << "umask " << std::oct << mask;
        EXPECT_EQ(readBytes(out), "text");
    }
}

TEST(OutputFile, WhatCannotBeWrittenIsRefusedWithTheReason) {
    TempDir dir;
    std::filesystem::create_symlink("b", dir.path() / "a");
    std::filesystem::create_symlink("a", dir.path() / "b");
    std::filesystem::create_directories(dir.path() / "folder");
    const struct {
        const char* name;
        std::filesystem::path path;
        int err;
    } cases[] = {
        {"a loop of links", dir.path() / "a", ELOOP},
        {"a folder", dir.path() / "folder", EISDIR},
        {"a missing folder", dir.path() / "no" / "out", ENOENT},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(OutputFile::replace(c.path, "text", error)) << c.name;
        EXPECT_EQ(error, std::strerror(c.err)) << c.name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "folder"));
}

} // namespace
} // namespace zuvex::score
