// The settings file: profile rules, the file's order, round trips and the atomic write.
#include "app/Settings.h"
#include "app/IniFile.h"
#include "codec/SjisCodec.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zuvex::app {
namespace {

// Checks the settings file at two levels: IniFile's parsing, lookup and serializing of profile
// text, and the Settings values read from it and written back to it. A test either parses literal
// text and reads values out, or writes a Settings into an IniFile and compares the serialized text
// or the values read again. The last step to disk, save, is checked for leaving the old file whole
// when it fails. Sources are UTF-8 while the file holds CP932 bytes, so Japanese keys and values
// pass through this helper first.
std::string sjis(const char* utf8) {
    return codec::toSjis(QString::fromUtf8(utf8));
}

struct IntegerCase {
    const char* text;
    int expected;
};

class ProfileInteger : public ::testing::TestWithParam<IntegerCase> {};

// The second argument is the fallback. -777 is the result of no valid text in the table, so a case
// expecting it proves the text was refused and not read as some number.
TEST_P(ProfileInteger, ReadsAsTheProfileFunctionsDo) {
    EXPECT_EQ(IniFile::parseInteger(GetParam().text, -777), GetParam().expected)
        << "text: '" << GetParam().text << "'";
}

// A bad tail refuses the whole text: "12abc" gives the fallback, not 12. Decimal stops at the
// signed limits, so 2147483648 is refused, while hexadecimal may fill all 32 bits and 0xFFFFFFFF
// wraps to -1; nine digits are too many. The lowest value is spelled -2147483647 - 1 because the
// literal 2147483648 does not fit an int before the minus is applied.
INSTANTIATE_TEST_SUITE_P(
    Texts, ProfileInteger,
    ::testing::Values(IntegerCase{"1000", 1000}, IntegerCase{"-20", -20}, IntegerCase{"+5", 5},
                      IntegerCase{"  42 ", 42}, IntegerCase{"0x1F", 31}, IntegerCase{"0XfF", 255},
                      IntegerCase{"0xFFFFFFFF", -1}, IntegerCase{"abc", -777},
                      IntegerCase{"", -777}, IntegerCase{"0x", -777}, IntegerCase{"12abc", -777},
                      IntegerCase{"1 2", -777}, IntegerCase{"99999999999", -777},
                      IntegerCase{"2147483647", 2147483647},
                      IntegerCase{"-2147483648", -2147483647 - 1}, IntegerCase{"2147483648", -777},
                      IntegerCase{"0x123456789", -777}));

TEST(IniFile, NamesIgnoreAsciiCaseButNotTheBytesOfJapaneseKeys) {
    // ア (83 41) and チ (83 61) differ only by a trail byte that looks like 'A' / 'a'.
    const std::string a = sjis("ア");
    const std::string chi = sjis("チ");
    const IniFile ini = IniFile::parse("[window]\r\nLEFT=12\r\n[Options]\r\n" + a + "=first\r\n" +
                                       chi + "=second\r\n");
    EXPECT_EQ(ini.readInteger("Window", "left", 0), 12);
    // Folding case byte by byte would turn 61 into 41 and make the two keys one; both lookups
    // would then give the same value.
    EXPECT_EQ(ini.readString("Options", a, "-"), "first");
    EXPECT_EQ(ini.readString("Options", chi, "-"), "second");
}

TEST(IniFile, AbsentKeyGivesDefaultEmptyValueGivesEmptyText) {
    const IniFile ini =
        IniFile::parse("junk before any section\n[System]\nLoad=\nno equals sign\n");
    // A key that is present with nothing after the equals sign counts as found, so the default is
    // not used. The junk lines around it must not end the section or hide the key.
    EXPECT_EQ(ini.readString("System", "Load", "dflt"), "");
    EXPECT_EQ(ini.readString("System", "Save", "dflt"), "dflt");
    EXPECT_EQ(ini.readString("Nowhere", "Load", "dflt"), "dflt");
    EXPECT_EQ(ini.readInteger("System", "Load", 9), 9) << "empty text is not a number";
}

TEST(IniFile, WritesReplaceInPlaceAndAppendNewKeys) {
    // Line ends go in as LF and come out as CRLF.
    IniFile ini = IniFile::parse("[A]\nx=1\ny=2\n[B]\nz=3\n");
    ini.writeInteger("a", "X", 10);
    ini.writeString("A", "w", "new");
    ini.writeBool("C", "flag", true);
    // "a" and "X" find [A] and x, whose stored spelling stays. The new key w goes to the end of
    // its own section, before [B], and the unknown section C goes to the end of the file.
    EXPECT_EQ(ini.serialize(), "[A]\r\nx=10\r\ny=2\r\nw=new\r\n[B]\r\nz=3\r\n[C]\r\nflag=1\r\n");
}

Settings defaultsFor(const std::string& bmp) {
    Settings d;
    d.haiBmp = bmp;
    return d;
}

TEST(Settings, FreshFileHasTheNineteenKeysInTheTablesOrderThenTheAnalysisKeyAndTheView) {
    IniFile ini;
    // The IniFile starts empty and new keys are appended, so the order compared here is the order
    // in which write stores them. With no recent files there is no [Recent] section either.
    defaultsFor("/opt/zuvex/zuvex.bmp").write(ini);
    const std::string expected =
        "[Window]\r\nLeft=255\r\nTop=106\r\n"
        "[System]\r\nLoad=\r\nSave=\r\nUser=\r\nUserCheck=0\r\n"
        "[Control]\r\nTime=1000\r\n"
        "[Options]\r\n" +
        sjis("牌画像") + "=/opt/zuvex/zuvex.bmp\r\n" + sjis("つも切り") + "=1\r\n" +
        sjis("裏ドラ") + "=0\r\n" + sjis("カンドラ") + "=0\r\n" + sjis("音の有無") +
        "=0\r\n640x480=0\r\n" + sjis("ロン") + "=\r\n" + sjis("ツモ") + "=\r\n" + sjis("リーチ") +
        "=\r\n" + sjis("ポン") + "=\r\n" + sjis("チー") + "=\r\n" + sjis("カン") + "=\r\n" +
        sjis("手牌分析") + "=0\r\n" + "[View]\r\nWidth=0\r\nHeight=0\r\nMaximized=0\r\nZoom=0\r\n";
    EXPECT_EQ(ini.serialize(), expected);
}

TEST(Settings, EmptyFileReadsAsTheDefaults) {
    const Settings d = defaultsFor("x.bmp");
    EXPECT_EQ(Settings::read(IniFile{}, d), d);
    EXPECT_TRUE(d.tsumoKiri);
    EXPECT_EQ(d.time, 1000);
}

struct TimeCase {
    const char* stored;
    int expected;
};

class SettingsTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(SettingsTime, IsClampedToTheTrackBarsRange) {
    // 5000 is cut to 3000 and -20 is raised to 0, but "abc" is no number and gives the default of
    // 1000, not an end of the range.
    const IniFile ini = IniFile::parse(std::string("[Control]\nTime=") + GetParam().stored + "\n");
    EXPECT_EQ(Settings::read(ini, Settings{}).time, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, SettingsTime,
                         ::testing::Values(TimeCase{"5000", 3000}, TimeCase{"-20", 0},
                                           TimeCase{"abc", 1000}, TimeCase{"0x64", 100},
                                           TimeCase{"0", 0}, TimeCase{"3000", 3000}));

TEST(Settings, BooleanIsAnyNonZeroIntegerAndIsWrittenAsOne) {
    const IniFile in = IniFile::parse("[System]\nUserCheck=7\n[Options]\n" + sjis("つも切り") +
                                      "=0\n" + sjis("裏ドラ") + "=yes\n640x480=-1\n");
    const Settings s = Settings::read(in, Settings{});
    EXPECT_TRUE(s.userCheck);
    EXPECT_FALSE(s.tsumoKiri);
    EXPECT_FALSE(s.uraDora) << "text that is not a number reads as the default";
    EXPECT_TRUE(s.mode640);
    IniFile out;
    s.write(out);
    // The stored 7 is not kept: only true survives in Settings, and true is written as 1.
    EXPECT_EQ(out.readString("System", "UserCheck", ""), "1");
    EXPECT_EQ(out.readString("Options", "640x480", ""), "1");
}

TEST(Settings, EveryKeyRoundTripsThroughTheFile) {
    Settings s;
    s.left = -300;
    s.top = 4000; // off the screen: kept as it is
    s.load = sjis("C:/牌譜/読み込み/");
    s.save = "/tmp/out dir/";
    s.user = sjis("あなた");
    s.userCheck = true;
    s.time = 0;
    s.haiBmp = sjis("/home/u/牌.bmp");
    s.tsumoKiri = false;
    s.uraDora = true;
    s.kanDora = true;
    s.sound = true;
    s.mode640 = true;
    s.waves = {"/w/ron.wav", "/w/tsumo.wav", sjis("/w/リーチ.wav"),
               "/w/pon.wav", "/w/chi.wav",   "/w/kan.wav"};
    IniFile out;
    s.write(out);
    // The defaults carry another bitmap name, so a bitmap key lost on the way would come back as
    // "other" and fail the comparison.
    const Settings back = Settings::read(IniFile::parse(out.serialize()), defaultsFor("other"));
    EXPECT_EQ(back, s);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // The marker tells a file that cannot be opened from one that is empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(Settings, FailedWriteLeavesTheOldFileWholeAndNamesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("zuvex.ini");
    IniFile first;
    Settings{}.write(first);
    ASSERT_TRUE(first.save(path, nullptr));
    const QByteArray before = readAll(path);

    IniFile bigger = first;
    // This value alone is four times the limit of 1024 bytes set below, so the save has to fail
    // part way.
    bigger.writeString("System", "Load", std::string(4096, 'x'));
    QString error;
    {
        // The named object lives through the save and ends with the block, before the file is read
        // again.
        const test::FileSizeLimit limit(1024);
        EXPECT_FALSE(bigger.save(path, &error));
    }
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_EQ(readAll(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"zuvex.ini"})
        << "no temporary file is left behind";

    EXPECT_FALSE(bigger.save(dir.filePath("no/such/folder/zuvex.ini"), &error));
    // The message left from the first failure does not contain this folder, so the check needs a
    // new one.
    EXPECT_TRUE(error.contains("no/such/folder/zuvex.ini"));
}

// The recent files: written only when there are any, read back in order skipping empty keys, and
// a shorter list written over a longer one leaves no file of the old list behind.
TEST(Settings, RecentFilesRoundTripAndAShorterListReplacesALongerOne) {
    Settings s;
    IniFile fresh;
    s.write(fresh);
    EXPECT_FALSE(fresh.hasKey("Recent", "File1"));

    IniFile ini = IniFile::parse("[Recent]\r\nFile1=\r\nFile2=a.txt\r\nFile3=b.txt\r\nFile9=c\r\n");
    Settings read = Settings::read(ini, Settings{});
    EXPECT_EQ(read.recent, (std::vector<std::string>{"a.txt", "b.txt"}));
    read.recent = {"new.txt"};
    // One entry goes over keys File1 to File3. If File2 and File3 kept their text, the next read
    // would return a.txt and b.txt after the new name.
    read.write(ini);
    EXPECT_EQ(Settings::read(ini, Settings{}).recent, std::vector<std::string>{"new.txt"});
    EXPECT_EQ(ini.readString("Recent", "File9", ""), "c") << "not ours: kept";
}

} // namespace
} // namespace zuvex::app
