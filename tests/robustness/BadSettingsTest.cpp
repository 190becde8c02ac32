// Bad settings files: read as the program reads them at start, written back as at its close.
#include "BadInputTable.h"

#include "app/AppPaths.h"
#include "app/IniFile.h"
#include "app/MainWindow.h"
#include "app/Settings.h"
#include "app/UserDialogs.h"

#include <QDir>

namespace zuvex::test {
namespace {

// The program's questions, answered by nobody.
class SilentDialogs : public app::UserDialogs {
public:
    QString openFile(QWidget*, const FileRequest&) override { return {}; }
    QString saveFile(QWidget*, const FileRequest&) override { return {}; }
    void warning(QWidget*, const QString&) override {}
    void error(QWidget*, const QString&) override {}
    void information(QWidget*, const QString&) override {}
    bool question(QWidget*, const QString&) override { return false; }
    bool gifChoice(QWidget*, GifChoice&) override { return false; }
};

class BadSettings : public BadInputTable<BadSettings> {
public:
    // The settings file: read as the program reads it at start, written back as it writes it at
    // its close (over the file it read), and read again.
    struct SettingsRun {
        app::Settings read;
        app::Settings reread;
        std::string saved;
    };
    SettingsRun settings(std::string_view bytes) {
        const QString ini = QString::fromStdString(file("zuvex.ini", bytes).string());
        SettingsRun run;
        app::IniFile loaded;
        EXPECT_TRUE(loaded.load(ini));
        run.read = app::Settings::read(loaded, app::Settings{});
        run.read.write(loaded);
        QString error;
        EXPECT_TRUE(loaded.save(ini, &error)) << error.toStdString();
        app::IniFile again;
        EXPECT_TRUE(again.load(ini));
        run.reread = app::Settings::read(again, app::Settings{});
        run.saved = again.serialize();
        return run;
    }

    // The settings file through the program itself: the window reads it when created and writes
    // it back when closed, every value having gone through its controls.
    SettingsRun programSettings(std::string_view bytes) {
        const QDir dir(folder());
        file("zuvex.ini", bytes);
        SettingsRun run;
        {
            app::IniFile before;
            before.load(dir.filePath("zuvex.ini"));
            run.read = app::Settings::read(before, app::Settings{});
            SilentDialogs dialogs;
            app::MainWindow window(app::AppPaths(dir.filePath("zuvex"), QString(), QString(), 1),
                                   dialogs);
            window.close();
        }
        app::IniFile after;
        after.load(dir.filePath("zuvex.ini"));
        run.reread = app::Settings::read(after, app::Settings{});
        run.saved = after.serialize();
        return run;
    }
};

TEST_P(BadSettings, HasItsDefinedOutcome) {
    checkRow();
}

const BadSettings::Row kRows[] = {
    {"SettingsGarbage",
     [](BadSettings& t) {
         const auto r = t.settings(randomBytes(4096, 77));
         EXPECT_EQ(r.read, app::Settings{});
         EXPECT_EQ(r.reread, r.read);
     }},
    {"SettingsHugeNumbers",
     [](BadSettings& t) {
         const auto r = t.settings("[Window]\r\nLeft=99999999999\r\nTop=-2147483649\r\n"
                                   "[System]\r\nUserCheck=4294967296\r\n"
                                   "[Control]\r\nTime=2147483647\r\n");
         EXPECT_EQ(r.read.left, app::Settings::kDesignedLeft);
         EXPECT_EQ(r.read.top, app::Settings::kDesignedTop);
         EXPECT_FALSE(r.read.userCheck);
         EXPECT_EQ(r.read.time, 3000);
         EXPECT_EQ(r.reread, r.read);
     }},
    {"SettingsUnknownKeys",
     [](BadSettings& t) {
         // Ignored when read, and still in the file after the program wrote its own keys.
         const auto r = t.settings("[Window]\r\nLeft=10\r\nWidth=800\r\n[Extra]\r\nfoo=bar\r\n");
         EXPECT_EQ(r.read.left, 10);
         EXPECT_NE(r.saved.find("Width=800\r\n"), std::string::npos);
         EXPECT_NE(r.saved.find("[Extra]\r\nfoo=bar\r\n"), std::string::npos);
         EXPECT_EQ(r.reread, r.read);
     }},
    {"SettingsInvalidCp932",
     [](BadSettings& t) {
         // Bytes that are no CP932 text stay byte for byte.
         const auto r = t.settings("[System]\r\nUser=ab\x81\r\nLoad=\xFF\xFE\x80\\\r\n");
         EXPECT_EQ(r.read.user, "ab\x81");
         EXPECT_EQ(r.read.load, "\xFF\xFE\x80\\");
         EXPECT_EQ(r.reread, r.read);
     }},
    {"SettingsInvalidCp932ThroughTheProgram",
     [](BadSettings& t) {
         // The window keeps the texts of the file in its controls; closing it must write back
         // what it read, also where the bytes are no CP932 text.
         const auto r =
             t.programSettings("[System]\r\nUser=ab\x81\r\nLoad=/data/\x82\r\n[Options]\r\n"
                               "\x83\x8D\x83\x93=/s/\xFF.wav\r\n"); // ロン
         EXPECT_EQ(r.read.user, "ab\x81");
         EXPECT_EQ(r.reread.user, r.read.user);
         EXPECT_EQ(r.reread.load, r.read.load);
         EXPECT_EQ(r.reread.waves, r.read.waves);
     }},
    {"SettingsWithoutLineEnds",
     [](BadSettings& t) {
         const auto r = t.settings("[Control]\r\nTime=250");
         EXPECT_EQ(r.read.time, 250);
         const auto one = t.settings("Time=250");
         EXPECT_EQ(one.read, app::Settings{}); // a key before any section is nobody's
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, BadSettings, ::testing::ValuesIn(kRows), BadSettings::rowName);

} // namespace
} // namespace zuvex::test
