/*
 * Guards the commands that need a chosen game or hand, and builds the file names their save
 * dialogs propose. A name is pieced together from the Shift-JIS text of the game's row and the
 * hand's first line, converted to Unicode, and cleaned by fileNameFrom before the suffix is added.
 * Each part has a fallback, so a score without usable headers still gets a name.
 */
#include "app/ChosenRows.h"

#include "codec/SjisCodec.h"
#include "score/ScoreLayout.h"
#include "score/SjisText.h"
#include "stats/TitleDate.h"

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
                    const QString& filter, const QString& suffix, const QString& name) {
    UserDialogs::FileRequest request;
    request.fileName = name;
    request.title = title;
    request.folder = folder;
    request.filter = filter;
    request.defaultSuffix = suffix;
    const QString chosen = dialogs.saveFile(parent, request);
    // folder belongs to the caller and changes only when a file was chosen, so a cancelled dialog
    // keeps the old starting place.
    if (!chosen.isEmpty())
        folder = QFileInfo(chosen).absolutePath() + QLatin1Char('/');
    return chosen;
}

namespace {

// A file name from text: the characters no file system takes become "-", blanks at the ends go.
QString fileNameFrom(QString text) {
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        text.replace(c, QLatin1Char('-'));
    return text.trimmed();
}

// The game's date from its title, "2015-12-31"; else the title itself; else (hands without a
// header have no title) the score file's name.
QString gameNamePart(const ScoreSession& session) {
    const std::string& row = session.index().gameRows()[session.gameRow()];
    // The title is what follows the first colon of the list row; a row without a colon counts as
    // title in full.
    const std::size_t colon = row.find(':');
    const std::string title = colon == std::string::npos ? row : row.substr(colon + 1);
    // A date comes as one number, with 0 for none: 20151231 gives 20151231 / 10000 = 2015, then
    // 201512 % 100 = 12, then 31. Month and day are padded to two digits.
    if (const int date = stats::titleDate(title); date != 0)
        return QStringLiteral("%1-%2-%3")
            .arg(date / 10000, 4, 10, QLatin1Char('0'))
            .arg(date / 100 % 100, 2, 10, QLatin1Char('0'))
            .arg(date % 100, 2, 10, QLatin1Char('0'));
    const QString words = codec::fromSjis(std::string(score::trimLeadingBlanks(title))).trimmed();
    if (!words.isEmpty())
        return words;
    return QString::fromStdString(session.index().path().stem().string());
}

// The hand as its header names it, "東2局 1本場"; the hand's row number without a header.
QString handNamePart(const ScoreSession& session) {
    const auto& lines = session.hand().lines;
    const std::string_view header =
        lines.empty() ? std::string_view() : score::trimLeadingBlanks(lines.front());
    // The position counts bytes from 1, and 0 means not found. For "東2局 1本場(" with single-byte
    // digits and blank, 7 bytes precede "本場(", so honba is 8 and end is 8 - 1 + 5 - 1 = 11, just
    // before the bracket.
    const std::size_t honba = score::sjisPos(header, score::layout::kHonba);
    // handRow counts from 0, the name from 1. A hand with no lines has an empty header and is
    // meant to end up here too.
    if (honba == 0 || !score::layout::isHandHeader(header))
        return QStringLiteral("%1局目").arg(session.handRow() + 1);
    // "本場" without its "(".
    const std::size_t end = honba - 1 + score::layout::kHonba.size() - 1;
    return codec::fromSjis(std::string(header.substr(0, end)));
}

} // namespace

QString suggestedGameName(const ScoreSession& session, const QString& suffix) {
    if (!session.hasGame())
        return {};
    return fileNameFrom(gameNamePart(session)) + QLatin1Char('.') + suffix;
}

QString suggestedHandName(const ScoreSession& session, const QString& suffix) {
    if (!session.hasGame() || !session.hasHand())
        return {};
    return fileNameFrom(gameNamePart(session) + QLatin1Char(' ') + handNamePart(session)) +
           QLatin1Char('.') + suffix;
}

} // namespace zuvex::app
