// The settings file as the window reads it at start-up and writes it at close, and the options
// dialog's snapshot, OK, Cancel, close box and 640 x 480 switch.
#include "WindowFixture.h"

#include "app/Settings.h"
#include "codec/SjisCodec.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

namespace zuvex::app::test {
namespace {

// Starts a MainWindow on a prepared folder, looks at what it took from the settings file, then
// closes it and reads the file again. The order matters: files are put in place before open(), and
// saved settings are looked at after the window has closed, since closing writes them. The options
// dialog tests use the same window to check which edits act at once and which are undone. The
// AppPaths tests need no window and check only where files are looked for. This helper gives the
// CP932 bytes the settings file holds.
std::string sjis(const char* utf8) {
    return codec::toSjis(QString::fromUtf8(utf8));
}

using WindowSettings = WindowFixture;

TEST_F(WindowSettings, FirstRunUsesDefaultsCentresAndCreatesTheFileWithAllKeys) {
    MainWindow& w = open();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // With no settings file the window is centred by its outer size, frame included. A file that
    // merely lacks the position gives the designed place instead, as the stored time test shows.
    EXPECT_EQ(w.pos().x(), (screen.width() - w.frameGeometry().width()) / 2);
    EXPECT_EQ(w.pos().y(), (screen.height() - w.frameGeometry().height()) / 2);
    EXPECT_EQ(w.playbackBar()->interval->text(), "1000ms");
    EXPECT_EQ(w.playbackBar()->speed->value(), 1000);
    EXPECT_EQ(w.tableView()->smallBar()->speed->value(), 1000);
    const OptionValues v = w.options().values();
    EXPECT_TRUE(v.tsumoKiri);
    EXPECT_FALSE(v.uraDora || v.kanDora || v.sound || v.mode640);
    for (const auto& wave : v.waves)
        EXPECT_TRUE(wave.isEmpty());
    EXPECT_EQ(w.tileBitmapName(), dir.filePath("zuvex.bmp"));
    EXPECT_EQ(v.bitmap, dir.filePath("zuvex.bmp"));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    EXPECT_FALSE(w.compact());
    EXPECT_EQ(w.outerHeight(), 635);
    EXPECT_EQ(w.windowTitle(), "[東風荘] 牌譜トレースプログラム"); // the system adds the name
    EXPECT_FALSE(w.playbackBar()->isEnabled());

    // The file is written by the close, so it can only be read after this.
    closeWindow();
    const IniFile ini = readIni();
    // No [Recent] section: nothing has been opened in this run.
    EXPECT_EQ(ini.sections(),
              (std::vector<std::string>{"Window", "System", "Control", "Options", "View"}));
    std::size_t keys = 0;
    for (const auto& s : ini.sections())
        keys += ini.keys(s).size();
    // By section: 2 + 4 + 1 + 13 + 4 = 24, where the 13 options are the bitmap, five switches, six
    // sounds and the analysis switch.
    EXPECT_EQ(keys, 24u); // the nineteen of the original layout, the analysis switch, the view
    EXPECT_EQ(ini.readString("View", "Maximized", ""), "0");
    EXPECT_EQ(ini.readString("View", "Zoom", ""), "0") << "the table fits its area at first";
    EXPECT_EQ(ini.readString("Options", sjis("つも切り"), ""), "1");
    EXPECT_EQ(ini.readString("Control", "Time", ""), "1000");
}

// One stored text with the position both track bars should take and the text of the interval box.
struct StoredTime {
    const char* text;
    int position;
    const char* box;
};

// Takes the parameters through WithParamInterface because WindowFixture already derives from Test;
// TestWithParam would add a second Test base.
class WindowTime : public WindowFixture, public ::testing::WithParamInterface<StoredTime> {};

TEST_P(WindowTime, TrackBarsAndIntervalBoxFollowTheClampedValue) {
    writeIni(std::string("[Control]\r\nTime=") + GetParam().text + "\r\n");
    MainWindow& w = open();
    EXPECT_EQ(w.playbackBar()->speed->value(), GetParam().position);
    EXPECT_EQ(w.tableView()->smallBar()->speed->value(), GetParam().position);
    EXPECT_EQ(w.playbackBar()->interval->text(), GetParam().box);
    // The timer stays at 1000 even where the file gives 3000 or 0; only the controls show the
    // stored value.
    EXPECT_EQ(w.playback().timer().interval(), 1000) << "start-up does not touch the timer";
    EXPECT_EQ(w.pos(), QPoint(255, 106)) << "an existing file without a position: designed place";
    EXPECT_EQ(w.width(), MainWindow::kClientWidth) << "a file without a size: designed size";
    EXPECT_TRUE(w.tableView()->tableImage()->zoom().fitted());
}

// Above the range, below it, and no number at all, which gives the default and not a limit.
INSTANTIATE_TEST_SUITE_P(Values, WindowTime,
                         ::testing::Values(StoredTime{"5000", 3000, "3000ms"},
                                           StoredTime{"-20", 0, "0ms"},
                                           StoredTime{"abc", 1000, "1000ms"}));

TEST_F(WindowSettings, EveryKeyRoundTripsThroughCloseAndStartUp) {
    // Red, to tell this sheet from the grey one SetUp writes under the default name.
    writeBitmap(dir.filePath("other.bmp"), Qt::red);
    // Lists all 24 keys in the order they are written. A key left out would be added at the close
    // and break the exact comparison at the end.
    const std::string file =
        "[Window]\r\nLeft=-4000\r\nTop=9000\r\n"
        "[System]\r\nLoad=" +
        sjis("/score/牌譜/") + "\r\nSave=/cut/\r\nUser=" + sjis("あなた") +
        "\r\nUserCheck=7\r\n"
        "[Control]\r\nTime=250\r\n"
        "[Options]\r\n" +
        sjis("牌画像") + "=" + dir.filePath("other.bmp").toStdString() + "\r\n" + sjis("つも切り") +
        "=0\r\n" + sjis("裏ドラ") + "=1\r\n" + sjis("カンドラ") + "=1\r\n" + sjis("音の有無") +
        "=1\r\n640x480=0\r\n" + sjis("ロン") + "=/w/a.wav\r\n" + sjis("ツモ") + "=/w/b.wav\r\n" +
        sjis("リーチ") + "=/w/c.wav\r\n" + sjis("ポン") + "=/w/d.wav\r\n" + sjis("チー") +
        "=/w/e.wav\r\n" + sjis("カン") + "=/w/f.wav\r\n" + sjis("手牌分析") + "=1\r\n" +
        "[View]\r\nWidth=900\r\nHeight=700\r\nMaximized=0\r\nZoom=2\r\n";
    writeIni(file);
    MainWindow& w = open();
    // Far off any usual screen on purpose: the position is not pulled back into view.
    EXPECT_EQ(w.pos(), QPoint(-4000, 9000)) << "a stored position is used unchanged";
    EXPECT_EQ(w.lists().frontNameEdit()->text(), "あなた");
    EXPECT_TRUE(w.lists().frontByNameBox()->isChecked());
    EXPECT_EQ(w.commands().scoreDir, "/score/牌譜/");
    EXPECT_EQ(w.playbackBar()->interval->text(), "250ms");
    // A pixel of the loaded sheet shows that the stored path was really read, not just kept as
    // text.
    EXPECT_EQ(w.tableSettings().sheet.image().pixelColor(5, 5), QColor(Qt::red));
    EXPECT_TRUE(w.options().handAnalysis());
    EXPECT_EQ(w.size(), QSize(900, 700));
    EXPECT_EQ(w.tableView()->tableImage()->zoom(), TableZoom::whole(2));
    closeWindow();

    // Written back exactly, except that the boolean 7 is written as 1.
    std::string expected = file;
    // 11 is the length of "UserCheck=7"; nothing else in the text changes.
    expected.replace(expected.find("UserCheck=7"), 11, "UserCheck=1");
    const IniFile ini = readIni();
    EXPECT_EQ(ini.serialize(), expected);
}

// Bytes that are no CP932 text cannot be shown as they are; a text nobody edited still goes back
// to the file byte for byte, and an edited one as the edit's CP932 text.
TEST_F(WindowSettings, TextsNobodyEditedKeepTheirBytesEditedOnesAreConverted) {
    // 82 and 81 are CP932 lead bytes, here at the end of a value with no trail byte, and 80, FE
    // and FF are no CP932 characters of their own. A trip through Unicode text and back could not
    // be relied on to restore them.
    const std::string file = "[System]\r\nLoad=/a/\x82\r\nSave=/b/\xFF\r\nUser=ab\x81\r\n"
                             "[Options]\r\n" +
                             sjis("ロン") + "=/w/\xFE.wav\r\n" + sjis("ツモ") + "=/w/\x80.wav\r\n";
    writeIni(file);
    MainWindow& w = open();
    // Two of the five damaged texts are edited. For these the old bytes must go and the new text
    // be stored as CP932; the other three must not be touched by the close.
    w.lists().frontNameEdit()->setText(QStringLiteral("あなた"));
    w.options().waveEdits()[1]->setText(QStringLiteral("/w/ツモ.wav"));
    closeWindow();
    const Settings after = Settings::read(readIni(), Settings{});
    EXPECT_EQ(after.load, "/a/\x82");
    EXPECT_EQ(after.save, "/b/\xFF");
    EXPECT_EQ(after.user, sjis("あなた"));
    EXPECT_EQ(after.waves[0], "/w/\xFE.wav");
    EXPECT_EQ(after.waves[1], sjis("/w/ツモ.wav"));
}

TEST_F(WindowSettings, StoredCompactModeStartsInIt) {
    writeIni("[Options]\r\n640x480=1\r\n");
    MainWindow& w = open();
    EXPECT_TRUE(w.compact());
    // 479 outside and 433 inside leave 46 for the frame parts, the same as 635 and 589 in the full
    // layout.
    EXPECT_EQ(w.outerHeight(), 479);
    EXPECT_EQ(w.centralWidget()->height(), 433);
    EXPECT_TRUE(w.menu().traceAction()->isVisible());
    // isHidden tells whether the widget itself was hidden, whatever the state of the window, so it
    // works without the window being on screen. The small bar on the table takes over from the
    // playback bar.
    EXPECT_FALSE(w.tableView()->smallBar()->isHidden());
    EXPECT_TRUE(w.playbackBar()->isHidden());
    EXPECT_TRUE(w.statusLine()->isHidden());
    EXPECT_TRUE(w.resultLine()->isHidden());
}

TEST_F(WindowSettings, MissingBitmapIsReportedAndTheProgramStartsAnyway) {
    // Removed before open(), because the window loads its tiles while it is being built.
    QFile::remove(dir.filePath("zuvex.bmp"));
    MainWindow& w = open();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(w.playbackBar()->interval->text(), "1000ms");
    EXPECT_TRUE(w.tableSettings().sheet.isNull());
}

TEST_F(WindowSettings, FailedWriteAtCloseNamesTheFileAndTheWindowStillCloses) {
    MainWindow& w = open();
    // A folder where the file should be: it can be neither read nor replaced.
    ASSERT_TRUE(QDir(dir.path()).mkdir("zuvex.ini"));
    // True means the close was accepted: a failed write is reported but does not keep the window
    // open.
    EXPECT_TRUE(w.close());
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(iniPath())) << dialogs.errors[0].toStdString();
    // Dropped here so that TearDown finds no window to close a second time.
    window.reset();
}

TEST_F(WindowSettings, PasteFileIsDeletedAtCloseOnlyByItsOwnProgram) {
    MainWindow& w = open();
    // Same program folder but the next process id, as a second running copy would have; the
    // temporary file's name depends on the id.
    const AppPaths other(exePath(), QString(), QString(), QCoreApplication::applicationPid() + 1);
    EXPECT_NE(other.tempFile(), paths().tempFile());
    // Both files are created, so that one going and the other staying can be told apart.
    for (const QString& p : {paths().tempFile(), other.tempFile()}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    w.close();
    EXPECT_FALSE(QFile::exists(paths().tempFile()));
    EXPECT_TRUE(QFile::exists(other.tempFile()));
}

TEST(AppPathsTest, UnwritableProgramFolderUsesTheConfigurationFolder) {
    QTemporaryDir config;
    // No file can be created in /proc, not even by root, so the folder counts as unwritable
    // whoever runs the tests. The ini and temporary files then both go to the configuration
    // folder, the second with the process id 42 in its name.
    const AppPaths installed("/proc/zuvex", config.filePath("zuvex"), QString(), 42);
    EXPECT_TRUE(installed.usesConfigDir());
    EXPECT_EQ(installed.iniFile(), config.filePath("zuvex/zuvex.ini"));
    EXPECT_EQ(installed.tempFile(), config.filePath("zuvex/zuvex.42.tmp"));

    QTemporaryDir portable;
    const AppPaths beside(portable.filePath("zuvex"), config.filePath("zuvex"), QString(), 42);
    EXPECT_FALSE(beside.usesConfigDir());
    EXPECT_EQ(beside.iniFile(), portable.filePath("zuvex.ini"));
    EXPECT_EQ(beside.defaultBitmap(), portable.filePath("zuvex.bmp"));
}

TEST(AppPathsTest, InstalledTileSetIsTheDefaultWhenNoneLiesBesideTheProgram) {
    QTemporaryDir data;
    QFile f(data.filePath("zuvex.bmp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // An empty file will do: the choice rests on the file being there, not on its content.
    f.close();
    QTemporaryDir bin;
    EXPECT_EQ(AppPaths(bin.filePath("zuvex"), QString(), data.path(), 1).defaultBitmap(),
              data.filePath("zuvex.bmp"));
}

// Our own cues: beside the program first, then installed; a cue found in neither has no file.
TEST(AppPathsTest, OwnSoundCuesBesideTheProgramOrInstalled) {
    QTemporaryDir data;
    QTemporaryDir bin;
    auto touch = [](const QString& path) {
        // The sounds folder does not exist yet, and opening a file for writing does not create it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // A failed assertion returns from this lambda only, not from the test; it may stand here
        // because the lambda returns void.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch(bin.filePath("sounds/ron.wav"));
    touch(data.filePath("sounds/ron.wav"));
    touch(data.filePath("sounds/kan.wav"));
    const AppPaths paths(bin.filePath("zuvex"), QString(), data.path(), 1);
    // ron.wav lies in both places and the one beside the program wins. kan.wav is only in the
    // installed data, and pon.wav in neither, which gives an empty path.
    EXPECT_EQ(paths.defaultCue(Cue::Ron), bin.filePath("sounds/ron.wav"));
    EXPECT_EQ(paths.defaultCue(Cue::Kan), data.filePath("sounds/kan.wav"));
    EXPECT_EQ(paths.defaultCue(Cue::Pon), QString());
}

// The options dialog.

using OptionsDialogTest = WindowFixture;

// An empty wave edit plays our own cue and shows its path greyed; the settings keep it empty.
TEST_F(OptionsDialogTest, EmptyWavePathsPlayOurOwnCues) {
    // Put in place before the window opens, so that the cue can be found from the start.
    QDir(dir.path()).mkpath("sounds");
    QFile f(dir.filePath("sounds/pon.wav"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    MainWindow& w = open();
    OptionsDialog& o = w.options();
    EXPECT_EQ(o.wavePath(Cue::Pon), dir.filePath("sounds/pon.wav"));
    EXPECT_EQ(o.waveEdits()[static_cast<int>(Cue::Pon)]->placeholderText(),
              dir.filePath("sounds/pon.wav"));
    EXPECT_EQ(o.wavePath(Cue::Chi), QString());
    EXPECT_FALSE(o.soundOn()) << "sound stays off until the user turns it on";
    o.waveEdits()[static_cast<int>(Cue::Pon)]->setText("/w/mine.wav");
    EXPECT_EQ(o.wavePath(Cue::Pon), "/w/mine.wav");
    // Back to empty, so that the close stores no path of our own cue.
    o.waveEdits()[static_cast<int>(Cue::Pon)]->clear();
    closeWindow();
    // The default "?" would show a missing key, so "" proves that the key is there and empty.
    EXPECT_EQ(readIni().readString("Options", sjis("ポン"), "?"), "");
}

// Values that differ from those of a first run, switches and sound paths alike, so that a field
// Cancel failed to restore would show up.
OptionValues edited(const QString& bitmap) {
    OptionValues v;
    v.bitmap = bitmap;
    v.tsumoKiri = false;
    v.uraDora = true;
    v.kanDora = true;
    v.sound = true;
    v.mode640 = true;
    v.handAnalysis = true;
    v.waves = {"/a.wav", "/b.wav", "/c.wav", "/d.wav", "/e.wav", "/f.wav"};
    return v;
}

TEST_F(OptionsDialogTest, CancelRestoresEveryValueAndTheLayout) {
    MainWindow& w = open();
    OptionsDialog& o = w.options();
    // Showing the dialog takes the snapshot that Cancel goes back to.
    o.show();
    const OptionValues before = o.values();
    o.setValues(edited("/x.bmp"));
    // The layout follows the switch at once, without OK, so Cancel has the window to put back as
    // well as the values.
    EXPECT_TRUE(w.compact());
    EXPECT_EQ(w.outerHeight(), 479);
    o.cancelButton()->click();
    EXPECT_FALSE(o.isVisible());
    EXPECT_EQ(o.values(), before);
    EXPECT_FALSE(w.compact());
    EXPECT_EQ(w.outerHeight(), 635);
    EXPECT_EQ(w.centralWidget()->height(), 589);
    EXPECT_FALSE(w.playbackBar()->isHidden());
}

TEST_F(OptionsDialogTest, OkLoadsTheBitmapAndKeepsTheModeForTheNextClose) {
    writeBitmap(dir.filePath("blue.bmp"), Qt::blue);
    MainWindow& w = open();
    OptionsDialog& o = w.options();
    o.show();
    o.bitmapEdit()->setText(dir.filePath("blue.bmp"));
    o.compactModeBox()->setChecked(true);
    // OK loads the bitmap before the dialog closes; the settings file is written only with the
    // window.
    o.okButton()->click();
    EXPECT_FALSE(o.isVisible());
    EXPECT_EQ(w.tableSettings().sheet.image().pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_TRUE(w.compact());
    closeWindow();
    EXPECT_EQ(readIni().readString("Options", "640x480", ""), "1");
    EXPECT_EQ(readIni().readString("Options", sjis("牌画像"), ""),
              dir.filePath("blue.bmp").toStdString());
}

TEST_F(OptionsDialogTest, BadBitmapKeepsTheDialogOpenAndTheOldTiles) {
    MainWindow& w = open();
    OptionsDialog& o = w.options();
    QFile junk(dir.filePath("junk.bmp"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a bitmap");
    junk.close();
    // Two ways to fail: a file that is there but holds no image, and a file that is not there.
    for (const QString& bad : {dir.filePath("junk.bmp"), dir.filePath("missing.bmp")}) {
        dialogs.errors.clear();
        o.show();
        o.bitmapEdit()->setText(bad);
        o.okButton()->click();
        EXPECT_TRUE(o.isVisible()) << bad.toStdString();
        EXPECT_EQ(dialogs.errors.size(), 1);
        EXPECT_EQ(o.bitmapEdit()->text(), bad);
        // Still the grey of SetUp: a failed load must not replace the tiles in use.
        EXPECT_EQ(w.tableSettings().sheet.image().pixelColor(1, 1), QColor(200, 200, 200));
        // Cancel brings back the valid path, so the second round starts like the first.
        o.cancelButton()->click();
    }
}

TEST_F(OptionsDialogTest, CloseBoxKeepsTheEditedValues) {
    MainWindow& w = open();
    OptionsDialog& o = w.options();
    o.show();
    o.waveEdits()[3]->setText("/new/pon.wav");
    o.close();
    EXPECT_FALSE(o.isVisible());
    EXPECT_EQ(o.wavePath(Cue::Pon), "/new/pon.wav");
    // Showing it again takes a new snapshot, which already holds the path kept by the close box.
    // Cancel therefore goes back to that path and not to the empty one from start-up.
    o.show();
    o.waveEdits()[3]->setText("/other.wav");
    o.cancelButton()->click();
    EXPECT_EQ(o.wavePath(Cue::Pon), "/new/pon.wav") << "Cancel goes back to the last showing";
}

TEST_F(OptionsDialogTest, BrowseButtonsFillTheirOwnEditAndRememberTheFolder) {
    MainWindow& w = open();
    OptionsDialog& o = w.options();
    o.show();
    // One answer for each request, in order; the empty one stands for a cancelled file dialog.
    dialogs.openAnswers = {"/waves/one/ron.wav", "", "/tiles/t.bmp"};
    // Button 0 belongs to the bitmap, so the sound buttons are one ahead of waveEdits: button 1
    // fills edit 0.
    o.browseButtons()[1]->click(); // ロン
    EXPECT_EQ(o.wavePath(Cue::Ron), "/waves/one/ron.wav");
    EXPECT_EQ(dialogs.openRequests[0].folder, dir.path()) << "first: the tile bitmap's folder";
    EXPECT_EQ(dialogs.openRequests[0].filter, "ｵｰﾃﾞｨｵ(*.wav)");
    o.browseButtons()[6]->click(); // カン, cancelled
    EXPECT_EQ(o.wavePath(Cue::Kan), "");
    // The folder is shared by all the buttons. It moves with a chosen file and stays after a
    // cancelled request, so the third request starts in /waves/one too.
    EXPECT_EQ(dialogs.openRequests[1].folder, "/waves/one");
    o.browseButtons()[0]->click(); // 牌画像
    EXPECT_EQ(o.bitmapEdit()->text(), "/tiles/t.bmp");
    EXPECT_EQ(dialogs.openRequests[2].filter, "ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)");
    EXPECT_EQ(dialogs.openRequests[2].folder, "/waves/one");
    o.cancelButton()->click();
}

TEST_F(OptionsDialogTest, SoundOffSilencesTheCuesAtOnce) {
    QFile wav(dir.filePath("pon.wav"));
    ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    wav.close();
    MainWindow& w = open();
    // The file exists and its path is set, so the switch is the only thing left to keep the cue
    // silent. Edit 3 is Pon, which code 'N' plays.
    w.options().waveEdits()[3]->setText(dir.filePath("pon.wav"));
    w.options().soundBox()->setChecked(false);
    w.sound().playCue('N');
    EXPECT_EQ(w.sound().state(), 0);
}

} // namespace
} // namespace zuvex::app::test
