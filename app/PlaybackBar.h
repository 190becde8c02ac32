#pragma once
// A bar of playback controls: the large bar under the lists, or its small twin on
// the table in the 640 x 480 mode. Both hold the same buttons (a button and its twin share one
// handler), a speed track bar and a progress bar; the large one also shows the interval box.
#include "app/HoldButton.h"
#include "app/SeekBar.h"

#include <QFrame>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace zuvex::app {

class PlaybackBar : public QFrame {
    Q_OBJECT
public:
    enum class Kind { Large, Small };

    PlaybackBar(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }

    // "戻る", hidden until a trace is shown.
    QPushButton* back = nullptr;
    // "||".
    QPushButton* pause = nullptr;
    // "|<<" (small: "|<").
    QPushButton* toStart = nullptr;
    // "<<" (held).
    HoldButton* rewind = nullptr;
    // ">".
    QPushButton* start = nullptr;
    // One move back / forward ("◀" / "▶", keys ← / →), beside "<<" and ">>".
    QPushButton* stepBack = nullptr;
    QPushButton* stepForward = nullptr;
    // ">>" (held).
    HoldButton* fastForward = nullptr;
    // "前の局" (small: "前").
    QPushButton* previous = nullptr;
    // "次の局" (small: "次").
    QPushButton* next = nullptr;
    // The speed: 0..3000 ms.
    QSlider* speed = nullptr;
    // Progress, also a seek bar.
    SeekBar* progress = nullptr;
    // "n / N": moves played and moves of the hand.
    QLabel* moves = nullptr;
    // The interval box "1000ms": only on the large bar.
    QLineEdit* interval = nullptr;

    // The buttons in the order Tab reaches them.
    std::vector<QPushButton*> buttonsInTabOrder() const;
    // The "n / N" label; empty when total is 0 (no trace).
    void setMoveCounter(int played, int total);

    // The seven buttons a hand view enables when its hand can be traced.
    void setTraceButtonsEnabled(bool enabled);
    // The track bar's position, set without running its change handler.
    void setSpeedQuietly(int position);
    // Progress position, kept inside 0..maximum.
    void setProgress(int position, int maximum);

signals:
    // The user moved the track bar.
    void speedMoved();

private:
    Kind kind_;
};

} // namespace zuvex::app
