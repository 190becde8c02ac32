/*
 * Builds each seat's label before and after a hand, and the result panel's two lines. Both walk
 * the display seats from 1 up and ask entryAt for each one, which turns the seat into a player and
 * joins that player's wind from the record with the points from the point table; a seat it cannot
 * resolve is left out. The record is read by index: 1 holds the outcome, and player b's starting
 * hand is at b + 1.
 */
#include "web/SeatTexts.h"

#include "replay/SeatRotation.h"
#include "score/SjisText.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace zuvex::web {

namespace {

constexpr std::string_view kWideSpace = "\x81\x40"; // 　
constexpr std::string_view kPoints = "\x93\x5F";    // 点

struct Entry {
    std::size_t player = 0; // 0-based
    std::string wind;
    std::int64_t before = 0;
    std::int64_t gain = 0;
};

// The player at display seat and what the record and the point table say of it; nothing for a
// seat whose starting-hand line has no "[".
std::optional<Entry> entryAt(const score::GameView& game, const std::vector<std::string>& record,
                             std::size_t handRow, int front, int seat) {
    const bool sannin = game.sanninFlag;
    const int n = replay::playerCount(sannin);
    // A front outside 0..n-1 counts as 0. The player that comes back is 1-based, so player 1's
    // line is record[2], while the player kept in the entry is one less.
    const int b = replay::playerAtSeat(seat, front >= 0 && front < n ? front : 0, sannin);
    if (b < 1 || b > 4 || static_cast<std::size_t>(b + 1) >= record.size())
        return std::nullopt;
    const std::string& line = record[static_cast<std::size_t>(b + 1)];
    // sjisPos counts bytes from 1 and gives 0 for not found. With "[" at 5 the wind is the two
    // bytes from 7 on, so the byte right after the bracket is skipped.
    const std::size_t p = score::sjisPos(line, "[");
    if (p == 0)
        return std::nullopt;
    Entry e;
    e.player = static_cast<std::size_t>(b - 1);
    e.wind = std::string(score::copyBytes(line, p + 2, 2));
    const auto& points = game.pointTable[e.player];
    // Rows past the table's end read as 0. The gain is the next row less this one: 25000 then
    // 33000 gives 8000.
    const auto at = [&](std::size_t h) { return h < points.size() ? points[h] : 0; };
    e.before = at(handRow);
    e.gain = at(handRow + 1) - e.before;
    return e;
}

std::string number(std::int64_t v, const char* format) {
    char buf[24];
    std::snprintf(buf, sizeof buf, format, static_cast<long long>(v));
    return buf;
}

// text without its leading and trailing blanks, ASCII and full-width.
std::string trimmed(std::string_view text) {
    for (;;) {
        if (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
        else if (text.substr(0, 2) == kWideSpace)
            text.remove_prefix(2);
        else
            break;
    }
    // A last byte pair 81 40 may be the second half of one character followed by "@", as in 83 81
    // 40. The sjisPos test accepts the pair only where a character starts; the front needs no such
    // test, since the text begins on a boundary.
    for (;;) {
        if (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        else if (text.size() >= 2 && text.substr(text.size() - 2) == kWideSpace &&
                 score::sjisPos(text, kWideSpace, text.size() - 1) == text.size() - 1)
            text.remove_suffix(2);
        else
            break;
    }
    return std::string(text);
}

std::array<std::string, 5> labelsOf(const score::GameView& game,
                                    const std::vector<std::string>& record, std::size_t handRow,
                                    int front, bool ended) {
    std::array<std::string, 5> labels;
    const bool scores = game.resultState != -1;
    for (int seat = 1; seat <= replay::playerCount(game.sanninFlag); ++seat) {
        const auto e = entryAt(game, record, handRow, front, seat);
        if (!e)
            continue;
        const std::string& row =
            e->player < game.playerRows.size() ? game.playerRows[e->player] : std::string();
        // cutWhole may stop short of 20 bytes rather than split a two-byte character; a 19-byte
        // cut then gets one blank. Rows of 20 bytes or fewer are not padded.
        std::string name(score::cutWhole(row, 20));
        if (row.size() > 20)
            name.append(20 - name.size(), ' ');
        std::string text = std::string(kWideSpace) + "[" + e->wind + "]" + name;
        if (scores)
            text += " " + number(e->before, "%lld") + std::string(kPoints);
        if (ended)
            text += (scores ? "" : " ") + std::string("[") + number(e->gain, "%lld") +
                    std::string(kPoints) + "]";
        // Slot 0 stays empty, as do seats that were skipped.
        labels[static_cast<std::size_t>(seat)] = text;
    }
    return labels;
}

std::array<std::string, 2> resultLines(const score::GameView& game,
                                       const std::vector<std::string>& record, std::size_t handRow,
                                       int front) {
    std::array<std::string, 2> out;
    if (record.size() >= 2) {
        const std::string line = trimmed(record[1]);
        if (line.rfind('[', 0) != 0)
            out[0] = line;
    }
    for (int seat = 1; seat <= replay::playerCount(game.sanninFlag); ++seat) {
        const auto e = entryAt(game, record, handRow, front, seat);
        if (!e)
            continue;
        std::string name = e->player < game.playerRows.size()
                               ? std::string(score::copyBytes(game.playerRows[e->player], 1, 20))
                               : std::string();
        name = name.substr(0, name.find(' '));
        // Tested on the text, not the seat number, so a skipped first seat leaves no leading gap.
        if (!out[1].empty())
            out[1] += "  ";
        out[1] += "[" + e->wind + "]" + name + " " + number(e->gain, "%+lld");
    }
    return out;
}

} // namespace

table::SceneTexts seatTexts(const score::GameView& game, const std::vector<std::string>& record,
                            std::size_t handRow, int front) {
    table::SceneTexts texts;
    texts.startLabels = labelsOf(game, record, handRow, front, false);
    texts.endLabels = labelsOf(game, record, handRow, front, true);
    texts.resultLines = resultLines(game, record, handRow, front);
    return texts;
}

} // namespace zuvex::web
