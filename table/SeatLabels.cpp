#include "table/SeatLabels.h"

#include "replay/HandModel.h"
#include "replay/SeatRotation.h"
#include "score/GameFacts.h"
#include "score/GameView.h"
#include "score/SjisText.h"
#include "table/ResultLayout.h"

#include <algorithm>
#include <cstdio>

namespace zuvex::table {

namespace {

constexpr std::string_view kWideSpace = "\x81\x40"; // 　
constexpr std::string_view kPoints = "\x93\x5F";    // 点

std::string number(std::int64_t v, const char* format = "%lld") {
    char buf[24];
    std::snprintf(buf, sizeof buf, format, static_cast<long long>(v));
    return buf;
}

// text without its leading and trailing blanks (ASCII blanks and tabs, and full-width spaces).
std::string trimmed(std::string_view text) {
    for (;;) {
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        else if (text.substr(0, 2) == kWideSpace)
            text.remove_prefix(2);
        else
            break;
    }
    for (;;) {
        if (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        else if (text.size() >= 2 && text.substr(text.size() - 2) == kWideSpace &&
                 score::sjisPos(text, kWideSpace, text.size() - 1) == text.size() - 1)
            text.remove_suffix(2);
        else
            break;
    }
    return std::string(text);
}

// The outcome line follows the hand header unless the record goes straight on to the hands.
std::string outcomeLine(const std::vector<std::string>& record) {
    if (record.size() < 2)
        return {};
    const std::string line = trimmed(record[1]);
    return line.rfind('[', 0) == 0 ? std::string() : line;
}

} // namespace

LabelData LabelData::fromViews(const score::GameView& game,
                               const std::vector<std::string>& handRecord, std::size_t handRow,
                               int front) {
    LabelData labels;
    labels.handRecord = handRecord;
    labels.players = game.playerRows;
    const auto names = score::gameNames(game);
    labels.names.assign(names.begin(), names.begin() + game.playerCount);
    labels.runningPoints = game.pointTable;
    labels.handIndex = static_cast<int>(handRow);
    labels.resultState = game.resultState;
    labels.front = front < 0 ? 0 : front;
    labels.threePlayer = game.threePlayer;
    return labels;
}

void LabelData::follow(const replay::HandState& state) {
    // From the point table and the riichi flags rather than the model's own points, so that a
    // model started without the points still gives the right figures.
    std::array<std::int64_t, 4> points{};
    for (std::size_t p = 0; p < points.size(); ++p) {
        const auto& row = runningPoints[p];
        const auto h = static_cast<std::size_t>(handIndex);
        points[p] = (handIndex >= 0 && h < row.size() ? row[h] : 0) -
                    (state.seats[p].riichiStood ? 1000 : 0);
    }
    pointsNow = points;
}

std::optional<SeatEntry> seatEntry(const LabelData& data, int seat) {
    // A front index outside the player list counts as 0, as the move-list builder takes it.
    const int n = replay::playerCount(data.threePlayer);
    const int front = (data.front >= 0 && data.front < n) ? data.front : 0;
    const int b = replay::playerAtSeat(seat, front, data.threePlayer);
    const auto& record = data.handRecord;
    if (b < 1 || b > 4 || static_cast<std::size_t>(b + 1) >= record.size())
        return std::nullopt;
    const std::string& line = record[static_cast<std::size_t>(b + 1)];
    const std::size_t p = score::sjisPos(line, "[");
    if (p == 0)
        return std::nullopt;
    SeatEntry entry;
    entry.item = static_cast<std::size_t>(b - 1);
    entry.wind = score::copyBytes(line, p + 2, 2);
    const std::vector<std::int64_t>& points = data.runningPoints[entry.item];
    auto pointAt = [&](int h) {
        return (h >= 0 && static_cast<std::size_t>(h) < points.size())
                   ? points[static_cast<std::size_t>(h)]
                   : std::int64_t{0};
    };
    // Where the program follows the hand, the points of the position shown; the change takes
    // them to the next hand's start either way.
    entry.before = data.pointsNow ? (*data.pointsNow)[entry.item] : pointAt(data.handIndex);
    entry.gain = pointAt(data.handIndex + 1) - entry.before;
    entry.handGain = pointAt(data.handIndex + 1) - pointAt(data.handIndex);
    return entry;
}

std::string nameLabel(const LabelData& data, int seat, LabelKind kind) {
    const auto entry = seatEntry(data, seat);
    if (!entry)
        return {};
    const auto& [item, wind, before, gain, handGain] = *entry;
    // 20 bytes of the player row, cut on whole characters and padded back to 20 when cut; a
    // rating that would be cut is left out, so the name and its padding stay whole.
    const std::string_view row =
        item < data.players.size() ? std::string_view(data.players[item]) : std::string_view();
    const std::string_view bare =
        item < data.names.size() ? std::string_view(data.names[item]) : std::string_view();
    std::string_view shown = row;
    if (row.size() > 20 && !bare.empty() && row.starts_with(bare))
        shown = row.substr(0, std::max<std::size_t>(bare.size(), 14));
    std::string name(score::cutWhole(shown, 20));
    if (row.size() > 20)
        name.append(20 - name.size(), ' ');
    const std::string space(kWideSpace);
    const std::string ten(kPoints);

    // Every game shows its running scores, with or without a result section.
    std::string text = space + "[" + wind + "]" + name + " " + number(before) + ten;
    switch (kind) {
    case LabelKind::Start:
        break;
    case LabelKind::End:
        // Appended piece by piece: GCC 12 at -O2 sees a false overlap (-Wrestrict) in a chain of +.
        text.append("[").append(number(gain)).append(ten).append("]");
        break;
    case LabelKind::EndUndone:
        // Blanks paint over the gain: ten bytes hold a five-digit loss with brackets, sign and 点.
        text += std::string(10, ' ');
        break;
    }
    return text;
}

namespace {

// "[wind]name" of a seat in the result: the player's bare name; without one, the list row up to
// its first blank (the rating follows it).
std::string resultSeat(const LabelData& labels, const SeatEntry& entry) {
    std::string name = entry.item < labels.names.size() ? labels.names[entry.item] : "";
    if (name.empty() && entry.item < labels.players.size()) {
        name = score::copyBytes(labels.players[entry.item], 1, 20);
        name = name.substr(0, name.find(' '));
    }
    return "[" + entry.wind + "]" + name;
}

} // namespace

std::array<std::string, 2> resultLines(const LabelData& labels) {
    std::array<std::string, 2> out{outcomeLine(labels.handRecord), std::string()};
    for (int seat = 1; seat <= replay::playerCount(labels.threePlayer); ++seat) {
        const auto entry = seatEntry(labels, seat);
        if (!entry)
            continue; // no starting hand for this seat, as its label
        if (!out[1].empty())
            out[1] += "  ";
        out[1] += resultSeat(labels, *entry) + " " + number(entry->handGain, "%+lld");
    }
    return out;
}

SceneTexts sceneTexts(const LabelData& labels) {
    SceneTexts texts;
    const int seats = labels.threePlayer ? 3 : 4;
    for (int seat = 1; seat <= seats; ++seat) {
        const auto s = static_cast<std::size_t>(seat);
        texts.startLabels[s] = nameLabel(labels, seat, LabelKind::Start);
        texts.endLabels[s] = nameLabel(labels, seat, LabelKind::End);
    }
    texts.resultLines = resultLines(labels);
    if (!labels.handRecord.empty())
        texts.round = roundOf(labels.handRecord[0]);
    // The result band's entries: "[wind]name" and the change over the hand as the running scores
    // give it.
    for (int seat = 1; seat <= seats; ++seat) {
        const auto s = static_cast<std::size_t>(seat);
        const auto entry = seatEntry(labels, seat);
        if (!entry)
            continue;
        texts.resultSeats[s] = resultSeat(labels, *entry);
        texts.gains[s] = entry->handGain;
    }
    return texts;
}

} // namespace zuvex::table
