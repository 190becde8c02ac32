#include "app/ChosenRows.h"

#include <QFileInfo>

namespace zuvex::app {

bool gameChosen(UserDialogs& dialogs, QWidget* parent, const ScoreLists& lists,
                const ScoreSession& session) {
    if (lists.selectedGame() >= 0 && session.hasGame())
        return true;
    dialogs.warning(parent, QStringLiteral("試合が選択されてません！"));
    return false;
}

bool handChosen(UserDialogs& dialogs, QWidget* parent, const ScoreLists& lists,
                const ScoreSession& session) {
    if (lists.selectedHand() >= 0 && session.hasHand())
        return true;
    dialogs.warning(parent, QStringLiteral("局が選択されてません！"));
    return false;
}

QString askSaveFile(UserDialogs& dialogs, QWidget* parent, QString& folder, const QString& title,
                    const QString& filter, const QString& suffix) {
    UserDialogs::FileRequest request;
    request.title = title;
    request.folder = folder;
    request.filter = filter;
    request.defaultSuffix = suffix;
    const QString chosen = dialogs.saveFile(parent, request);
    if (!chosen.isEmpty())
        folder = QFileInfo(chosen).absolutePath() + QLatin1Char('/');
    return chosen;
}

} // namespace zuvex::app
