#include "app/PlaybackController.h"

#include "app/SoundCues.h"
#include "codec/SjisCodec.h"

namespace zuvex::app {

PlaybackController::PlaybackController(replay::TraceDriver& driver, PlaybackView& view,
                                       SoundCues* sound, QObject* parent)
    : QObject(parent), driver_(driver), view_(view), sound_(sound) {
    Timer1.setInterval(1000);
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, &PlaybackController::playOneMove);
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
    if (driver_.traceState() == -1) {
        if (sound_ != nullptr)
            sound_->resetForTrace();
        view_.setResultLine(QString());
        TraceInput input = view_.traceInput();
        const replay::BuildResult built = driver_.start(input.record, input.front, input.sannin);
        if (!built.ok()) {
            // The driver left TraceState at -1: the next start reads the hand again.
            view_.showError(codec::fromSjis(built.error));
            return;
        }
        view_.setProgress(0, driver_.progressMaximum());
        view_.setTraceFace(true);
        view_.setStatusLine(view_.handTitle());
        emit tableChanged();
    }
    view_.showTable(true);
    Timer1.setInterval(intervalFor(view_.speedPosition()));
    Timer1.start();
}

void PlaybackController::backToLists() {
    Timer1.stop();
    driver_.stop();
    view_.showTable(false);
    view_.setTraceFace(false);
    view_.clearFrontHide();
    view_.restoreMainCaption();
}

void PlaybackController::pause() {
    Timer1.stop();
}

void PlaybackController::restartHand() {
    if (!view_.tableShown())
        return;
    Timer1.stop();
    driver_.stop();
    startOrResume();
}

void PlaybackController::startRewind() {
    // In the list view there is no table to rewind on.
    if (!view_.tableShown())
        return;
    if (timeSave_ == -1)
        timeSave_ = Timer1.interval();
    if (driver_.rewindPressed())
        Timer1.start();
    Timer1.setInterval(1);
}

void PlaybackController::stopRewind() {
    if (timeSave_ != -1) {
        Timer1.setInterval(timeSave_);
        timeSave_ = -1;
    }
    driver_.rewindReleased();
}

void PlaybackController::startFastForward() {
    if (timeSave_ == -1)
        timeSave_ = Timer1.interval();
    Timer1.setInterval(1);
}

void PlaybackController::stopFastForward() {
    if (timeSave_ != -1) {
        Timer1.setInterval(timeSave_);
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
    if (!view_.selectNeighbourHand(step))
        return;
    if (!view_.tableShown())
        return;
    Timer1.stop();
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
    Timer1.setInterval(intervalFor(position));
}

void PlaybackController::playOneMove() {
    const replay::TickResult result = driver_.tick();
    view_.setProgress(driver_.progress(), driver_.progressMaximum());
    if (result == replay::TickResult::Stop)
        Timer1.stop();
    emit tableChanged();
}

void PlaybackController::OnseiPlay(char code) {
    if (sound_ != nullptr)
        sound_->OnseiPlay(code);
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
