#pragma once
// The export commands of the menus: the chosen game as tenhou.net/6 JSON into a file or onto
// the clipboard, and the chosen hand as an animated GIF drawn as the table draws it (front seat,
// display options, hidden hands and tile set of the window).
#include "app/ScoreLists.h"
#include "app/ScoreSession.h"
#include "app/TableSettings.h"
#include "app/UserDialogs.h"

#include <QObject>
#include <QString>

namespace zuvex::app {

class ExportCommands : public QObject {
    Q_OBJECT
public:
    ExportCommands(UserDialogs& dialogs, ScoreSession& session, ScoreLists& lists,
                   const TableSettings& table, QWidget* dialogParent);

    // "JSON形式で書き出す(&J)": asks for a ".json" file and writes the chosen game.
    void saveJson();
    // "JSONｺﾋﾟｰ(&J)": the chosen game as JSON text on the clipboard.
    void copyJson();
    // "GIFで書き出す(&G)": asks for the scale and delay, then a ".gif" file, and writes the chosen
    // hand's trace.
    void saveGif();

    // The folder the save dialogs start in (the last one written to).
    QString exportDir;
    // The GIF's scale and delay last chosen, proposed the next time.
    UserDialogs::GifChoice gifChoice;

private:
    bool checkGame();
    bool checkHand();
    // The chosen game's JSON (UTF-8), or empty after telling the user why not.
    std::string gameJson();
    QString askFile(const QString& title, const QString& filter, const QString& suffix,
                    const QString& name);

    UserDialogs& dialogs_;
    ScoreSession& session_;
    ScoreLists& lists_;
    const TableSettings& table_;
    QWidget* parent_;
};

} // namespace zuvex::app
