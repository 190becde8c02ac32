/*
 * Plays a traced hand on the table by stepping a replay::TraceDriver, and passes the resulting
 * position to the PlaybackView. Two paths move the hand: timer_ ticks run playOneMove, while the
 * step, end and seek-bar requests run moveTo, which goes through seek_. Both finish by updating
 * the progress, the move counter and tableChanged. A driver trace state of -1 means that nothing
 * can be resumed, so startOrResume then reads the hand again through freshStart. The timer's
 * activity is the only mark of playing or paused.
 */
#include "app/PlaybackController.h"

#include "app/SoundCues.h"
#include "codec/SjisCodec.h"

#include <algorithm>

namespace zuvex::app {

// The callback handed to seek_ reads input_ when it is called, not now, so a seek that restarts
// the hand uses the record of the latest freshStart.
PlaybackController::PlaybackController(replay::TraceDriver& driver, PlaybackView& view,
                                       SoundCues* sound, QObject* parent)
    : QObject(parent), driver_(driver), view_(view), sound_(sound),
      seek_(driver, [this] { return driver_.start(input_.record, input_.sannin).ok(); }) {
    timer_.setInterval(1000);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PlaybackController::playOneMove);
}

void PlaybackController::toggleTraceFromMenu() {
    if (view_.tableShown())
        backToLists();
    else
        startOrResume();
}

void PlaybackController::startOrResume() {
    if (view_.compactMode())
        view_.setCaption(view_.handTitle());
    // A paused trace has another state than -1 and goes on where it stood. If the fresh start
    // fails, the return comes before the table is shown and the timer started.
    if (driver_.traceState() == -1 && !freshStart())
        return;
    view_.showTable(true);
    timer_.setInterval(intervalFor(view_.speedPosition()));
    timer_.start();
}

// Neither shows the table nor starts the timer, which lets toFirstMove use it to stand paused
// before the first move.
bool PlaybackController::freshStart() {
    if (sound_ != nullptr)
        sound_->resetForTrace();
    view_.setResultLine(QString());
    // Must be stored before any seek: the callback of seek_ starts the driver from this same
    // record and player count.
    input_ = view_.prepareTrace();
    const replay::BuildResult built = driver_.start(input_.record, input_.sannin);
    if (!built.ok()) {
        // The driver left TraceState at -1: the next start reads the hand again.
        view_.showError(codec::fromSjis(built.error));
        return false;
    }
    view_.setProgress(0, driver_.progressMaximum());
    view_.setMoveCounter(0, moveCount());
    view_.setTraceFace(true);
    view_.setStatusLine(view_.handTitle());
    emit tableChanged();
    return true;
}

void PlaybackController::playOrPause() {
    if (timer_.isActive())
        pause();
    else
        startOrResume();
}

void PlaybackController::stepForward() {
    if (!view_.tableShown())
        return;
    timer_.stop();
    // At the last move, say 12 of 12, this asks for 13; moveTo clamps it to 12 and returns without
    // a change.
    moveTo(movesPlayed() + 1);
}

void PlaybackController::stepBack() {
    if (!view_.tableShown())
        return;
    timer_.stop();
    moveTo(movesPlayed() - 1);
}

void PlaybackController::toFirstMove() {
    if (!view_.tableShown())
        return;
    timer_.stop();
    driver_.stop();
    freshStart(); // shows the position before the first move
}

void PlaybackController::toEnd() {
    if (!view_.tableShown())
        return;
    timer_.stop();
    moveTo(moveCount());
}

void PlaybackController::seekTo(int moves) {
    if (!view_.tableShown())
        return;
    moveTo(moves);
}

// Adding 0.5 before the cast rounds to the nearest move: with 70 moves, 0.25 gives 17.5 + 0.5 =
// 18. A result slightly outside the hand is clamped in moveTo.
void PlaybackController::seekToFraction(double fraction) {
    seekTo(static_cast<int>(fraction * moveCount() + 0.5));
}

void PlaybackController::moveTo(int moves) {
    moves = std::clamp(moves, 0, moveCount());
    const int from = movesPlayed();
    // An unchanged position needs no work, except 0 with no hand loaded: that case still goes on
    // to seek_.
    if (moves == from && (moves != 0 || driver_.loaded()))
        return;
    // Going from 5 to 6 gives 1 and keeps the cue; 6 to 5 gives -1 and 5 to 9 gives 4, so both are
    // silent. playCue reads the flag during the seek, so it is set before the call and cleared
    // right after, also when the seek fails.
    muted_ = moves - from != 1;
    const bool ok = seek_.seek(moves);
    muted_ = false;
    if (!ok) {
        timer_.stop();
        return;
    }
    if (!driver_.loaded())
        timer_.stop(); // the hand has ended
    showPosition();
}

void PlaybackController::redrawPosition() {
    if (!view_.tableShown() || (driver_.traceState() == -1 && movesPlayed() == 0))
        return;
    // The picture is painted from the position: no replay of the hand is needed.
    showPosition();
}

void PlaybackController::showPosition() {
    view_.setProgress(driver_.progress(), driver_.progressMaximum());
    view_.setMoveCounter(movesPlayed(), moveCount());
    emit tableChanged();
}

void PlaybackController::backToLists() {
    timer_.stop();
    driver_.stop();
    view_.showTable(false);
    view_.setTraceFace(false);
    view_.setProgress(0, driver_.progressMaximum());
    view_.setMoveCounter(0, 0);
    view_.clearFrontHide();
    view_.restoreMainCaption();
}

void PlaybackController::pause() {
    timer_.stop();
}

void PlaybackController::restartHand() {
    if (!view_.tableShown())
        return;
    timer_.stop();
    // startOrResume builds the hand anew only at trace state -1, so the driver is stopped first; a
    // trace that was merely paused would continue instead.
    driver_.stop();
    startOrResume();
}

void PlaybackController::startRewind() {
    // In the list view there is no table to rewind on.
    if (!view_.tableShown())
        return;
    // Only the first press saves the interval. At 500 ms it stores 500 and sets 1; a repeated
    // press would otherwise store that 1, and the release could not bring 500 back.
    if (timeSave_ == -1)
        timeSave_ = timer_.interval();
    if (driver_.rewindPressed())
        timer_.start();
    // QTimer applies a new interval to a running timer too, so the fast pace begins at once.
    timer_.setInterval(1);
}

void PlaybackController::stopRewind() {
    // A release without an accepted press finds -1 and leaves the interval alone; the driver is
    // told of the release in both cases.
    if (timeSave_ != -1) {
        timer_.setInterval(timeSave_);
        timeSave_ = -1;
    }
    driver_.rewindReleased();
}

void PlaybackController::startFastForward() {
    if (timeSave_ == -1)
        timeSave_ = timer_.interval();
    // Only the interval changes, so a paused trace is not set going by holding the button.
    timer_.setInterval(1);
}

void PlaybackController::stopFastForward() {
    if (timeSave_ != -1) {
        timer_.setInterval(timeSave_);
        timeSave_ = -1;
    }
}

void PlaybackController::nextHand() {
    restartOnNeighbour(+1);
}

void PlaybackController::previousHand() {
    restartOnNeighbour(-1);
}

void PlaybackController::restartOnNeighbour(int step) {
    // Without a neighbouring row nothing has changed, so a running trace plays on. In the list
    // view the selection alone moves.
    if (!view_.selectNeighbourHand(step))
        return;
    if (!view_.tableShown())
        return;
    timer_.stop();
    driver_.stop();
    if (!view_.handTraceable()) {
        // Nothing to draw for this hand: its record is shown in the list view instead.
        backToLists();
        return;
    }
    if (view_.compactMode())
        view_.setCaption(view_.handTitle());
    startOrResume();
}

void PlaybackController::applySpeed() {
    const int position = view_.speedPosition();
    view_.setSpeedControls(position);
    timer_.setInterval(intervalFor(position));
}

void PlaybackController::playOneMove() {
    // The view is updated before the result is acted on, so the tick that returns Stop still shows
    // its position.
    const replay::TickResult result = driver_.tick();
    view_.setProgress(driver_.progress(), driver_.progressMaximum());
    view_.setMoveCounter(movesPlayed(), moveCount());
    if (result == replay::TickResult::Stop)
        timer_.stop();
    emit tableChanged();
}

void PlaybackController::playCue(char code) {
    if (sound_ != nullptr && !muted_)
        sound_->playCue(code);
}

void PlaybackController::handEnded(const std::string& headerLine) {
    const QString header = codec::fromSjis(headerLine);
    view_.setResultLine(header);
    if (view_.compactMode())
        view_.setCaption(header);
}

void PlaybackController::handEndUndone() {
    view_.setResultLine(QString());
}

} // namespace zuvex::app
