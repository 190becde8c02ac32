#pragma once
// The score-text commands of the menus: open a file, paste score text from the clipboard, and
// cut the chosen hand or game out into a ".mjs" file or onto the clipboard. They keep the folders
// the open and save dialogs start in.
#include "app/ScoreLists.h"
#include "app/ScoreSession.h"
#include "app/UserDialogs.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace zuvex::app {

class ScoreCommands : public QObject {
    Q_OBJECT
public:
    // tempFile: where pasted text is kept while it is the current score text.
    ScoreCommands(UserDialogs& dialogs, ScoreSession& session, ScoreLists& lists,
                  const QString& tempFile, QWidget* dialogParent);

    // "開く(&O)": asks for a file and opens it.
    void askAndOpenFile();
    // Opens path as the current score text (also for a file named at start-up, dropped or
    // chosen from the recent files) and chooses its first game and hand; warns, naming the file,
    // and changes nothing when it does not exist or holds no game and no hand.
    void openFile(const QString& path);
    // "張り付け(&P)".
    void pasteScoreText();
    // "現在の局を保存する(&S)" / "現在の試合を保存する(&A)".
    void saveHand();
    void saveGame();
    // "局ｺﾋﾟｰ(&C)" / "試合ｺﾋﾟｰ(&B)".
    void copyHand();
    void copyGame();

    // The files opened last, newest first (kept in the settings file).
    static constexpr int kRecentCount = 8;
    QStringList recentFiles;

    // ScoreDir: folder of the last opened file, with a trailing "/"; SaveDir: folder of the last
    // written cut-out.
    QString scoreDir;
    QString saveDir;

    static QString pathOf(const std::filesystem::path& path);
    static std::filesystem::path pathOf(const QString& path);

signals:
    // A new score text replaced the old one: the playback controls go off.
    void textReplaced();
    // The new text is shown; name is its file's name, or a word for pasted text.
    void textShown(const QString& name);
    // recentFiles changed.
    void recentFilesChanged();

private:
    // Asks for the file a cut-out goes to, proposing name; empty on cancel.
    QString askCutOutFile(const QString& title, const QString& name);
    void rememberRecent(const QString& path);
    bool checkHand();
    bool checkGame();
    void showIndex(score::ScoreIndex index, const QString& name);

    UserDialogs& dialogs_;
    ScoreSession& session_;
    ScoreLists& lists_;
    QString tempFile_;
    QWidget* parent_;
    QString lastOpenName_ = QStringLiteral("mjscore.txt");
};

} // namespace zuvex::app
