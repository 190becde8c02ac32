// Bad wave files for the sound cues: missing, empty, not audio.
#include "BadInputTable.h"

#include "app/QtCuePlayer.h"
#include "app/SoundCues.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace zuvex::test {
namespace {

class BadWaveFile : public BadInputTable<BadWaveFile> {
public:
    // A sound cue for a wave file, through the program's player: the reports it gave and the
    // state it went back to once the player was done (or gave up).
    struct CueRun {
        std::vector<QString> reports;
        int state = -1;
        int statesSeen = 0; // distinct states passed through
    };
    CueRun cue(const QString& wave, int cues) {
        CueRun run;
        app::QtCuePlayer player;
        app::SoundCues sound(player, {[] { return true; }, [&](app::Cue) { return wave; }});
        sound.onReport = [&](const QString& m) { run.reports.push_back(m); };
        for (int i = 0; i < cues; ++i) {
            sound.playCue('a');
            if (sound.state() != 0)
                ++run.statesSeen;
            // Not a timing goal: a guard so a player that never answers fails the row instead
            // of hanging the suite.
            QDeadlineTimer deadline(30000);
            while (sound.state() != 0 && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        run.state = sound.state();
        return run;
    }
};

TEST_P(BadWaveFile, HasItsDefinedOutcome) {
    checkRow();
}

const BadWaveFile::Row kRows[] = {
    {"WaveMissing",
     [](BadWaveFile& t) {
         const auto r = t.cue(QString::fromStdString(t.missing("none.wav").string()), 2);
         EXPECT_TRUE(r.reports.empty());
         EXPECT_EQ(r.statesSeen, 0); // skipped: the player is not even asked
         EXPECT_EQ(r.state, 0);
     }},
    {"WaveEmpty",
     [](BadWaveFile& t) {
         // Reported once, and the cues go back to idle so the next cue is not lost.
         const auto r = t.cue(QString::fromStdString(t.file("empty.wav", "").string()), 2);
         EXPECT_EQ(r.reports.size(), 1u);
         EXPECT_EQ(r.statesSeen, 2);
         EXPECT_EQ(r.state, 0);
     }},
    {"WaveNotAudio",
     [](BadWaveFile& t) {
         const auto r =
             t.cue(QString::fromStdString(t.file("text.wav", randomBytes(20000, 5)).string()), 2);
         EXPECT_EQ(r.reports.size(), 1u);
         EXPECT_EQ(r.statesSeen, 2);
         EXPECT_EQ(r.state, 0);
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, BadWaveFile, ::testing::ValuesIn(kRows), BadWaveFile::rowName);

} // namespace
} // namespace zuvex::test
