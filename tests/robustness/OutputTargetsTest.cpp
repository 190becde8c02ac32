// Every writer against every kind of output target: a new name, a file of mode 640, a symbolic
// link, a FIFO, devices, a full disk and a read-only folder. The writers run as the programs they
// are (zuvex-cli cut, export, export --all, gif; the settings file's save in a process of its
// own), each compared with its output to a new file. A writer cut at a point the test chooses
// (it waits for a signal half way) by SIGTERM, SIGINT or SIGKILL leaves the old file whole.
#include "HelperProcess.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zuvex::test {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// The names in dir other than keep: what a write left behind.
std::vector<std::string> leftovers(const fs::path& dir, const std::vector<std::string>& keep) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (std::find(keep.begin(), keep.end(), name) == keep.end())
            names.push_back(name);
    }
    return names;
}

struct Writer {
    const char* name;
    // The command line writing to out, the score file at score.
    std::vector<std::string> (*command)(const fs::path& score, const fs::path& out);
    bool readsTarget; // the settings save reads the file first: no FIFO or device for it
};

std::vector<std::string> cli(std::vector<std::string> args) {
    args.insert(args.begin(), ZUVEX_CLI_PROGRAM);
    return args;
}

const Writer kWriters[] = {
    {"cut",
     [](const fs::path& s, const fs::path& o) {
         return cli({"cut", s, "1", "-o", o});
     },
     false},
    {"export",
     [](const fs::path& s, const fs::path& o) {
         return cli({"export", s, "1", "-o", o});
     },
     false},
    {"export_all",
     [](const fs::path& s, const fs::path& o) {
         return cli({"export", s, "--all", "-o", o});
     },
     false},
    {"gif",
     [](const fs::path& s, const fs::path& o) {
         return cli({"gif", s, "1", "1", "-o", o, "--delay", "100"});
     },
     false},
    {"settings",
     [](const fs::path&, const fs::path& o) {
         return std::vector<std::string>{ZUVEX_ROBUST_HELPER, "once", o, "user-after"};
     },
     true},
};

struct RunOptions {
    rlim_t fileSizeLimit = 0; // 0: none
    uid_t user = 0;           // 0: as we are
    int fifo = -1;            // a FIFO's reading end to drain while the writer runs
};

struct RunResult {
    int status = -1;
    std::string err;
    std::string fromFifo;
};

// Appends what fd has now to to (fd non-blocking).
void drain(int fd, std::string& to) {
    char buf[65536];
    for (ssize_t n; fd >= 0 && (n = ::read(fd, buf, sizeof buf)) > 0;)
        to.append(buf, static_cast<std::size_t>(n));
}

// Runs argv to its end; its stdout and stderr go to a pipe (a file would fall under the size
// limit too).
RunResult run(const std::vector<std::string>& args, const RunOptions& options = {}) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int errPipe[2];
    if (::pipe(errPipe) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(errPipe[1], 1);
        ::dup2(errPipe[1], 2);
        ::close(errPipe[0]);
        if (options.fifo >= 0)
            ::close(options.fifo);
        execLimited(argv.data(), options.fileSizeLimit, options.user);
    }
    ::close(errPipe[1]);
    ::fcntl(errPipe[0], F_SETFL, O_NONBLOCK);
    RunResult r;
    int st = 0;
    // Both pipes are drained while the writer runs, so that it never blocks on a full one.
    for (bool done = false; !done;) {
        done = ::waitpid(pid, &st, WNOHANG) == pid;
        drain(errPipe[0], r.err);
        drain(options.fifo, r.fromFifo);
        if (!done)
            ::usleep(1000);
    }
    ::close(errPipe[0]);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return r;
}

class OutputTargets : public ::testing::TestWithParam<Writer> {
protected:
    void SetUp() override {
        ::umask(022);
        root = fs::temp_directory_path() /
               ("zuvex-targets-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(root);
        fs::create_directories(root / "src");
        fs::create_directories(root / "ref");
        // Readable by everyone: the read-only folder's writer runs as another user.
        fs::permissions(root, fs::perms(0755));
        fs::permissions(root / "src", fs::perms(0755));
        score = root / "src" / "score.txt";
        fs::copy_file(corpusDir() / "01-tonpu-mattari-1game.txt", score);
        fs::permissions(score, fs::perms(0644));
        const RunResult r = run(GetParam().command(score, root / "ref" / "out"));
        ASSERT_EQ(r.status, 0) << r.err;
        expected = readFile(root / "ref" / "out");
        ASSERT_GT(expected.size(), 64u);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(root / "case", fs::perms(0755), ignored);
        fs::remove_all(root, ignored);
    }
    // A fresh, private folder for one case.
    fs::path caseDir() {
        std::error_code ignored;
        fs::permissions(root / "case", fs::perms(0755), ignored);
        fs::remove_all(root / "case");
        fs::create_directories(root / "case");
        fs::permissions(root / "case", fs::perms(0755));
        return root / "case";
    }
    RunResult write(const fs::path& out, const RunOptions& options = {}) {
        return run(GetParam().command(score, out), options);
    }

    fs::path root, score;
    std::string expected;
};

TEST_P(OutputTargets, NewFileGetsTheUsualMode) {
    const fs::path out = caseDir() / "out";
    const RunResult r = write(out);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(out), expected);
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all, fs::perms(0644));
    EXPECT_TRUE(leftovers(out.parent_path(), {"out"}).empty());
}

TEST_P(OutputTargets, ExistingFileKeepsItsMode) {
    const fs::path out = caseDir() / "out";
    writeFile(out, "old");
    fs::permissions(out, fs::perms(0640));
    const RunResult r = write(out);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(out), expected);
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_TRUE(leftovers(out.parent_path(), {"out"}).empty());
}

TEST_P(OutputTargets, SymbolicLinkStaysAndItsTargetIsReplaced) {
    const fs::path dir = caseDir();
    fs::create_directories(dir / "real");
    writeFile(dir / "real" / "file", "old");
    fs::permissions(dir / "real" / "file", fs::perms(0600));
    fs::create_symlink("real/file", dir / "link1");
    fs::create_symlink("link1", dir / "out"); // a chain of two links, both relative
    const RunResult r = write(dir / "out");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(dir / "out"));
    EXPECT_TRUE(fs::is_symlink(dir / "link1"));
    EXPECT_EQ(readFile(dir / "real" / "file"), expected);
    EXPECT_EQ(fs::status(dir / "real" / "file").permissions() & fs::perms::all, fs::perms(0600));
    EXPECT_TRUE(leftovers(dir / "real", {"file"}).empty());
}

TEST_P(OutputTargets, FifoIsWrittenInPlace) {
    if (GetParam().readsTarget)
        GTEST_SKIP() << "the settings file is read before it is written: never a FIFO";
    const fs::path out = caseDir() / "out";
    ASSERT_EQ(::mkfifo(out.c_str(), 0644), 0);
    // Opened for reading first, so that the writer's open does not wait.
    RunOptions options;
    options.fifo = ::open(out.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(options.fifo, 0);
    const RunResult r = write(out, options);
    ::close(options.fifo);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.fromFifo, expected);
    EXPECT_TRUE(fs::is_fifo(out));
    EXPECT_TRUE(leftovers(out.parent_path(), {"out"}).empty());
}

// A device node made in the case's own folder, never in /dev: major 1, minor 3 is the null
// device, minor 7 the full one.
bool makeDevice(const fs::path& at, unsigned minor) {
    return ::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

TEST_P(OutputTargets, DevicesAreWrittenInPlaceAndTheirErrorsReported) {
    if (GetParam().readsTarget)
        GTEST_SKIP() << "the settings file is read before it is written: never a device";
    const fs::path dir = caseDir();
    if (!makeDevice(dir / "null", 3) || !makeDevice(dir / "full", 7))
        GTEST_SKIP() << "mknod is not permitted here (" << std::strerror(errno) << ")";
    const RunResult toNull = write(dir / "null");
    EXPECT_EQ(toNull.status, 0) << toNull.err;
    EXPECT_TRUE(fs::is_character_file(dir / "null"));
    const RunResult toFull = write(dir / "full");
    EXPECT_EQ(toFull.status, 1) << toFull.err;
    EXPECT_NE(toFull.err.find((dir / "full").string()), std::string::npos) << toFull.err;
    EXPECT_TRUE(fs::is_character_file(dir / "full"));
    EXPECT_TRUE(leftovers(dir, {"null", "full"}).empty());
}

TEST_P(OutputTargets, FullDiskKeepsTheOldFile) {
    const fs::path out = caseDir() / "out";
    writeFile(out, "old");
    RunOptions options;
    options.fileSizeLimit = 64; // writes past 64 bytes fail as on a full disk
    const RunResult r = write(out, options);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(out.string()), std::string::npos) << r.err;
    EXPECT_EQ(readFile(out), "old");
    EXPECT_TRUE(leftovers(out.parent_path(), {"out"}).empty());
}

TEST_P(OutputTargets, ReadOnlyFolderKeepsTheOldFile) {
    const fs::path out = caseDir() / "out";
    writeFile(out, "old");
    fs::permissions(out, fs::perms(0666));
    RunOptions options;
    // Root may write anywhere: the writer then runs as "nobody".
    if (::geteuid() == 0)
        options.user = 65534;
    fs::permissions(out.parent_path(), fs::perms(0555));
    const RunResult r = write(out, options);
    fs::permissions(out.parent_path(), fs::perms(0755));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(out.string()), std::string::npos) << r.err;
    EXPECT_EQ(readFile(out), "old");
    EXPECT_TRUE(leftovers(out.parent_path(), {"out"}).empty());
}

INSTANTIATE_TEST_SUITE_P(Writers, OutputTargets, ::testing::ValuesIn(kWriters),
                         [](const auto& param) { return std::string(param.param.name); });

// --- a writer cut half way -------------------------------------------------------------------

struct Cut {
    const char* name;
    int signal;
};

class CutWriter : public ::testing::TestWithParam<Cut> {};

TEST_P(CutWriter, LeavesTheOldFileWhole) {
    const fs::path dir =
        fs::temp_directory_path() / ("zuvex-cut-" + std::to_string(::getpid()) + GetParam().name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path out = dir / "out.json";
    writeFile(out, "old");
    HelperProcess writer;
    HelperProcess::Options options;
    options.readOutput = true;
    ASSERT_TRUE(writer.start({"part", out}, options));
    // The writer has 1 MB in its temporary file and waits: the signal lands mid-write.
    ASSERT_EQ(writer.readUntil("written\n"), "written\n");
    writer.kill(GetParam().signal);
    EXPECT_EQ(writer.wait(), 128 + GetParam().signal);
    EXPECT_EQ(readFile(out), "old");
    const auto left = leftovers(dir, {"out.json"});
    if (GetParam().signal == SIGKILL) {
        // Nothing can clean up after SIGKILL: the temporary file stays under its own name, and
        // the next write neither reads nor reuses it.
        ASSERT_EQ(left.size(), 1u);
        EXPECT_TRUE(left[0].starts_with("out.json.part-")) << left[0];
        const fs::path score = corpusDir() / "01-tonpu-mattari-1game.txt";
        const RunResult again = run({ZUVEX_CLI_PROGRAM, "export", score, "1", "-o", out});
        EXPECT_EQ(again.status, 0) << again.err;
        const std::string json = readFile(out);
        EXPECT_TRUE(json.starts_with("{") && json.ends_with("}\n")) << json.substr(0, 80);
        EXPECT_EQ(fs::file_size(dir / left[0]), std::uintmax_t{1} << 20);
    } else {
        EXPECT_TRUE(left.empty()) << left[0];
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Signals, CutWriter,
                         ::testing::Values(Cut{"SIGTERM", SIGTERM}, Cut{"SIGINT", SIGINT},
                                           Cut{"SIGKILL", SIGKILL}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace zuvex::test
