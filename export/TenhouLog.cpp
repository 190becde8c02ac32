#include "export/TenhouLog.h"

#include "export/TenhouHand.h"
#include "score/Cp932.h"
#include "score/GameFacts.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ReusedLines.h"
#include "score/ScoreError.h"
#include "score/ScoreLayout.h"
#include "score/SjisText.h"

#include <bit>

namespace zuvex::exporter {

namespace {

using score::utf8FromCp932;

constexpr std::string_view kStart = " \x8A\x4A\x8E\x6E "; // " 開始 "
constexpr std::string_view kMale = "\x92\x6A";            // 男
constexpr std::string_view kFemale = "\x8F\x97";          // 女
constexpr std::string_view kTonpu = "\x93\x8C\x95\x97";   // 東風
constexpr std::string_view kTonnan = "\x93\x8C\x93\xEC";  // 東南
constexpr std::string_view kHanchan = "\x94\xBC\x91\x91"; // 半荘
constexpr std::string_view kSouth = "\x93\xEC";           // 南
constexpr std::string_view kEast = "\x93\x8C";            // 東

// What the player line says of one player beyond the name, as the format's fields (UTF-8).
struct PlayerFields {
    std::string dan, sx;
    double rate = 0;
    bool hasRate = false;
};

PlayerFields playerFields(std::string_view playerLine, int n, int playerCount) {
    PlayerFields f;
    const auto seg =
        score::layout::splitSegment(score::layout::playerSegment(playerLine, n, playerCount));
    std::string_view stored = seg.name;
    while (!stored.empty() && stored.back() == ' ')
        stored.remove_suffix(1);
    // Other clients write "name/rank/sex".
    const std::size_t slash = score::sjisPos(stored, "/");
    if (slash) {
        std::string_view rest = stored.substr(slash);
        const std::size_t second = score::sjisPos(rest, "/");
        f.dan = utf8FromCp932(second ? rest.substr(0, second - 1) : rest);
        const std::string_view sex = second ? rest.substr(second) : std::string_view{};
        f.sx = sex == kMale ? "M" : sex == kFemale ? "F" : utf8FromCp932(sex);
    }
    std::string_view rating = seg.rating;
    if (!rating.empty() && rating.front() == 'R') {
        // Digits, then a point and more digits, read by hand: a floating-point from_chars is
        // missing from some standard libraries the export is built with. A run of dots gives no
        // rating (and throws nothing: a bad player line must not end the export).
        std::size_t i = 1;
        double value = 0, scale = 1;
        bool digits = false;
        for (; i < rating.size() && rating[i] >= '0' && rating[i] <= '9' && value < 1e9;
             ++i, digits = true)
            value = value * 10 + (rating[i] - '0');
        if (i < rating.size() && rating[i] == '.')
            for (++i; i < rating.size() && rating[i] >= '0' && rating[i] <= '9' && scale > 1e-9;
                 ++i, digits = true)
                value += (rating[i] - '0') * (scale /= 10);
        if (digits) {
            f.rate = value;
            f.hasRate = true;
        }
    }
    return f;
}

// The format's rule.disp for the game's kind: readers take 東 for an east-only game and 三 for
// three players. The title's words say the length; where they say nothing, the rounds reached.
std::string dispOf(std::string_view title, bool threePlayers, int lastRound) {
    bool eastOnly = lastRound == 0;
    if (score::sjisContains(title, kTonnan) || score::sjisContains(title, kHanchan))
        eastOnly = false;
    else if (score::sjisContains(title, kTonpu))
        eastOnly = true;
    else if (score::sjisContains(title, kSouth) && !score::sjisContains(title, kEast))
        eastOnly = false; // 鳳南喰赤
    return std::string(threePlayers ? "三人" : "") + (eastOnly ? "東風戦" : "半荘戦");
}

// Each seat's points before each hand: the starting points plus the net changes before it.
std::array<std::int64_t, 4> pointsBefore(const score::GameView& view,
                                         const std::array<std::int64_t, 4>& start,
                                         std::size_t hand) {
    std::array<std::int64_t, 4> points{};
    for (std::size_t p = 0; p < static_cast<std::size_t>(view.playerCount); ++p)
        points[p] = start[p] + (hand < view.pointTable[p].size()
                                    ? view.pointTable[p][hand] - view.pointTable[p][0]
                                    : 0);
    return points;
}

// The players' fields, seat s holding player playerAt[s] (0 for none).
void addPlayers(TenhouGame& game, const score::GameView& view, std::string_view playerLine,
                const std::array<int, 4>& playerAt, const std::array<std::string, 4>& names) {
    const int n = view.playerCount;
    static constexpr std::string_view kSeatNames[] = {"東家", "南家", "西家", "北家"};
    std::array<PlayerFields, 4> fields;
    bool anyDan = false, anyRate = false, anySx = false;
    for (int s = n; s < 4; ++s)
        game.names[static_cast<std::size_t>(s)].clear(); // the empty slot of three players
    game.dan.reset();
    game.rate.reset();
    game.sx.reset();
    for (int s = 0; s < n; ++s) {
        const int p = playerAt[static_cast<std::size_t>(s)];
        auto& f = fields[static_cast<std::size_t>(s)];
        f = playerFields(playerLine, p, n);
        std::string name = p >= 1 ? utf8FromCp932(names[static_cast<std::size_t>(p - 1)]) : "";
        // No four-player reader may see an empty name: it means a three-player game.
        game.names[static_cast<std::size_t>(s)] =
            name.empty() ? std::string(kSeatNames[s]) : std::move(name);
        anyDan = anyDan || !f.dan.empty();
        anySx = anySx || !f.sx.empty();
        anyRate = anyRate || f.hasRate;
    }
    if (anyDan)
        game.dan =
            std::array<std::string, 4>{fields[0].dan, fields[1].dan, fields[2].dan, fields[3].dan};
    if (anyRate)
        game.rate =
            std::array<double, 4>{fields[0].rate, fields[1].rate, fields[2].rate, fields[3].rate};
    if (anySx)
        game.sx =
            std::array<std::string, 4>{fields[0].sx, fields[1].sx, fields[2].sx, fields[3].sx};
}

// The record of hand h as the hand view reads it, as views of its lines: the lines the game
// view's scan took (view.handRecordSizes), taken from block where it holds them all (no copy),
// else read again from the file into lines, rather than scanned again. False where the scan's
// record is not the hand view's: the scan also ends a record at a game header line, where the
// hand view reads on (see GameView::handRecords).
bool scannedRecord(const score::ScoreIndex& index, score::TextFile& file,
                   const score::LineBlock* block, const score::GameView& view, std::size_t h,
                   score::ReusedLines& lines, std::vector<std::string_view>& views) {
    if (h >= view.handRecordSizes.size() || view.handRecordSizes.size() != view.handLines.size())
        return false;
    const std::int64_t at = view.handLines[h];
    const auto size = static_cast<std::int64_t>(view.handRecordSizes[h]);
    // Record line k is line first + k; a hand without its header starts at its outcome line -at,
    // after an empty first line.
    const std::int64_t first = at < 0 ? -at - 1 : at;
    thread_local std::string scratch;
    std::string_view line;
    if (score::blockOrFileLine(index, file, block, first + size, scratch, line) &&
        !score::HandView::endsRecord(line))
        return false;
    views.clear();
    if (block != nullptr && block->holds(at < 0 ? first + 1 : first) &&
        block->holds(first + size - 1)) {
        for (std::int64_t k = 0; k < size; ++k)
            views.push_back(k == 0 && at < 0 ? std::string_view{} : block->line(first + k));
        return true;
    }
    lines.clear();
    for (std::int64_t k = 0; k < size; ++k) {
        if (k == 0 && at < 0) {
            lines.add({});
            continue;
        }
        if (!score::blockOrFileLine(index, file, block, first + k, scratch, line))
            return false;
        lines.add(line);
    }
    // The views are taken once every line is in: adding a line may move the others.
    views.assign(lines.lines().begin(), lines.lines().end());
    return true;
}

// Makes log hold count entries. Entries beyond it wait in a spare list, with the room of their
// lists, for a longer game: a walk over games of every length allocates entries once.
void resizeKeeping(std::vector<TenhouEntry>& log, std::size_t count) {
    thread_local std::vector<TenhouEntry> spare;
    while (log.size() > count) {
        spare.push_back(std::move(log.back()));
        log.pop_back();
    }
    while (log.size() < count) {
        if (spare.empty()) {
            log.emplace_back();
            continue;
        }
        log.push_back(std::move(spare.back()));
        spare.pop_back();
    }
}

} // namespace

TenhouBuild TenhouLog::build(const score::ScoreIndex& index, score::TextFile& file,
                             std::size_t gameRow, std::optional<std::size_t> handRow,
                             const score::LineBlock* block) {
    TenhouBuild out;
    buildInto(index, file, gameRow, handRow, block, out);
    return out;
}

void TenhouLog::buildInto(const score::ScoreIndex& index, score::TextFile& file,
                          std::size_t gameRow, std::optional<std::size_t> handRow,
                          const score::LineBlock* block, TenhouBuild& out) {
    out.error.clear();
    if (gameRow >= index.gameCount()) {
        out.error = "no game " + std::to_string(gameRow + 1);
        return;
    }
    // The hands, scores, names and result section; none of the rows a display shows.
    score::GameViewOptions scoresOnly;
    scoresOnly.displayRows = false;
    // One view a thread fills game after game: its lists keep their room.
    thread_local score::GameView kept;
    score::GameView::buildInto(index, file, block, gameRow, scoresOnly, kept);
    const score::GameView& view = kept;
    if (!view.ok()) {
        out.error = "the game cannot be read: " + utf8FromCp932(view.error);
        return;
    }
    const std::size_t hands = view.handLines.size();
    if (handRow && *handRow >= hands) {
        out.error = "no hand " + std::to_string(*handRow + 1) + " (the game lists " +
                    std::to_string(hands) + ")";
        return;
    }
    std::string headerLine, playerLine;
    try {
        score::blockOrFileText(index, file, block, view.headerLine, headerLine);
        score::blockOrFileText(index, file, block, view.headerLine + 1, playerLine);
        // Hands outside any game start with a hand line: no title, no player line.
        if (!score::layout::isGameHeader(headerLine)) {
            headerLine.clear();
            playerLine.clear();
        }
        if (score::layout::isHandHeader(playerLine))
            playerLine.clear();
    } catch (const score::ScoreError& e) {
        out.error = utf8FromCp932(e.what());
        return;
    }
    const std::string_view title = score::layout::gameTitle(headerLine);
    // The view's running points start at score::startingScores of this title and player line.
    std::array<std::int64_t, 4> start{};
    for (std::size_t p = 0; p < static_cast<std::size_t>(view.playerCount); ++p)
        start[p] = view.pointTable[p].front();

    // Every hand is read: the dora rule takes the whole game's evidence.
    const int n = view.playerCount;
    // The hands of every game a thread exports: each game's take the same array again (convert
    // starts each hand afresh, keeping the room of its lists; the array only grows).
    thread_local std::vector<TenhouHand> converted;
    if (converted.size() < hands)
        converted.resize(hands);
    DoraEvidence evidence;
    unsigned reds = 0;
    int lastRound = 0;
    // Each hand's lines read from the file fill the same strings again.
    thread_local score::ReusedLines scanned;
    thread_local std::vector<std::string_view> recordLines;
    for (std::size_t h = 0; h < hands; ++h) {
        score::HandView record;
        bool got = false;
        try {
            got = scannedRecord(index, file, block, view, h, scanned, recordLines);
        } catch (const score::ScoreError& e) {
            record.error = e.what();
        }
        if (!got && record.ok()) {
            record = score::HandView::build(index, file, block, view.handLines[h]);
            recordLines.assign(record.lines.begin(), record.lines.end());
        }
        std::string why = record.ok() ? std::string() : utf8FromCp932(record.error);
        if (why.empty() && h < view.handScores.size())
            converted[h].convert(recordLines, n, view.handScores[h], pointsBefore(view, start, h),
                                 why);
        else if (why.empty())
            why = "the hand has no score changes";
        if (!why.empty() && handRow && *handRow != h)
            continue; // another hand than the one asked for: it only tells no evidence
        if (!why.empty()) {
            out.error = "hand " + std::to_string(h + 1) + ": " + why;
            return;
        }
        converted[h].addEvidence(evidence);
        reds |= converted[h].redFives();
        lastRound = std::max(lastRound, converted[h].round());
    }
    const DoraListing listing = evidence.decide();

    TenhouGame& game = out.game;
    const std::size_t startAt = score::sjisPos(title, kStart);
    game.title = {utf8FromCp932(startAt ? title.substr(0, startAt - 1) : title),
                  utf8FromCp932(startAt ? title.substr(startAt - 1 + kStart.size()) : "")};

    // Seat s is the player the first hand exported seats there.
    const TenhouHand* first = hands ? &converted[handRow ? *handRow : 0] : nullptr;
    std::array<int, 4> playerAt{};
    for (int s = 0; s < n; ++s)
        playerAt[static_cast<std::size_t>(s)] = first ? first->playerAt(s) : s + 1;
    // The result section is read once for the names and the points.
    const auto rows = score::resultRows(view);
    const auto names = score::gameNames(view, rows);
    addPlayers(game, view, playerLine, playerAt, names);
    game.disp = dispOf(title, n == 3, lastRound);
    game.aka = std::popcount(reds);
    game.sc.reset();
    if (!view.resultLines.empty()) {
        std::array<double, 8> sc{};
        const auto totals = pointsBefore(view, start, hands);
        const auto points = score::resultPoints(view, rows, names);
        for (int s = 0; s < n; ++s) {
            const int p = playerAt[static_cast<std::size_t>(s)];
            if (p < 1)
                continue;
            sc[static_cast<std::size_t>(2 * s)] =
                static_cast<double>(totals[static_cast<std::size_t>(p - 1)]);
            sc[static_cast<std::size_t>(2 * s + 1)] =
                points[static_cast<std::size_t>(p - 1)].value_or(0);
        }
        game.sc = sc;
    }
    resizeKeeping(game.log, handRow ? 1 : hands);
    std::size_t k = 0;
    for (std::size_t h = 0; h < hands; ++h)
        if (!handRow || *handRow == h)
            converted[h].takeEntry(listing, game.log[k++]);
}

} // namespace zuvex::exporter
