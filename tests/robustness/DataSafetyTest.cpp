// Two programs at once, and files that must survive failures: each running copy pastes into its
// own temporary file and deletes only that one; the settings file is replaced whole or not at all
// (an unwritable folder, a full disk, the writer killed part way); a cut-out that cannot be
// written reports it and leaves the score file as it was.
#include "HelperProcess.h"
#include "ScoreText.h"

#include "app/AppPaths.h"
#include "app/IniFile.h"
#include "app/MainWindow.h"
#include "app/ScoreCommands.h"
#include "app/ScoreLists.h"
#include "app/Settings.h"
#include "app/UserDialogs.h"
#include "codec/SjisCodec.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

namespace zuvex::test {
namespace {

namespace fs = std::filesystem;

// Answers every question with yes and gives the prepared save path; remembers the errors shown.
class AnsweringDialogs : public app::UserDialogs {
public:
    QString openFile(QWidget*, const FileRequest&) override { return {}; }
    QString saveFile(QWidget*, const FileRequest&) override { return savePath; }
    void warning(QWidget*, const QString& text) override { warnings << text; }
    void error(QWidget*, const QString& text) override { errors << text; }
    void information(QWidget*, const QString&) override {}
    bool question(QWidget*, const QString&) override { return true; }
    bool gifChoice(QWidget*, GifChoice&) override { return true; }

    QString savePath;
    QStringList warnings, errors;
};

std::string readAll(const QString& path) {
    std::ifstream f(path.toStdString(), std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void writeAll(const QString& path, std::string_view bytes) {
    std::ofstream f(path.toStdString(), std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(f.good());
}

// Score text of one game with a title of its own, so two pastes can be told apart.
std::string gameText(std::string_view title) {
    ScoreText s;
    s.utf8("===== " + std::string(title) + " 開始 =====").playerLine().hand().line("").result();
    return s.bytes();
}

// A program "installed" in folder: its executable's path, pid and dialogs.
struct Program {
    Program(const QString& folder, qint64 pid)
        : paths(QDir(folder).filePath("zuvex"), QDir(folder).filePath("config"), QString(), pid),
          window(std::make_unique<app::MainWindow>(paths, dialogs)) {}

    void paste(const std::string& sjis) {
        QGuiApplication::clipboard()->setText(codec::fromSjis(sjis));
        window->commands().pasteScoreText();
    }
    std::string firstGameRow() const {
        const auto& index = window->session().index();
        return index.gameCount() == 0 ? std::string() : index.gameRows()[0];
    }

    app::AppPaths paths;
    AnsweringDialogs dialogs;
    std::unique_ptr<app::MainWindow> window;
};

TEST(TwoPrograms, EachPastesIntoItsOwnFileAndDeletesOnlyThat) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Program a(dir.path(), 4101), b(dir.path(), 4102);
    ASSERT_NE(a.paths.tempFile(), b.paths.tempFile());

    a.paste(gameText("first"));
    b.paste(gameText("second"));
    a.paste(gameText("third")); // a's second paste replaces a's file only
    EXPECT_EQ(readAll(a.paths.tempFile()), gameText("third"));
    EXPECT_EQ(readAll(b.paths.tempFile()), gameText("second"));
    EXPECT_NE(a.firstGameRow().find("third"), std::string::npos);
    EXPECT_NE(b.firstGameRow().find("second"), std::string::npos);

    a.window->close();
    EXPECT_FALSE(QFile::exists(a.paths.tempFile()));
    ASSERT_TRUE(QFile::exists(b.paths.tempFile()));
    // b still reads its text through its index after a went away.
    ASSERT_TRUE(b.window->lists().selectGame(0));
    EXPECT_EQ(b.window->session().game().handRows.size(), 1u);
    EXPECT_TRUE(b.window->session().hasHand());
    b.window->close();
    EXPECT_FALSE(QFile::exists(b.paths.tempFile()));
}

// --- the settings file ------------------------------------------------------------------------

class SettingsWrite : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Readable by everyone, writable by its owner only.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther |
                                              QFile::ReadGroup | QFile::ExeGroup);
        ini = dir.filePath("zuvex.ini");
        app::Settings s;
        s.user = "before";
        app::IniFile file;
        s.write(file);
        old = file.serialize();
        writeAll(ini, old);
    }
    // Files in the folder other than the settings file: what a failed write left behind.
    QStringList leftovers() const {
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll("zuvex.ini");
        names.removeAll("helper.err");
        return names;
    }
    std::string user() const {
        app::IniFile file;
        file.load(ini);
        return app::Settings::read(file, app::Settings{}).user;
    }

    QTemporaryDir dir;
    QString ini;
    std::string old;
};

TEST_F(SettingsWrite, UnwritableFolderReportsAndKeepsTheOldFile) {
    // Root may write anywhere: the writer then runs as "nobody", who may read the folder but
    // not create files in it.
    HelperProcess::Options options;
    options.errorFile = dir.filePath("err").toStdString();
    if (::geteuid() == 0)
        options.user = 65534;
    else
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    HelperProcess writer;
    ASSERT_TRUE(writer.start({"once", ini.toStdString(), "after"}, options));
    EXPECT_EQ(writer.wait(), 1);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readAll(ini), old);
    const std::string message = readAll(dir.filePath("err"));
    EXPECT_NE(message.find("zuvex.ini"), std::string::npos) << message;
    QFile::remove(dir.filePath("err"));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(" ").toStdString();
}

TEST_F(SettingsWrite, FullDiskReportsAndKeepsTheOldFile) {
    // Writes past 4 KB fail as on a full disk; the new file would be about 100 KB.
    HelperProcess::Options options;
    options.fileSizeLimit = 4096;
    options.errorFile = dir.filePath("helper.err").toStdString();
    HelperProcess writer;
    ASSERT_TRUE(writer.start({"once", ini.toStdString(), std::string(100000, 'x')}, options));
    EXPECT_EQ(writer.wait(), 1);
    EXPECT_EQ(readAll(ini), old);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(" ").toStdString();
}

TEST_F(SettingsWrite, KilledWriterLeavesAWholeFile) {
    // The writer alternates two large settings and reports the begin and the end of each save.
    // It is killed a moment after a save began: wherever the kill lands, the file is one of the
    // three whole versions, never a part of one. Its reports prove that the kills cut saves.
    std::mt19937 random(99);
    const std::string a(200000, 'a'), b(300000, 'b');
    const int rounds = 12;
    int cutSaves = 0;
    for (int round = 0; round < rounds; ++round) {
        HelperProcess writer;
        HelperProcess::Options options;
        options.readOutput = true;
        ASSERT_TRUE(writer.start({"loop", ini.toStdString()}, options));
        // Some rounds let a save or two finish first, so that a kill can also cut a save over
        // a file the writer itself replaced.
        const std::string save = std::to_string(random() % 3);
        const std::string before = writer.readUntil("begin " + save + "\n");
        ASSERT_TRUE(before.ends_with("begin " + save + "\n"))
            << "round " << round << ": " << before;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 1000));
        writer.kill();
        EXPECT_EQ(writer.wait(), 128 + SIGKILL);
        const std::string after = writer.readRest();
        if (after.find("end " + save + "\n") == std::string::npos)
            ++cutSaves;
        const std::string u = user();
        EXPECT_TRUE(u == "before" || u == a || u == b) << "round " << round << ": " << u.size();
    }
    // A save takes milliseconds (a 300 KB file, flushed to the disk): nearly every kill lands in
    // one. Fewer than half would mean the test no longer tests a cut write.
    EXPECT_GE(cutSaves, rounds / 2) << "the kills landed between saves";
    // A killed writer may leave its unfinished temporary file; the settings file is never it.
    for (const QString& name : leftovers())
        EXPECT_TRUE(name.startsWith("zuvex.ini.")) << name.toStdString();
}

// --- cut-outs -------------------------------------------------------------------------------

class CutOutFailure : public ::testing::TestWithParam<const char*> {};

TEST_P(CutOutFailure, ReportsAndLeavesTheScoreFileUntouched) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath("mjscore.txt");
    ScoreText s;
    s.game(3);
    writeAll(source, s.bytes());
    QDir(dir.path()).mkdir("folder");

    const std::string place = GetParam();
    QString target;
    if (place == "missing folder")
        target = dir.filePath("no/such/folder/cut.mjs");
    else if (place == "a folder")
        target = dir.filePath("folder");
    else if (place == "the score file")
        target = source;
    else if (place == "under a file")
        target = dir.filePath("mjscore.txt/cut.mjs");

    Program program(dir.path(), 4201);
    program.window->commands().openFile(source);
    ASSERT_TRUE(program.window->lists().selectGame(0));
    ASSERT_TRUE(program.window->session().hasHand());
    program.dialogs.savePath = target;
    program.dialogs.errors.clear();        // the missing tile bitmap was reported at the start
    program.window->commands().saveHand(); // the hand
    program.window->commands().saveGame(); // the game
    ASSERT_EQ(program.dialogs.errors.size(), 2);
    for (const QString& e : program.dialogs.errors)
        EXPECT_TRUE(e.startsWith(target)) << e.toStdString(); // names the file it could not write
    EXPECT_EQ(readAll(source), s.bytes());
    if (place != "a folder" && place != "the score file") {
        EXPECT_FALSE(QFile::exists(target));
    }
    program.window->close();
}

INSTANTIATE_TEST_SUITE_P(Places, CutOutFailure,
                         ::testing::Values("missing folder", "a folder", "the score file",
                                           "under a file"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             std::string name = p.param;
                             for (auto& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

} // namespace
} // namespace zuvex::test
