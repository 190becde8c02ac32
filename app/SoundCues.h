#pragma once
// The sound cues of a trace: one cue code from the forward step selects one of the six wave files
// of the options, played one at a time without holding up the trace. cueState_ runs idle (0) →
// opening (1) → playing (2) → idle: a cue while a sound plays cuts it, a cue while a file is being
// opened is dropped. A file that exists but cannot be played is reported once (no modal box) and
// the state goes back to idle, so later cues still play.
#include "app/CuePlayer.h"
#include "app/Settings.h"

#include <QSet>
#include <QString>

#include <functional>

namespace zuvex::app {

class SoundCues {
public:
    // Where the cues read their options, at the moment a cue comes.
    struct Options {
        std::function<bool()> soundOn;
        std::function<QString(Cue)> wavePath;
    };

    // player must outlive this object; its notices are routed here.
    SoundCues(CuePlayer& player, Options options);
    ~SoundCues();
    SoundCues(const SoundCues&) = delete;
    SoundCues& operator=(const SoundCues&) = delete;

    // The cue for a code: 'a' ron, 'A' tsumo, 'R' riichi, 'N' pon, 'C' chi, 'K' kan. Skipped
    // silently when sound is off, the code is unknown, or its path is empty or names no file.
    void playCue(char code);
    // The player's completion notice.
    void cueFinished();
    // A fresh trace start: back to idle without touching the player (the next open closes
    // whatever is still open).
    void resetForTrace() { cueState_ = 0; }
    // Program end: stops and closes the player when a sound is being opened or played.
    void stopAtClose();

    int state() const { return cueState_; }

    // Receives the one-line report of a wave file that could not be played.
    std::function<void(const QString& message)> onReport;

    // The wave file a code selects, or nothing for an unknown code.
    static bool cueFor(char code, Cue* cue);

private:
    void playerFailed(const QString& path, const QString& message);

    CuePlayer& player_;
    Options options_;
    int cueState_ = 0;
    QSet<QString> reported_; // files already reported, so a bad file is reported once
};

} // namespace zuvex::app
