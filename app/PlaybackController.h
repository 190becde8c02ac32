#pragma once
// Playback control of a trace: the timer steps the trace driver, one move per tick, forward or
// (while a rewind button is held) backward; the playback buttons and their twins on the small bar,
// the menu command トレース開始 / トレース終了, the speed track bars. timeSave_ keeps the interval
// while rewind or fast-forward is held. It also receives what the replay steps report: sound cues
// and the end of a hand.
#include "app/PlaybackView.h"
#include "replay/TraceDriver.h"
#include "replay/TraceSeek.h"

#include <QObject>
#include <QTimer>

namespace zuvex::app {

class SoundCues;

class PlaybackController : public QObject, public replay::TraceEvents {
    Q_OBJECT
public:
    static constexpr const char* kMenuStart = "トレース開始";
    static constexpr const char* kMenuEnd = "トレース終了";

    // driver, view and sound (may be null) must outlive the controller.
    PlaybackController(replay::TraceDriver& driver, PlaybackView& view, SoundCues* sound,
                       QObject* parent = nullptr);

    // Start or resume (">" and its twin): a fresh trace of the chosen hand when none runs.
    void startOrResume();
    // The trace command on the menu bar: トレース開始 starts or resumes, トレース終了 goes back to
    // the lists.
    void toggleTraceFromMenu();
    // Back to the list ("戻る").
    void backToLists();
    // Pause ("||").
    void pause();
    // To the start ("|<<"): a fresh start of the same hand, in the table view only.
    void restartHand();
    // Rewind while held ("<<"): in the table view only.
    void startRewind();
    void stopRewind();
    // Fast-forward while held (">>").
    void startFastForward();
    void stopFastForward();
    // Next / previous hand ("次の局" / "前の局").
    void nextHand();
    void previousHand();
    // Space: pause while playing, else start or resume.
    void playOrPause();
    // One move forward / back (→ / ← and the two step buttons): pauses first; in the table
    // view only. Forward at the end and back at the start do nothing.
    void stepForward();
    void stepBack();
    // Home: the table before the first move, paused (as "|<<" without playing).
    void toFirstMove();
    // End: the table at the end of the hand, paused.
    void toEnd();
    // The seek bar: the table after `moves` moves (kept inside 0..moveCount()); playback goes
    // on if it was running and the hand has not ended.
    void seekTo(int moves);
    // The seek bar at fraction 0..1 of its width: the nearest move.
    void seekToFraction(double fraction);
    // Moves played and moves of the hand being traced (the "n / N" label).
    int movesPlayed() const { return seek_.position(); }
    int moveCount() const { return seek_.moveCount(); }

    // The table drawn again at the move shown (a hide box was turned: the hand shows or hides
    // at once). Playback goes on if it was running.
    void redrawPosition();

    // A track bar moved: the master bar's position becomes the speed.
    void applySpeed();
    // One step of the trace.
    void playOneMove();

    // The interval of timer_ for a speed: the speed in ms, 1 for 0.
    static int intervalFor(int speed) { return speed > 0 ? speed : 1; }

    const QTimer& timer() const { return timer_; }
    QTimer& timer() { return timer_; }
    int timeSave() const { return timeSave_; }
    replay::TraceDriver& driver() const { return driver_; }

    // replay::TraceEvents
    void playCue(char code) override;
    void handEnded(const std::string& headerLine) override;
    void handEndUndone() override;

signals:
    // The table image changed (after a start or a step): the window repaints it.
    void tableChanged();

private:
    // A fresh trace of the newly selected hand after next / previous.
    void restartOnNeighbour(int step);
    // The fresh start of a trace (step 3 of start or resume); false when the hand did not build.
    bool freshStart();
    // The progress bars, the move label and the table after a step or a seek.
    void showPosition();
    // Moves the trace to `moves` moves played; cues sound only for a single step.
    void moveTo(int moves);

    replay::TraceDriver& driver_;
    PlaybackView& view_;
    SoundCues* sound_;
    QTimer timer_;
    int timeSave_ = -1;
    TraceInput input_;   // the hand of the last fresh start, replayed by a seek back
    bool muted_ = false; // cues are not played while a seek runs over several moves
    replay::TraceSeek seek_;
};

} // namespace zuvex::app
