/*
 * Maps cue codes to wave files and drives a CuePlayer through opening, playing and closing.
 * playCue starts the opening, and the player's notices, routed to cueFinished and playerFailed,
 * move cueState_ on from there.
 */
#include "app/SoundCues.h"

#include <QFileInfo>

namespace zuvex::app {

SoundCues::SoundCues(CuePlayer& player, Options options)
    : player_(player), options_(std::move(options)) {
    player_.onNotify = [this] { cueFinished(); };
    player_.onFailure = [this](const QString& path, const QString& message) {
        playerFailed(path, message);
    };
}

// The callbacks hold this, and the player outlives it, so they have to be taken off.
SoundCues::~SoundCues() {
    player_.onNotify = nullptr;
    player_.onFailure = nullptr;
}

// For an unknown code *cue is left as it was.
bool SoundCues::cueFor(char code, Cue* cue) {
    switch (code) {
    case 'a':
        *cue = Cue::Ron;
        return true;
    case 'A':
        *cue = Cue::Tsumo;
        return true;
    case 'R':
        *cue = Cue::Riichi;
        return true;
    case 'N':
        *cue = Cue::Pon;
        return true;
    case 'C':
        *cue = Cue::Chi;
        return true;
    case 'K':
        *cue = Cue::Kan;
        return true;
    default:
        return false;
    }
}

void SoundCues::playCue(char code) {
    if (!options_.soundOn || !options_.soundOn())
        return;
    Cue cue{};
    if (!cueFor(code, &cue) || !options_.wavePath)
        return;
    const QString path = options_.wavePath(cue);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    if (cueState_ == 1)
        return; // still opening the previous cue: this one is lost
    if (cueState_ == 2) {
        player_.stop();
        player_.close();
    }
    // Set before open(), so a notice raised during that call already finds the opening state.
    cueState_ = 1;
    player_.open(path);
}

// The same notice means two things: in state 1 the file is open and can play, in state 2 the sound
// is over. In state 0 it is ignored.
void SoundCues::cueFinished() {
    if (cueState_ == 1) {
        cueState_ = 2;
        player_.play();
    } else if (cueState_ == 2) {
        player_.close();
        cueState_ = 0;
    }
}

void SoundCues::stopAtClose() {
    if (cueState_ != 0) {
        player_.stop();
        player_.close();
        cueState_ = 0;
    }
}

void SoundCues::playerFailed(const QString& path, const QString& message) {
    // The device is released and the state is idle again: the next cue opens afresh.
    player_.close();
    cueState_ = 0;
    // Each path is reported once in this object's lifetime.
    if (reported_.contains(path))
        return;
    reported_.insert(path);
    if (onReport)
        onReport(QStringLiteral("音声ファイル %1 を再生できません: %2").arg(path, message));
}

} // namespace zuvex::app
