#pragma once
// What the commands on the chosen game or hand share: the warning when none is chosen, and the
// save dialog that starts where the last file of its kind went.
#include "app/ScoreLists.h"
#include "app/ScoreSession.h"
#include "app/UserDialogs.h"

#include <QString>

class QWidget;

namespace zuvex::app {

// True when a game is chosen and read; else warns "試合が選択されてません！" and returns false.
bool gameChosen(UserDialogs& dialogs, QWidget* parent, const ScoreLists& lists,
                const ScoreSession& session);
// The same for a hand: "局が選択されてません！".
bool handChosen(UserDialogs& dialogs, QWidget* parent, const ScoreLists& lists,
                const ScoreSession& session);

// Asks for a file to write, starting in folder; the chosen file's folder (with a closing "/")
// becomes folder. Empty on cancel.
QString askSaveFile(UserDialogs& dialogs, QWidget* parent, QString& folder, const QString& title,
                    const QString& filter, const QString& suffix);

} // namespace zuvex::app
