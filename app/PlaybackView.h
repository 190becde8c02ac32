#pragma once
// What the playback control needs of the window around it: the table view, the status lines,
// the captions and enabling of a trace, the speed controls, and the hand to trace. The main
// window implements it; tests implement it with plain values.
#include <QString>

#include <string>
#include <vector>

namespace zuvex::app {

// The selected hand as the trace reads it.
struct TraceInput {
    std::vector<std::string> record; // the hand view's lines (CP932)
    int front = -1;                  // selected player row, -1 for none
    bool sannin = false;             // three-player game
};

class PlaybackView {
public:
    virtual ~PlaybackView() = default;

    // The table view: shown over the lists while a trace is shown.
    virtual bool tableShown() const = 0;
    virtual void showTable(bool shown) = 0;
    // The 640 x 480 mode is on (the small playback bar leads).
    virtual bool compactMode() const = 0;

    // The selected hand's line as a title (cut to 13 bytes in the hidden-hands mode).
    virtual QString handTitle() const = 0;
    // The selected hand, with the label data of the table set up from it.
    virtual TraceInput prepareTrace() = 0;
    // Whether the selected hand can be traced (its record has at least 3 lines).
    virtual bool handTraceable() const = 0;
    // Moves the hand-list selection by one row and shows that hand; false (and nothing changed)
    // when there is no such row.
    virtual bool selectNeighbourHand(int step) = 0;

    // Window caption: a text, or the main caption of the list view.
    virtual void setCaption(const QString& caption) = 0;
    virtual void restoreMainCaption() = 0;
    // Status line and result line.
    virtual void setStatusLine(const QString& text) = 0;
    virtual void setResultLine(const QString& text) = 0;
    // Entering (true) or leaving the table view: the back buttons, the trace command's caption, the
    // menus, the state panel (hidden either way).
    virtual void setTraceFace(bool inTable) = 0;
    // The front hand's hide box off (leaving the table).
    virtual void clearFrontHide() = 0;

    // Both progress bars.
    virtual void setProgress(int position, int maximum) = 0;
    // Both "n / N" labels: moves played and moves of the hand (0 / 0 empties them).
    virtual void setMoveCounter(int /*played*/, int /*total*/) {}
    // Both track bars (without running their change handler) and the interval box.
    virtual void setSpeedControls(int position) = 0;
    // The master track bar's position: the small bar's in the 640 x 480 mode, else the large bar's.
    virtual int speedPosition() const = 0;

    // An error of a handler, shown by the application's error box.
    virtual void showError(const QString& text) = 0;
};

} // namespace zuvex::app
