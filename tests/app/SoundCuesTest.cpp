// The sound-cue state machine, driven with a player that records what it is asked to do.
#include "app/SoundCues.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace zuvex::app {
namespace {

// Drives SoundCues through a fake player that only logs its calls, so the tests decide when an
// open or a sound ends. playCue asks for an open and moves state 0 (idle) to 1 (opening); the
// first completes() starts the sound (2), the second closes it (0). fails() stands for a file that
// cannot be opened and also leads back to idle. The log is one string with a space after each
// call, so both the calls and their order are compared at once.
class FakePlayer : public CuePlayer {
public:
    void open(const QString& path) override { calls += "open(" + path.toStdString() + ") "; }
    void play() override { calls += "play "; }
    void stop() override { calls += "stop "; }
    void close() override { calls += "close "; }
    // What the media player's back end would send.
    void completes() { onNotify(); }
    void fails(const QString& path) { onFailure(path, "bad header"); }

    std::string calls;
};

class SoundCuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The files must exist, since a cue whose file is missing stays silent. Four bytes are
        // enough because the fake player never reads them.
        for (const char* name : {"ron", "tsumo", "riichi", "pon", "chi", "kan"}) {
            QFile f(dir.filePath(QString(name) + ".wav"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("RIFF");
        }
        paths = {{Cue::Ron, dir.filePath("ron.wav")},       {Cue::Tsumo, dir.filePath("tsumo.wav")},
                 {Cue::Riichi, dir.filePath("riichi.wav")}, {Cue::Pon, dir.filePath("pon.wav")},
                 {Cue::Chi, dir.filePath("chi.wav")},       {Cue::Kan, dir.filePath("kan.wav")}};
        // Both lambdas look at the fixture when they are called, so a test can change soundOn or
        // paths after SetUp.
        cues = std::make_unique<SoundCues>(
            player,
            SoundCues::Options{[this] { return soundOn; }, [this](Cue c) { return paths[c]; }});
        cues->onReport = [this](const QString& m) { reports.push_back(m); };
    }
    std::string path(Cue c) { return paths[c].toStdString(); }

    QTemporaryDir dir;
    FakePlayer player;
    bool soundOn = true;
    std::map<Cue, QString> paths;
    // Declared after the player, the switch and the paths it uses, so it is destroyed before them.
    std::unique_ptr<SoundCues> cues;
    std::vector<QString> reports;
};

TEST_F(SoundCuesTest, EachCodeOpensItsOwnFile) {
    // Case matters in the codes: 'a' is Ron and 'A' is Tsumo.
    const std::pair<char, Cue> table[] = {{'a', Cue::Ron}, {'A', Cue::Tsumo}, {'R', Cue::Riichi},
                                          {'N', Cue::Pon}, {'C', Cue::Chi},   {'K', Cue::Kan}};
    for (const auto& [code, cue] : table) {
        player.calls.clear();
        cues->playCue(code);
        EXPECT_EQ(player.calls, "open(" + path(cue) + ") ") << code;
        // Back to idle; otherwise the next code would arrive while this one is still opening and
        // be dropped.
        cues->stopAtClose();
    }
}

TEST_F(SoundCuesTest, CueRunsIdleOpeningPlayingIdle) {
    cues->playCue('N');
    EXPECT_EQ(cues->state(), 1);
    // The same notice has two meanings: in state 1 the file is open, in state 2 the sound has
    // ended.
    player.completes();
    EXPECT_EQ(cues->state(), 2);
    player.completes();
    EXPECT_EQ(cues->state(), 0);
    EXPECT_EQ(player.calls, "open(" + path(Cue::Pon) + ") play close ");
    player.completes(); // a stray notice while idle changes nothing
    EXPECT_EQ(cues->state(), 0);
    EXPECT_EQ(player.calls, "open(" + path(Cue::Pon) + ") play close ");
}

TEST_F(SoundCuesTest, CueWhilePlayingCutsTheSoundCueWhileOpeningIsDropped) {
    cues->playCue('N');
    cues->playCue('C'); // still opening: lost
    EXPECT_EQ(player.calls, "open(" + path(Cue::Pon) + ") ");
    player.completes();
    cues->playCue('K'); // playing: cut
    // The dropped 'C' never shows up here: it is not queued for later.
    EXPECT_EQ(player.calls,
              "open(" + path(Cue::Pon) + ") play stop close open(" + path(Cue::Kan) + ") ");
    EXPECT_EQ(cues->state(), 1);
}

TEST_F(SoundCuesTest, SilentWhenOffEmptyMissingOrUnknown) {
    soundOn = false;
    cues->playCue('N');
    soundOn = true;
    paths[Cue::Chi].clear();
    cues->playCue('C');
    paths[Cue::Kan] = dir.filePath("missing.wav");
    cues->playCue('K');
    // Each path or code is silent for one reason only, with the sound on again after the first.
    paths[Cue::Riichi] = dir.path(); // a folder is not a wave file
    cues->playCue('R');
    cues->playCue('x');
    cues->playCue('\0');
    EXPECT_EQ(player.calls, "");
    EXPECT_EQ(cues->state(), 0);
}

TEST_F(SoundCuesTest, CloseStopsAPlayingOrOpeningSoundOnly) {
    cues->stopAtClose();
    EXPECT_EQ(player.calls, "");
    cues->playCue('a');
    cues->stopAtClose();
    EXPECT_EQ(player.calls, "open(" + path(Cue::Ron) + ") stop close ");
    EXPECT_EQ(cues->state(), 0);
    player.calls.clear();
    cues->playCue('A');
    player.completes();
    cues->stopAtClose();
    EXPECT_EQ(player.calls, "open(" + path(Cue::Tsumo) + ") play stop close ");
}

TEST_F(SoundCuesTest, FreshTraceForgetsTheStateWithoutTouchingThePlayer) {
    cues->playCue('N');
    // Only the state changes; a stop or close call would appear in the log compared below.
    cues->resetForTrace();
    EXPECT_EQ(cues->state(), 0);
    player.completes(); // the old open's notice finds the idle state
    EXPECT_EQ(player.calls, "open(" + path(Cue::Pon) + ") ");
    cues->playCue('C');
    EXPECT_EQ(cues->state(), 1) << "the next cue opens at once";
}

TEST_F(SoundCuesTest, UnplayableFileIsReportedOnceAndLaterCuesStillPlay) {
    cues->playCue('N');
    player.fails(paths[Cue::Pon]);
    EXPECT_EQ(cues->state(), 0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].contains(paths[Cue::Pon]));
    // The failure left the state idle, so the same file is opened and fails again; only its report
    // is held back.
    cues->playCue('N');
    player.fails(paths[Cue::Pon]);
    EXPECT_EQ(reports.size(), 1u) << "the same file is not reported again";

    player.calls.clear();
    cues->playCue('C');
    player.completes();
    EXPECT_EQ(cues->state(), 2);
    EXPECT_EQ(player.calls, "open(" + path(Cue::Chi) + ") play ");
    cues->stopAtClose();
}

} // namespace
} // namespace zuvex::app
