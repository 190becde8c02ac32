#include "score/GameView.h"

#include "score/RowFormat.h"
#include "score/ScoreError.h"
#include "score/ScoreLayout.h"
#include "score/SjisText.h"

namespace zuvex::score {

namespace {

// Reads the game's lines through the index; a line past the end of the index reads as the end
// of the game.
class GameReader {
public:
    explicit GameReader(const ScoreIndex& index) : index_(index) { file_.open(index.path()); }

    bool read(std::int64_t line, std::string& out) { return index_.getPosText(file_, line, out); }

private:
    const ScoreIndex& index_;
    TextFile file_;
};

// Finds the result line: from H+2 on, up to the end of the index or the next game header.
std::int64_t findResultLine(GameReader& reader, std::int64_t header, std::int64_t lineCount) {
    std::string line;
    for (std::int64_t i = header + 2; i <= lineCount; ++i) {
        if (!reader.read(i, line))
            return 0;
        if (sjisContains(line, layout::kResultLine))
            return i;
        if (layout::isGameHeader(line))
            return 0;
    }
    return 0;
}

bool endsHandRecord(std::string_view line) {
    return line.size() < 5 || sjisContains(line, layout::kKyoku) ||
           sjisContains(line, layout::kHonba) || sjisContains(line, layout::kResult) ||
           layout::isGameHeader(line);
}

// Step of the hand scan for one hand: its score changes and its row. Returns false, with
// view.error set, on a conversion error.
bool addHand(GameView& view, std::int64_t headerLineNo, const std::vector<std::string>& record) {
    const std::string_view trimmed = trimLeadingBlanks(record[0]);
    const std::string_view outcome = trimLeadingBlanks(record[1]);
    auto score = HandScore::read(record, view.playerName, view.playerCount, view.error);
    if (!score)
        return false;

    const std::string_view label = copyBytes(trimmed, 1, 11);
    if (sjisContains(outcome, layout::kRyukyoku)) {
        view.handRows.push_back(rows::drawnHandRow(label, copyBytes(outcome, 1, 100)));
    } else {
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
        view.handRows.push_back(rows::handRow(label, words[0], points, outcome));
    }
    view.handScores.push_back(*score);
    view.handLines.push_back(headerLineNo);
    return true;
}

void scanHands(GameView& view, GameReader& reader, std::int64_t lineCount) {
    std::string line;
    std::vector<std::string> record;
    std::int64_t i = view.headerLine + 2;
    // The hand scan stops before the last line: a header there would have no outcome line.
    while (i < lineCount) {
        if (!reader.read(i, line) || layout::isGameHeader(line))
            break;
        if (!layout::isHandHeader(line)) {
            ++i;
            continue;
        }
        record.assign(1, line);
        record.emplace_back();
        reader.read(i + 1, record.back());
        // The record's own lines hold no hand or game header, so the scan goes on where the
        // record ends.
        std::int64_t j = i + 2;
        for (; j <= lineCount; ++j) {
            if (!reader.read(j, line) || endsHandRecord(line))
                break;
            record.push_back(line);
        }
        if (!addHand(view, i, record))
            return;
        i = j;
    }
}

// Running scores from the net changes, read as the kind the game's headers are.
void addPoints(GameView& view) {
    view.headerStyle = gameHeaderStyle(view.handScores);
    for (auto& hand : view.handScores) {
        hand.applyStyle(view.headerStyle);
        for (int n = 0; n < view.playerCount; ++n) {
            auto& row = view.pointTable[static_cast<std::size_t>(n)];
            row.push_back(row.back() + hand.netChange[static_cast<std::size_t>(n)]);
        }
    }
}

void addTotals(GameView& view) {
    const std::size_t h = view.handRows.size();
    for (auto& row : view.rankingRows) {
        const std::string head(copyBytes(row, 1, 23));
        for (int n = 0; n < view.playerCount; ++n) {
            if (layout::findStoredName(head, view.playerName[static_cast<std::size_t>(n)]) != 0)
                row = rows::rankingRow(head, view.pointTable[static_cast<std::size_t>(n)][h]);
        }
    }
}

} // namespace

GameView GameView::build(const ScoreIndex& index, std::size_t gameRow,
                         const GameViewOptions& options) {
    GameView view;
    if (gameRow >= index.gameCount()) {
        view.error = "no such game";
        return view;
    }
    view.headerLine = index.gameLine(gameRow);
    view.sanninFlag = sjisContains(index.gameRows()[gameRow], layout::kSannin);
    view.playerCount = view.sanninFlag ? 3 : 4;
    const std::int64_t lineCount = index.lineCount();
    try {
        GameReader reader(index);
        std::string playerLine;
        reader.read(view.headerLine + 1, playerLine);

        const std::int64_t result = findResultLine(reader, view.headerLine, lineCount);
        std::string line;
        if (result != 0) {
            for (std::int64_t r = result + 1; r <= result + view.playerCount; ++r) {
                if (!reader.read(r, line))
                    break;
                view.rankingRows.emplace_back(copyBytes(line, 3, 30));
            }
        } else {
            view.rankingRows.assign(static_cast<std::size_t>(view.playerCount), " ");
        }

        for (int n = 1; n <= view.playerCount; ++n) {
            const auto seg =
                layout::splitSegment(layout::playerSegment(playerLine, n, view.playerCount));
            view.playerName[static_cast<std::size_t>(n - 1)] = seg.name;
            view.playerRows.push_back(rows::playerRow(seg.name, seg.rating));
        }

        if (options.useUserName && !options.userName.empty()) {
            for (std::size_t r = 0; r < view.playerRows.size(); ++r)
                if (sjisContains(view.playerRows[r], options.userName))
                    view.frontSeat = static_cast<int>(r);
        }

        const std::int64_t start = layout::startPoints(playerLine);
        for (int n = 0; n < view.playerCount; ++n)
            view.pointTable[static_cast<std::size_t>(n)].assign(1, start);

        scanHands(view, reader, lineCount);
        addPoints(view);
        if (view.ok()) {
            view.resultState = result != 0 ? 0 : -1;
            if (result != 0)
                addTotals(view);
        }
    } catch (const ScoreError& e) {
        view.error = e.what();
        // The hands read before the error keep their running scores.
        if (view.pointTable[0].size() == 1)
            addPoints(view);
    }
    // A hand cut short by an error leaves no half-written entry behind.
    for (auto& row : view.pointTable)
        if (!row.empty())
            row.resize(view.handRows.size() + 1);
    return view;
}

} // namespace zuvex::score
