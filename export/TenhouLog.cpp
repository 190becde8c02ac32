#include "export/TenhouLog.h"

#include "export/TenhouHand.h"
#include "score/Cp932.h"
#include "score/HandView.h"
#include "score/ScoreError.h"
#include "score/ScoreLayout.h"
#include "score/SjisText.h"
#include "score/TextFile.h"

#include <bit>

namespace zuvex::exporter {

namespace {

using nlohmann::ordered_json;
using score::utf8FromCp932;

constexpr std::string_view kStart = " \x8A\x4A\x8E\x6E "; // " 開始 "
constexpr std::string_view kMale = "\x92\x6A";            // 男
constexpr std::string_view kFemale = "\x8F\x97";          // 女

// What the player line says of one player, as the format's fields (UTF-8).
struct PlayerFields {
    std::string name, dan, sx;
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
    f.name = utf8FromCp932(slash ? stored.substr(0, slash - 1) : stored);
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

// Opens index's file for one build; false, with error set, when it cannot.
bool openText(const score::ScoreIndex& index, score::TextFile& file, std::string& error) {
    try {
        file.open(index.path());
        return true;
    } catch (const score::ScoreError& e) {
        error = utf8FromCp932(e.what());
        return false;
    }
}

} // namespace

bool TenhouLog::build(const score::ScoreIndex& index, std::size_t gameRow,
                      std::optional<std::size_t> handRow, ordered_json& out, std::string& error) {
    score::TextFile file;
    return openText(index, file, error) && build(index, file, gameRow, handRow, out, error);
}

bool TenhouLog::build(const score::ScoreIndex& index, score::TextFile& file, std::size_t gameRow,
                      std::optional<std::size_t> handRow, ordered_json& out, std::string& error) {
    if (gameRow >= index.gameCount()) {
        error = "no game " + std::to_string(gameRow + 1);
        return false;
    }
    const auto view = score::GameView::build(index, file, gameRow);
    if (!view.ok()) {
        error = "the game cannot be read: " + utf8FromCp932(view.error);
        return false;
    }
    return build(index, file, view, handRow, out, error);
}

bool TenhouLog::build(const score::ScoreIndex& index, const score::GameView& view,
                      std::optional<std::size_t> handRow, ordered_json& out, std::string& error) {
    score::TextFile file;
    return openText(index, file, error) && build(index, file, view, handRow, out, error);
}

bool TenhouLog::build(const score::ScoreIndex& index, score::TextFile& file,
                      const score::GameView& view, std::optional<std::size_t> handRow,
                      ordered_json& out, std::string& error) {
    const std::size_t hands = view.handLines.size();
    if (handRow && *handRow >= hands) {
        error = "no hand " + std::to_string(*handRow + 1) + " (the game lists " +
                std::to_string(hands) + ")";
        return false;
    }
    std::string headerLine, playerLine;
    try {
        index.getPosText(file, view.headerLine, headerLine);
        index.getPosText(file, view.headerLine + 1, playerLine);
        // Hands outside any game start with a hand line: no title, no player line.
        if (!score::layout::isGameHeader(headerLine)) {
            headerLine.clear();
            playerLine.clear();
        }
    } catch (const score::ScoreError& e) {
        error = utf8FromCp932(e.what());
        return false;
    }

    // Every hand is read: the dora rule takes the whole game's evidence.
    const int n = view.playerCount;
    std::vector<TenhouHand> converted(hands);
    DoraEvidence evidence;
    unsigned reds = 0;
    for (std::size_t h = 0; h < hands; ++h) {
        const auto record = score::HandView::build(index, file, view.handLines[h]);
        std::string why = record.ok() ? std::string() : utf8FromCp932(record.error);
        std::array<std::int64_t, 4> start{};
        for (std::size_t p = 0; p < static_cast<std::size_t>(n); ++p)
            start[p] = h < view.pointTable[p].size() ? view.pointTable[p][h] : 0;
        if (why.empty() && h < view.handScores.size())
            converted[h].convert(record.lines, n, view.handScores[h], start, why);
        else if (why.empty())
            why = "the hand has no score changes";
        if (!why.empty() && handRow && *handRow != h)
            continue; // another hand than the one asked for: it only tells no evidence
        if (!why.empty()) {
            error = "hand " + std::to_string(h + 1) + ": " + why;
            return false;
        }
        converted[h].addEvidence(evidence);
        reds |= converted[h].redFives();
    }
    const DoraListing listing = evidence.decide();

    const std::string_view title = score::layout::gameTitle(headerLine);
    const std::size_t startAt = score::sjisPos(title, kStart);
    ordered_json log;
    log["title"] = {utf8FromCp932(startAt ? title.substr(0, startAt - 1) : title),
                    utf8FromCp932(startAt ? title.substr(startAt - 1 + kStart.size()) : "")};

    // Seat s is the player the first hand exported seats there.
    const TenhouHand* first = hands ? &converted[handRow ? *handRow : 0] : nullptr;
    std::vector<PlayerFields> players;
    bool anyDan = false, anyRate = false, anySx = false;
    for (int s = 0; s < n; ++s) {
        const int p = first ? first->playerAt(s) : s + 1;
        players.push_back(playerFields(playerLine, p, n));
        // Without a player line the names are the game view's, read from the hand headers.
        if (players.back().name.empty() && p >= 1 && p <= 4)
            players.back().name = utf8FromCp932(
                score::layout::bareName(view.playerName[static_cast<std::size_t>(p - 1)]));
        anyDan = anyDan || !players.back().dan.empty();
        anySx = anySx || !players.back().sx.empty();
        anyRate = anyRate || players.back().hasRate;
    }
    log["name"] = ordered_json::array();
    for (const auto& f : players)
        log["name"].push_back(f.name);
    if (anyDan) {
        log["dan"] = ordered_json::array();
        for (const auto& f : players)
            log["dan"].push_back(f.dan);
    }
    if (anyRate) {
        log["rate"] = ordered_json::array();
        for (const auto& f : players)
            log["rate"].push_back(f.rate);
    }
    if (anySx) {
        log["sx"] = ordered_json::array();
        for (const auto& f : players)
            log["sx"].push_back(f.sx);
    }
    log["rule"] = {{"disp", log["title"][0]}, {"aka", std::popcount(reds)}};
    log["log"] = ordered_json::array();
    for (std::size_t h = 0; h < hands; ++h)
        if (!handRow || *handRow == h)
            log["log"].push_back(converted[h].takeEntry(listing));
    out = std::move(log);
    return true;
}

} // namespace zuvex::exporter
