/*
 * Turns the result section of a built game view into names and figures, and works out the points
 * the players began with. The rows are parsed first, names are then settled from the player names
 * and those rows, and figures are matched to players by name, so the three steps must run in that
 * order. startingScores also needs the view's player count, hand scores and header style to be set
 * already. Nothing here changes the view.
 */
#include "score/GameFacts.h"

#include "score/ScoreLayout.h"
#include "score/SjisText.h"

namespace zuvex::score {

namespace {

constexpr std::string_view kRankWord = "\x88\xCA";       // 位
constexpr std::string_view kTenhou = "\x93\x56\x96\x50"; // 天鳳

// The cast to unsigned keeps CP932 bytes from 0x80 up from counting as negative, and so as blanks.
std::string_view trimBlanks(std::string_view s) {
    s = trimLeadingBlanks(s);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

// "+31", "-18", "12.5", "31600点": the number, and whether 点 ends it.
std::optional<double> figureOf(std::string_view word, bool& finalScore) {
    // Set before the number is checked, so a word that is 点 alone gives true with nullopt; callers
    // must test both.
    finalScore = word.size() >= layout::kTen.size() &&
                 word.substr(word.size() - layout::kTen.size()) == layout::kTen;
    if (finalScore)
        word.remove_suffix(layout::kTen.size());
    double sign = 1;
    std::size_t i = 0;
    if (i < word.size() && (word[i] == '+' || word[i] == '-'))
        sign = word[i++] == '-' ? -1 : 1;
    double value = 0, scale = 1;
    bool digits = false;
    // Digits left over once the value reaches 1e12 make the final check refuse the word, so the
    // value cannot grow without limit.
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9' && value < 1e12; ++i, digits = true)
        value = value * 10 + (word[i] - '0');
    // Scale shrinks tenfold per digit: "12.5" gives 12 + 5 * 0.1.
    if (i < word.size() && word[i] == '.')
        for (++i; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i, digits = true)
            value += (word[i] - '0') * (scale /= 10);
    if (!digits || i != word.size())
        return std::nullopt;
    return sign * value;
}

bool sameName(std::string_view a, std::string_view b) {
    return !a.empty() && a == b;
}

} // namespace

ResultRow resultRow(std::string_view line) {
    std::string_view rest = trimBlanks(line);
    // Positions count from 1, with 0 for not found. In "1位 A +31" the rank is 2, so the text goes
    // on at offset 2 - 1 + 2 = 3, past the two bytes of 位.
    const std::size_t rank = sjisPos(rest, kRankWord);
    if (rank != 0)
        rest = trimBlanks(rest.substr(rank - 1 + kRankWord.size()));
    ResultRow row;
    const std::size_t blank = sjisLastPos(rest, " ");
    if (blank != 0) {
        row.figure = figureOf(rest.substr(blank), row.finalScore);
        // A last word that is no figure stays part of the name, so a name holding blanks survives.
        if (row.figure)
            rest = trimBlanks(rest.substr(0, blank - 1));
    }
    row.name = std::string(rest);
    return row;
}

std::vector<ResultRow> resultRows(const GameView& view) {
    std::vector<ResultRow> rows;
    for (const auto& line : view.resultLines)
        rows.push_back(resultRow(line));
    return rows;
}

std::array<std::string, 4> gameNames(const GameView& view) {
    return gameNames(view, resultRows(view));
}

std::array<std::string, 4> gameNames(const GameView& view, const std::vector<ResultRow>& rows) {
    std::array<std::string, 4> names;
    for (int p = 0; p < view.playerCount; ++p)
        names[static_cast<std::size_t>(p)] =
            std::string(layout::bareName(view.playerName[static_cast<std::size_t>(p)]));
    // Never moves back, as a filled seat stays filled. With seats "", "B", "" and rows A, B, C, A
    // takes the first seat, B is known and C takes the third.
    std::size_t next = 0;
    for (const auto& row : rows) {
        bool known = row.name.empty();
        for (const auto& n : names)
            known = known || sameName(n, row.name);
        if (known)
            continue;
        while (next < static_cast<std::size_t>(view.playerCount) && !names[next].empty())
            ++next;
        if (next < static_cast<std::size_t>(view.playerCount))
            names[next] = row.name;
    }
    return names;
}

std::array<std::optional<double>, 4> resultPoints(const GameView& view) {
    const auto rows = resultRows(view);
    return resultPoints(view, rows, gameNames(view, rows));
}

std::array<std::optional<double>, 4> resultPoints(const GameView& view,
                                                  const std::vector<ResultRow>& rows,
                                                  const std::array<std::string, 4>& names) {
    std::array<std::optional<double>, 4> points;
    // The first matching row with a figure wins; later ones leave it alone.
    for (const auto& row : rows)
        for (std::size_t p = 0; p < static_cast<std::size_t>(view.playerCount); ++p)
            if (sameName(names[p], row.name) && !points[p])
                points[p] = row.figure;
    return points;
}

std::array<std::int64_t, 4> startingScores(const GameView& view, std::string_view title,
                                           std::string_view playerLine) {
    std::array<std::int64_t, 4> start{};
    const auto k = static_cast<std::size_t>(view.playerCount);
    if (!sjisContains(playerLine, layout::kMochiten)) {
        // Rule 2: every player's final score in the result section.
        const auto rows = resultRows(view);
        const auto names = gameNames(view, rows);
        std::size_t found = 0;
        for (std::size_t p = 0; p < k; ++p)
            for (const auto& row : rows)
                if (sameName(names[p], row.name) && row.finalScore && row.figure) {
                    std::int64_t changes = 0;
                    for (const auto& hand : view.handScores)
                        changes += hand.netChange[p];
                    // A final score of 31600 after net changes of +4600 gives a start of 27000.
                    start[p] = static_cast<std::int64_t>(*row.figure) - changes;
                    ++found;
                    break;
                }
        if (found == k)
            return start;
    }
    std::int64_t each = layout::startPoints(playerLine);
    if (!sjisContains(playerLine, layout::kMochiten))
        each = sjisContains(title, kTenhou) || view.headerStyle == HeaderStyle::RiichiLeftOut
                   ? 25000
                   : layout::kDefaultStartPoints;
    // Drops what rule 2 worked out for some of the players; with three players the fourth entry
    // stays 0.
    start.fill(0);
    for (std::size_t p = 0; p < k; ++p)
        start[p] = each;
    const std::int64_t sticks =
        view.handScores.empty() ? 0 : std::max<std::int64_t>(view.handScores[0].sticksBefore, 0);
    // Five sticks among four players cost player 1 2000 and the others 1000 each. The player count
    // must not be 0 here.
    for (std::int64_t s = 0; s < sticks && s < 1000; ++s)
        start[static_cast<std::size_t>(s) % k] -= 1000;
    return start;
}

} // namespace zuvex::score
