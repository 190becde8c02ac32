/*
 * Exercises reading a mapped file through a guard that turns a page fault into a false return. A
 * callback walks the window through an untyped argument, first with the file whole and then after
 * it has been shortened under the mapping.
 */
#include "score/MappedRead.h"

#include "ScoreFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

using namespace zuvex::score;
using zuvex::test::TempDir;

namespace {

struct Touch {
    const char* p;
    std::size_t size;
    long sum = 0;
};

void touchAll(void* arg) {
    auto* t = static_cast<Touch*>(arg);
    // The step is smaller than a page, so each page of the window is read at least once.
    for (std::size_t i = 0; i < t->size; i += 512)
        t->sum += t->p[i];
}

// Another program truncating the file while it is mapped makes the lost pages fault: the guarded
// read fails instead of killing the program, and later guarded reads work as before.
TEST(MappedRead, ShrunkFileIsAFailureNotACrash) {
    TempDir dir;
    const std::size_t page = MappedWindow::pageSize();
    const auto path = dir.write("t.txt", std::string(4 * page, 'a'));
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    MappedWindow window;
    ASSERT_TRUE(window.map(fd, static_cast<std::int64_t>(page), 3 * page));
    Touch whole{window.data(), window.size()};
    EXPECT_TRUE(readGuarded(touchAll, &whole));
    EXPECT_EQ(whole.sum, static_cast<long>('a') * static_cast<long>(3 * page / 512));

    // The window starts at the second page, so cutting the file to one page takes away everything
    // it maps. The cut falls on a page boundary because the rest of a partly filled last page
    // would still be readable.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(page)), 0);
    Touch lost{window.data(), window.size()};
    EXPECT_FALSE(readGuarded(touchAll, &lost));
    EXPECT_FALSE(readGuarded(touchAll, &lost)) << "the guard works again after a fault";

    // The first page is still inside the file, so this read must succeed even after two faults.
    MappedWindow first;
    ASSERT_TRUE(first.map(fd, 0, page));
    Touch kept{first.data(), first.size()};
    EXPECT_TRUE(readGuarded(touchAll, &kept));
    ::close(fd);
}

// Neither an invalid descriptor nor a pipe can back a mapping, and after both failures the window
// must still hold no data pointer.
TEST(MappedRead, WindowsThatCannotBeMapped) {
    MappedWindow window;
    EXPECT_FALSE(window.map(-1, 0, 4096));
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    EXPECT_FALSE(window.map(pipeEnds[0], 0, 4096));
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    EXPECT_EQ(window.data(), nullptr);
}

} // namespace
