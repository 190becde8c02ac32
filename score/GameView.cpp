#include "score/GameView.h"

#include "score/GameFacts.h"
#include "score/LineBlock.h"
#include "score/ReusedLines.h"
#include "score/RowFormat.h"
#include "score/ScoreError.h"
#include "score/ScoreLayout.h"
#include "score/SeatNames.h"
#include "score/SjisText.h"

#include <algorithm>

namespace zuvex::score {

namespace {

// Reads the game's lines through the index (from block where it holds them, without a copy); a
// line past the end of the index reads as the end of the game.
class GameReader {
public:
    GameReader(const ScoreIndex& index, TextFile& file, const LineBlock* block,
               std::int64_t firstLine)
        : index_(index), file_(file), block_(block), first_(firstLine), marks_(keptMarks()) {
        marks_.clear();
    }

    // The line's text, valid until the next read.
    bool read(std::int64_t line, std::string_view& out) {
        return blockOrFileLine(index_, file_, block_, line, read_, out);
    }
    bool read(std::int64_t line, std::string& out) {
        return blockOrFileText(index_, file_, block_, line, out);
    }

    // layout::kRecordEnds.heldIn(text) of line `line` (text: its text): the search for the result
    // line and the hand scan ask it of most lines, and each line's bytes are passed over once.
    bool recordEndBytes(std::int64_t line, std::string_view text) {
        if (line < first_)
            return layout::kRecordEnds.heldIn(text);
        const auto at = static_cast<std::size_t>(line - first_);
        if (at >= marks_.size())
            marks_.resize(at + 1, kUnknown);
        if (marks_[at] == kUnknown)
            marks_[at] = layout::kRecordEnds.heldIn(text) ? kHeld : kNone;
        return marks_[at] == kHeld;
    }

private:
    static constexpr std::uint8_t kUnknown = 0, kNone = 1, kHeld = 2;

    const ScoreIndex& index_;
    TextFile& file_;
    const LineBlock* block_;
    std::string read_; // a line read from the file
    // The marks of the game a thread reads, in one list kept from game to game (a thread reads
    // one game at a time).
    static std::vector<std::uint8_t>& keptMarks() {
        thread_local std::vector<std::uint8_t> marks;
        return marks;
    }

    std::int64_t first_;
    std::vector<std::uint8_t>& marks_; // recordEndBytes of line first_ + i
};

// Finds the result line: from H+2 on, up to the end of the index or the next game header.
std::int64_t findResultLine(GameReader& reader, std::int64_t header, std::int64_t lineCount) {
    std::string_view line;
    for (std::int64_t i = header + 2; i <= lineCount; ++i) {
        if (!reader.read(i, line))
            return 0;
        // The result line holds 試合結果 and a header "=": most lines hold neither, nor any
        // other marker of kRecordEnds, anywhere.
        if (!reader.recordEndBytes(i, line))
            continue;
        if (sjisContains(line, layout::kResultLine))
            return i;
        if (layout::isGameHeader(line))
            return 0;
    }
    return 0;
}

// Step of the hand scan for one hand: its score changes and, withRows, its row. Returns false,
// with view.error set, on a conversion error. handLine is the header's line number, or minus the
// outcome line's number for a hand whose header is missing (record[0] is then empty).
bool addHand(GameView& view, std::int64_t handLine, const std::vector<std::string>& record,
             bool namesFromHeaders, bool withRows) {
    if (namesFromHeaders)
        nameSeatsFromHeader(view.playerName, record, view.playerCount);
    const std::string_view trimmed = trimLeadingBlanks(record[0]);
    const std::string_view outcome = trimLeadingBlanks(record[1]);
    auto score = HandScore::read(record, view.playerName, view.playerCount, view.error);
    if (!score)
        return false;

    // score->drawn: the outcome line holds 流局 (the record always has its outcome line here).
    if (handLine < 0) {
        // Without its header only the outcome is known.
        if (withRows)
            view.handRows.push_back(rows::drawnHandRow(std::string(11, ' '), outcome));
    } else if (score->drawn) {
        if (withRows)
            view.handRows.push_back(
                rows::drawnHandRow(copyBytes(trimmed, 1, 11), copyBytes(outcome, 1, 100)));
    } else {
        // The headline's points must be an integer whether or not the row is made: a hand whose
        // points are not ends the view either way.
        const auto words = layout::headlineWords(layout::headlineWindow(trimmed));
        std::int64_t points = 0;
        if (!words[1].empty()) {
            const auto value = layout::toInteger(words[1]);
            if (!value) {
                view.error = layout::notIntegerMessage(words[1]);
                return false;
            }
            points = *value;
        }
        if (withRows) {
            // The row names the player who gained most (the first of equals): writers that list
            // the players in seat order do not put the winner first.
            std::string_view word = words[0];
            const auto pairs = layout::headerPairs(trimmed);
            for (std::size_t k = 0; k < pairs.size(); ++k)
                if (k == 0 || pairs[k].change > points) {
                    word = pairs[k].name;
                    points = pairs[k].change;
                }
            view.handRows.push_back(
                rows::handRow(copyBytes(trimmed, 1, 11), word, points, outcome));
        }
    }
    view.handScores.push_back(*score);
    view.handLines.push_back(handLine);
    return true;
}

// Reads the rest of a hand record from line `from` on into record; returns the line that ended
// it (past the end of the index at the end of the text).
std::int64_t readRecord(GameReader& reader, std::int64_t from, std::int64_t lineCount,
                        ReusedLines& record) {
    std::string_view line;
    std::int64_t j = from;
    for (; j <= lineCount; ++j) {
        if (!reader.read(j, line) || layout::endsHandRecord(line, reader.recordEndBytes(j, line)))
            break;
        record.add(line);
    }
    return j;
}

// The hand scan from line `from`: every hand header, and every dora line outside a hand record
// (a hand whose header line is missing: its record starts at the outcome line before its
// starting hands), up to the next game header.
void scanHands(GameView& view, GameReader& reader, std::int64_t from, std::int64_t lineCount,
               bool namesFromHeaders, const GameViewOptions& options) {
    // Every hand of every game a thread reads fills the same strings again.
    thread_local ReusedLines record;
    std::string_view line;
    std::int64_t brackets = 0; // lines holding "[" right before this one
    // The first line no record has taken: a hand whose header is missing starts there or later,
    // never inside the record before it.
    std::int64_t untaken = from;
    std::int64_t i = from;
    // The hand scan stops before the last line: a header there would have no outcome line.
    while (i < lineCount) {
        if (!reader.read(i, line) || layout::isGameHeader(line))
            break;
        std::int64_t handLine = 0;
        if (layout::isHandHeader(line)) {
            record.clear();
            record.add(line);
            std::string_view outcome;
            reader.read(i + 1, outcome);
            record.add(outcome);
            handLine = i;
            // The record's own lines hold no hand or game header, so the scan goes on where
            // the record ends.
            i = readRecord(reader, i + 2, lineCount, record);
        } else if (sjisContains(line, layout::kDora) &&
                   layout::headlessHandStart(i, brackets) >= untaken) {
            const std::int64_t outcome = layout::headlessHandStart(i, brackets);
            record.clear();
            record.add({});
            const std::int64_t end = readRecord(reader, outcome, lineCount, record);
            // The scan always moves on, even where the record ends before this dora line.
            i = std::max(end, i + 1);
            if (record.size() < 2) {
                // The line taken for the outcome line ends a record itself: no hand here.
                brackets = 0;
                continue;
            }
            handLine = -outcome;
        } else {
            brackets = sjisContains(line, "[") ? brackets + 1 : 0;
            ++i;
            continue;
        }
        brackets = 0;
        untaken = i;
        if (!addHand(view, handLine, record.lines(), namesFromHeaders, options.displayRows))
            return;
        view.handRecordSizes.push_back(record.size());
        if (options.keepHandRecords)
            view.handRecords.push_back(record.lines());
    }
}

// How many players the hands from line `from` on have (see layout::recordPlayers), read from
// the first starting hands found within a few lines.
int playersOfFirstHand(GameReader& reader, std::int64_t from, std::int64_t lineCount) {
    std::string_view line;
    int brackets = 0;
    for (std::int64_t i = from; i <= lineCount && i < from + 12; ++i) {
        if (!reader.read(i, line))
            break;
        if (sjisContains(line, layout::kDora))
            return brackets == 3 ? 3 : 4;
        brackets = sjisContains(line, "[") ? brackets + 1 : 0;
    }
    return 4;
}

// Player rows of names taken from the hand headers (and the result section, for a player no
// header names); a seat nobody named shows its number.
void addPlayerRowsFromHeaders(GameView& view) {
    view.playerRows.clear();
    const auto names = gameNames(view);
    for (int n = 0; n < view.playerCount; ++n) {
        const std::string& name = names[static_cast<std::size_t>(n)];
        view.playerRows.push_back(
            rows::shownPlayerRow(name.empty() ? std::to_string(n + 1) : name, ""));
    }
}

void chooseFrontSeat(GameView& view, const GameViewOptions& options) {
    if (options.useUserName && !options.userName.empty()) {
        for (std::size_t r = 0; r < view.playerRows.size(); ++r)
            if (sjisContains(view.playerRows[r], options.userName))
                view.frontSeat = static_cast<int>(r);
    }
}

// Running scores from the net changes, read as the kind the game's headers are, from the
// starting points the game's facts give (GameFacts.h: the one rule the export follows too).
void addPoints(GameView& view, std::string_view title, std::string_view playerLine) {
    view.headerStyle = gameHeaderStyle(view.handScores);
    for (auto& hand : view.handScores)
        hand.applyStyle(view.headerStyle);
    const auto start = startingScores(view, title, playerLine);
    for (int n = 0; n < view.playerCount; ++n) {
        auto& row = view.pointTable[static_cast<std::size_t>(n)];
        row.assign(1, start[static_cast<std::size_t>(n)]);
        for (const auto& hand : view.handScores)
            row.push_back(row.back() + hand.netChange[static_cast<std::size_t>(n)]);
    }
}

void addTotals(GameView& view) {
    const std::size_t h = view.handLines.size();
    // A player the player line does not name is found by the bare name the game's facts give
    // (a result section after hands without a game header names them so), followed by a blank.
    const auto names = gameNames(view);
    for (auto& row : view.rankingRows) {
        const std::string head(copyBytes(row, 1, 23));
        for (int n = 0; n < view.playerCount; ++n) {
            const auto p = static_cast<std::size_t>(n);
            const bool named =
                !view.playerName[p].empty()
                    ? layout::findStoredName(head, view.playerName[p]) != 0
                    : !names[p].empty() && layout::findStoredName(head, names[p] + " ") != 0;
            if (named)
                row = rows::rankingRow(head, view.pointTable[p][h]);
        }
    }
}

// Makes view a fresh one again, keeping the room of its lists (the strings in them go).
void makeFresh(GameView& view) {
    GameView fresh;
    const auto keep = [](auto& to, auto& from) {
        from.clear();
        std::swap(to, from);
    };
    keep(fresh.playerRows, view.playerRows);
    keep(fresh.rankingRows, view.rankingRows);
    keep(fresh.resultLines, view.resultLines);
    keep(fresh.handRows, view.handRows);
    keep(fresh.handLines, view.handLines);
    keep(fresh.handScores, view.handScores);
    keep(fresh.handRecords, view.handRecords);
    keep(fresh.handRecordSizes, view.handRecordSizes);
    for (std::size_t p = 0; p < fresh.pointTable.size(); ++p)
        keep(fresh.pointTable[p], view.pointTable[p]);
    view = std::move(fresh);
}

} // namespace

GameView GameView::build(const ScoreIndex& index, std::size_t gameRow,
                         const GameViewOptions& options) {
    TextFile file;
    try {
        if (gameRow < index.gameCount())
            file.open(index.path());
    } catch (const ScoreError& e) {
        GameView view;
        view.error = e.what();
        return view;
    }
    return build(index, file, gameRow, options);
}

GameView GameView::build(const ScoreIndex& index, TextFile& file, std::size_t gameRow,
                         const GameViewOptions& options) {
    return build(index, file, nullptr, gameRow, options);
}

GameView GameView::build(const ScoreIndex& index, TextFile& file, const LineBlock* block,
                         std::size_t gameRow, const GameViewOptions& options) {
    GameView view;
    buildInto(index, file, block, gameRow, options, view);
    return view;
}

void GameView::buildInto(const ScoreIndex& index, TextFile& file, const LineBlock* block,
                         std::size_t gameRow, const GameViewOptions& options, GameView& view) {
    makeFresh(view);
    if (gameRow >= index.gameCount()) {
        view.error = "no such game";
        return;
    }
    view.headerLine = index.gameLine(gameRow);
    const std::int64_t lineCount = index.lineCount();
    // Hands outside any game have no header or player line, but a result section may follow
    // them (a client that writes no header still ends the game so); a game whose header is
    // followed by a hand header has no player line. Their names come from the hand headers.
    const bool headed = index.headed(gameRow);
    const bool withRows = options.displayRows;
    bool namesFromHeaders = !headed;
    std::string headerText, playerLine;
    bool pointsAdded = false;
    try {
        GameReader reader(index, file, block, view.headerLine);
        if (headed) {
            reader.read(view.headerLine, headerText);
            reader.read(view.headerLine + 1, playerLine);
            if (layout::isHandHeader(playerLine)) {
                playerLine.clear();
                namesFromHeaders = true;
            }
        }
        const std::int64_t firstHandLine =
            !headed ? view.headerLine : view.headerLine + (namesFromHeaders ? 1 : 2);
        // The row of hands outside any game holds a hand's line, not a title.
        view.threePlayer = layout::threePlayerGame(
            headed ? std::string_view(index.gameRows()[gameRow]) : std::string_view{}, playerLine,
            namesFromHeaders ? playersOfFirstHand(reader, firstHandLine, lineCount) : 0);
        view.playerCount = view.threePlayer ? 3 : 4;

        const std::int64_t result = findResultLine(reader, view.headerLine, lineCount);
        std::string_view line;
        if (result != 0) {
            for (std::int64_t r = result + 1; r <= result + view.playerCount; ++r) {
                if (!reader.read(r, line))
                    break;
                if (withRows)
                    view.rankingRows.emplace_back(copyBytes(line, 3, 30));
                view.resultLines.emplace_back(line);
            }
        } else if (withRows) {
            view.rankingRows.assign(static_cast<std::size_t>(view.playerCount), " ");
        }

        if (!namesFromHeaders) {
            for (int n = 1; n <= view.playerCount; ++n) {
                const auto seg =
                    layout::splitSegment(layout::playerSegment(playerLine, n, view.playerCount));
                view.playerName[static_cast<std::size_t>(n - 1)] = seg.name;
                if (withRows)
                    view.playerRows.push_back(rows::shownPlayerRow(seg.name, seg.rating));
            }
            if (withRows)
                chooseFrontSeat(view, options);
        }

        const std::int64_t start = layout::startPoints(playerLine);
        for (int n = 0; n < view.playerCount; ++n)
            view.pointTable[static_cast<std::size_t>(n)].assign(1, start);

        scanHands(view, reader, firstHandLine, lineCount, namesFromHeaders, options);
        addPoints(view, layout::gameTitle(headerText), playerLine);
        pointsAdded = true;
        if (view.ok()) {
            view.resultState = result != 0 ? 0 : -1;
            if (result != 0 && withRows)
                addTotals(view);
        }
    } catch (const ScoreError& e) {
        view.error = e.what();
        // The hands read before the error keep their running scores.
        if (!pointsAdded)
            addPoints(view, layout::gameTitle(headerText), playerLine);
    }
    if (namesFromHeaders && withRows) {
        addPlayerRowsFromHeaders(view);
        chooseFrontSeat(view, options);
    }
    // A hand cut short by an error leaves no half-written entry behind.
    for (auto& row : view.pointTable)
        if (!row.empty())
            row.resize(view.handLines.size() + 1);
}

} // namespace zuvex::score
