/*
 * Moves score text between files, the clipboard and the current session. openFile and
 * pasteScoreText build a ScoreIndex and hand it to showIndex, which gives it to the session and
 * the lists; the save and copy commands cut the chosen hand or game out of that session index.
 * Pasted text goes through a temporary file, so both sources are read by ScoreIndex::open.
 * textReplaced goes out before the session changes and textShown after it. Text is Shift-JIS on
 * the score side and is converted here on its way to and from Qt.
 */
#include "app/ScoreCommands.h"

#include "app/ChosenRows.h"

#include "codec/SjisCodec.h"
#include "score/CutOut.h"
#include "score/PasteText.h"
#include "score/ScoreError.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace zuvex::app {

namespace {

// The suffix passed in askCutOutFile has to stay in step with this pattern.
const QString kCutOutFilter = QStringLiteral("スコア切り出しファイル (*.mjs)");

} // namespace

ScoreCommands::ScoreCommands(UserDialogs& dialogs, ScoreSession& session, ScoreLists& lists,
                             const QString& tempFile, QWidget* dialogParent)
    : QObject(dialogParent), dialogs_(dialogs), session_(session), lists_(lists),
      tempFile_(tempFile), parent_(dialogParent) {}

QString ScoreCommands::pathOf(const std::filesystem::path& path) {
    // Works on the raw bytes of the name and relies on native() being a std::string, as it is on
    // Linux.
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

std::filesystem::path ScoreCommands::pathOf(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

void ScoreCommands::askAndOpenFile() {
    UserDialogs::FileRequest request;
    request.folder = scoreDir;
    request.fileName = lastOpenName_;
    request.filter = QStringLiteral("東風荘スコアファイル (*.txt *.mjs)");
    request.defaultSuffix = QStringLiteral("txt");
    const QString chosen = dialogs_.openFile(parent_, request);
    if (chosen.isEmpty())
        return;
    // Remembered before the file is opened, so the next dialog proposes this name even if openFile
    // turns the file down.
    lastOpenName_ = QFileInfo(chosen).fileName();
    openFile(chosen);
}

void ScoreCommands::openFile(const QString& path) {
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    if (!info.isFile()) {
        dialogs_.warning(parent_, QStringLiteral("指定のファイルがありません！\n%1").arg(shown));
        return;
    }
    // Override cursors stack, so both ways out below restore it once, and before a message box
    // appears, which would otherwise show the wait cursor.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    score::ScoreIndex index = score::ScoreIndex::open(pathOf(info.absoluteFilePath()));
    // A file read whole without a game or a hand is no score file: what is shown stays.
    if (index.ok() && index.gameCount() == 0) {
        QGuiApplication::restoreOverrideCursor();
        dialogs_.warning(parent_,
                         QStringLiteral("%1\nこのファイルには牌譜データがありません").arg(shown));
        return;
    }
    scoreDir = info.absolutePath();
    // absolutePath gives "/home/a" without a slash at the end, but "/" for the root; the test
    // keeps the root from becoming "//".
    if (!scoreDir.endsWith(QLatin1Char('/')))
        scoreDir += QLatin1Char('/');
    emit textReplaced();
    // Copied out before the index is moved away. An index with an error is still shown, and the
    // message follows once the lists are filled.
    const std::string error = index.error();
    showIndex(std::move(index), info.fileName());
    rememberRecent(info.absoluteFilePath());
    QGuiApplication::restoreOverrideCursor();
    if (!error.empty()) {
        dialogs_.error(parent_, shown + QStringLiteral(": ") + codec::fromSjis(error));
        // After an error the first game is not selected automatically.
        return;
    }
    lists_.selectGame(0);
}

void ScoreCommands::rememberRecent(const QString& path) {
    // Removing the path first moves a known file to the front instead of listing it twice: A, B, C
    // becomes C, A, B when C is opened. A ninth file pushes out the oldest.
    recentFiles.removeAll(path);
    recentFiles.prepend(path);
    while (recentFiles.size() > kRecentCount)
        recentFiles.removeLast();
    emit recentFilesChanged();
}

void ScoreCommands::showIndex(score::ScoreIndex index, const QString& name) {
    // The session takes the new index before the lists are refreshed and before textShown goes
    // out, so both find the new text in place.
    session_.replaceText(std::move(index));
    lists_.showNewText();
    emit textShown(name);
}

void ScoreCommands::pasteScoreText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const std::string text = codec::toSjis(clipboard != nullptr ? clipboard->text() : QString());
    // Unsuitable text is turned down before the user is asked, and nothing is written until the
    // question is answered with Yes.
    if (!score::PasteText::looksLikeScore(text)) {
        dialogs_.warning(parent_, QStringLiteral("クリップボードの内容が牌譜データではありません"));
        return;
    }
    if (!dialogs_.question(parent_, QStringLiteral("クリップボードから牌譜データを取り込みます")))
        return;
    try {
        score::PasteText::writeTempFile(pathOf(tempFile_), text);
    } catch (const score::ScoreError& e) {
        // The temporary file is written whole or not at all: the current text stays.
        dialogs_.error(parent_, tempFile_ + QStringLiteral(": ") + codec::fromSjis(e.what()));
        return;
    }
    // Sent only once the file is written, so a refused or failed paste leaves playback
    // undisturbed. scoreDir and recentFiles are not touched, which keeps the temporary file out of
    // the recent list.
    emit textReplaced();
    score::ScoreIndex index = score::ScoreIndex::open(pathOf(tempFile_));
    const std::string error = index.error();
    showIndex(std::move(index), QStringLiteral("張り付け"));
    if (!error.empty()) {
        dialogs_.error(parent_, codec::fromSjis(error));
        return;
    }
    lists_.selectGame(0);
}

bool ScoreCommands::checkHand() {
    return handChosen(dialogs_, parent_, lists_, session_);
}

bool ScoreCommands::checkGame() {
    return gameChosen(dialogs_, parent_, lists_, session_);
}

QString ScoreCommands::askCutOutFile(const QString& title, const QString& name) {
    return askSaveFile(dialogs_, parent_, saveDir, title, kCutOutFilter, QStringLiteral("mjs"),
                       name);
}

void ScoreCommands::saveHand() {
    // Comes first because the proposed file name and the cut-out are both taken from the session's
    // current hand.
    if (!checkHand())
        return;
    const QString target = askCutOutFile(QStringLiteral("局データ保存"),
                                         suggestedHandName(session_, QStringLiteral("mjs")));
    if (target.isEmpty())
        return;
    // ScoreError is caught here because an exception must not pass through Qt's event delivery;
    // the user gets the target's name with the reason.
    try {
        score::CutOut::writeHand(session_.index(), session_.gameRow(), session_.hand(),
                                 pathOf(target));
    } catch (const score::ScoreError& e) {
        dialogs_.error(parent_, target + QStringLiteral(": ") + codec::fromSjis(e.what()));
    }
}

void ScoreCommands::saveGame() {
    // A whole game needs only its row, so this checks for a chosen game and not for a hand.
    if (!checkGame())
        return;
    const QString target = askCutOutFile(QStringLiteral("試合データ保存"),
                                         suggestedGameName(session_, QStringLiteral("mjs")));
    if (target.isEmpty())
        return;
    try {
        score::CutOut::writeGame(session_.index(), session_.gameRow(), pathOf(target));
    } catch (const score::ScoreError& e) {
        dialogs_.error(parent_, target + QStringLiteral(": ") + codec::fromSjis(e.what()));
    }
}

void ScoreCommands::copyHand() {
    if (!checkHand())
        return;
    try {
        // The lines are complete before the clipboard is touched, so a ScoreError while they are
        // gathered leaves its old content.
        const auto lines =
            score::CutOut::handLines(session_.index(), session_.gameRow(), session_.hand());
        QGuiApplication::clipboard()->setText(codec::fromSjis(score::CutOut::toText(lines)));
    } catch (const score::ScoreError& e) {
        dialogs_.error(parent_, codec::fromSjis(e.what()));
    }
}

void ScoreCommands::copyGame() {
    if (!checkGame())
        return;
    try {
        // Same path as copyHand, but over the lines of the whole game. With no target file, the
        // error message is shown without a name.
        const auto lines = score::CutOut::gameLines(session_.index(), session_.gameRow());
        QGuiApplication::clipboard()->setText(codec::fromSjis(score::CutOut::toText(lines)));
    } catch (const score::ScoreError& e) {
        dialogs_.error(parent_, codec::fromSjis(e.what()));
    }
}

} // namespace zuvex::app
