#include "app/TableKeys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace zuvex::app {

namespace {

using Action = TableKeys::Action;

// Every key with its action, in the order of the README's table.
const std::vector<std::pair<QKeySequence, Action>>& keys() {
    static const std::vector<std::pair<QKeySequence, Action>> table = {
        {QKeySequence(Qt::Key_Right), Action::StepForward},
        {QKeySequence(Qt::Key_Left), Action::StepBack},
        {QKeySequence(Qt::Key_Space), Action::PlayOrPause},
        {QKeySequence(Qt::Key_Home), Action::ToFirstMove},
        {QKeySequence(Qt::Key_End), Action::ToEnd},
        {QKeySequence(Qt::Key_PageUp), Action::PreviousHand},
        {QKeySequence(Qt::Key_PageDown), Action::NextHand},
        {QKeySequence(Qt::Key_Escape), Action::BackToLists},
    };
    return table;
}

} // namespace

TableKeys::TableKeys(QWidget& window, std::function<void(Action)> run) : QObject(&window) {
    for (const auto& [sequence, action] : keys()) {
        auto* shortcut = new QShortcut(sequence, &window);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setEnabled(false);
        connect(shortcut, &QShortcut::activated, this, [run, action = action] { run(action); });
        shortcuts_.push_back(shortcut);
    }
}

void TableKeys::setActive(bool active) {
    for (QShortcut* s : shortcuts_)
        s->setEnabled(active);
}

} // namespace zuvex::app
