#pragma once
// The keys of the table view: → / ← one move, Space play or pause, Home before the first move,
// End the end of the hand, Page Up / Page Down the previous / next hand, Escape back to the
// lists. They act only while the table is shown (setActive), and held keys repeat.
#include <QObject>

#include <functional>
#include <vector>

class QShortcut;
class QWidget;

namespace zuvex::app {

class TableKeys : public QObject {
    Q_OBJECT
public:
    enum class Action {
        StepForward,
        StepBack,
        PlayOrPause,
        ToFirstMove,
        ToEnd,
        PreviousHand,
        NextHand,
        BackToLists,
    };

    // The keys work anywhere in window; run is called with the key's action.
    TableKeys(QWidget& window, std::function<void(Action)> run);

    // On while the table is shown, off while the lists are.
    void setActive(bool active);

private:
    std::vector<QShortcut*> shortcuts_;
};

} // namespace zuvex::app
