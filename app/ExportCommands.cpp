/*
 * Carries out the export commands, each in the same order: check the choice, ask the user for a
 * target, build the result, write it and report an error. A cancelled dialog ends a command
 * without a message. JSON for the file and for the clipboard comes from gameJson, while the GIF is
 * filled from the session, the lists and the table settings as they are at that moment.
 */
#include "app/ExportCommands.h"

#include "app/ChosenRows.h"
#include "app/ScoreCommands.h"
#include "export/TenhouLog.h"
#include "render/HandGif.h"
#include "score/Cp932.h"
#include "score/OutputFile.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

namespace zuvex::app {

// The dialog parent is also the QObject parent and so deletes this object. The other arguments are
// kept as references and must outlive it.
ExportCommands::ExportCommands(UserDialogs& dialogs, ScoreSession& session, ScoreLists& lists,
                               const TableSettings& table, QWidget* dialogParent)
    : QObject(dialogParent), dialogs_(dialogs), session_(session), lists_(lists), table_(table),
      parent_(dialogParent) {}

bool ExportCommands::checkGame() {
    return gameChosen(dialogs_, parent_, lists_, session_);
}

bool ExportCommands::checkHand() {
    return handChosen(dialogs_, parent_, lists_, session_);
}

// An empty result means that the user has already been told, so callers just return. A successful
// result ends with a line feed and is therefore not empty.
std::string ExportCommands::gameJson() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    exporter::TenhouBuild built;
    try {
        score::TextFile file;
        file.open(session_.index().path());
        built =
            exporter::TenhouLog::build(session_.index(), file, session_.gameRow(), std::nullopt);
    } catch (const std::exception& e) {
        // The exception is kept as text here rather than shown, so that the wait cursor is gone
        // before the error dialog opens.
        built.error = score::utf8FromCp932(e.what());
    }
    QGuiApplication::restoreOverrideCursor();
    if (!built.ok()) {
        dialogs_.error(parent_, QString::fromStdString(built.error));
        return {};
    }
    return exporter::tenhouJson(built.game) + "\n";
}

QString ExportCommands::askFile(const QString& title, const QString& filter, const QString& suffix,
                                const QString& name) {
    // exportDir goes in by reference and is updated there, so JSON and GIF exports share the last
    // folder used.
    return askSaveFile(dialogs_, parent_, exportDir, title, filter, suffix, name);
}

void ExportCommands::saveJson() {
    if (!checkGame())
        return;
    const QString target =
        askFile(QStringLiteral("JSON形式で書き出す"), QStringLiteral("tenhou.net/6 JSON (*.json)"),
                QStringLiteral("json"), suggestedGameName(session_, QStringLiteral("json")));
    if (target.isEmpty())
        return;
    // The text is built before the output file is opened, so a failed build leaves the target
    // alone.
    const std::string text = gameJson();
    if (text.empty())
        return;
    score::OutputFile file;
    std::string error;
    // Only a successful commit returns from inside; a failed open and a failed commit both fall
    // through to the one error message below.
    if (file.open(ScoreCommands::pathOf(target), error)) {
        file.write(text);
        if (file.commit(error))
            return;
    }
    dialogs_.error(parent_, target + QStringLiteral(": ") + QString::fromStdString(error));
}

void ExportCommands::copyJson() {
    if (!checkGame())
        return;
    const std::string text = gameJson();
    if (!text.empty())
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void ExportCommands::saveGif() {
    if (!checkHand())
        return;
    // Checked before the two dialogs, so the user does not fill them in for a hand that cannot be
    // drawn.
    if (!session_.hand().traceable()) {
        dialogs_.warning(parent_, QStringLiteral("この局はトレースできません"));
        return;
    }
    if (!dialogs_.gifChoice(parent_, gifChoice))
        return;
    const QString target =
        askFile(QStringLiteral("GIFで書き出す"), QStringLiteral("GIF (*.gif)"),
                QStringLiteral("gif"), suggestedHandName(session_, QStringLiteral("gif")));
    if (target.isEmpty())
        return;
    const score::GameView& game = session_.game();
    render::HandGif gif;
    gif.record = session_.hand().lines;
    // A negative front seat is replaced by seat 0.
    gif.front = std::max(lists_.frontSeat(), 0);
    gif.sannin = game.threePlayer;
    // The labels are made from record and front, so those two must be set before this line.
    gif.labels = render::LabelData::fromViews(game, gif.record, session_.handRow(), gif.front);
    gif.options = table_.options;
    gif.hideBoxes = table_.hideBoxes;
    gif.sheet = table_.sheet;
    gif.scale = gifChoice.scale;
    // A delay of 300 ms makes the last position last max(2000, 1200) = 2000 ms; 800 ms makes it
    // 3200 ms.
    gif.delayMs = gifChoice.delayMs;
    // The last position stays four times as long, at least 2 s, as zuvex-cli gif holds it.
    gif.lastDelayMs = std::max(2000, 4 * gifChoice.delayMs);
    std::string error;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = gif.write(ScoreCommands::pathOf(target), error);
    QGuiApplication::restoreOverrideCursor();
    if (!ok)
        dialogs_.error(parent_, target + QStringLiteral(": ") + QString::fromStdString(error));
}

} // namespace zuvex::app
