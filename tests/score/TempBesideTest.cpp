// The temporary file of a whole-or-nothing write: beside its target, unique, and with the mode a
// new file gets (mkstemp alone would make it private).
#include "score/TempBeside.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace zuvex::score {
namespace {

TEST(TempBeside, NewFileBesideTheTargetWithTheUsualMode) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("zuvex-temp-beside-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto target = dir / "out.json";
    const mode_t saved = ::umask(022);
    std::filesystem::path a, b;
    const int fa = openTempBeside(target, a);
    const int fb = openTempBeside(target, b);
    ::umask(saved);
    ASSERT_GE(fa, 0);
    ASSERT_GE(fb, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.parent_path(), dir);
    EXPECT_EQ(a.filename().string().rfind("out.json.part-", 0), 0u) << a;
    struct stat st {};
    ASSERT_EQ(::fstat(fa, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_FALSE(std::filesystem::exists(target));
    ::close(fa);
    ::close(fb);

    std::filesystem::path none;
    EXPECT_EQ(openTempBeside(dir / "missing" / "x.json", none), -1);
    EXPECT_TRUE(none.empty());
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace zuvex::score
