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

// Asks for a file to write, starting in folder and proposing name; the chosen file's folder (with a
// closing "/") becomes folder. Empty on cancel.
QString askSaveFile(UserDialogs& dialogs, QWidget* parent, QString& folder, const QString& title,
                    const QString& filter, const QString& suffix, const QString& name = {});

// File names to propose for the chosen game and hand: the game's date from its title
// ("2015-12-31"), or the title where it has none, then for a hand its name from the header
// ("2015-12-31 東2局 1本場.mjs"); characters no file system takes become "-". Empty when nothing
// is chosen.
QString suggestedGameName(const ScoreSession& session, const QString& suffix);
QString suggestedHandName(const ScoreSession& session, const QString& suffix);

} // namespace zuvex::app
