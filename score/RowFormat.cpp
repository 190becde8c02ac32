/*
 * Builds list rows by appending fields to one string, and reads the line number back out of a game
 * row. Fixed-width text is cut to fit, whereas a long number widens its field. The blanks and
 * colon that gameRow writes are what gameRowLine parses, so the two must change together.
 */
#include "score/RowFormat.h"

#include "score/ScoreLayout.h"
#include "score/SjisText.h"

#include <string>

namespace zuvex::score::rows {

namespace {

// "%-W.Ws" on whole characters: cut or padded with blanks to exactly width bytes.
void appendFixed(std::string& out, std::string_view text, std::size_t width) {
    // The cut must not exceed width: the padding below is an unsigned subtraction that would wrap.
    const std::string_view cut = cutWhole(text, width);
    out.append(cut);
    out.append(width - cut.size(), ' ');
}

// "%Wd": right-aligned in width columns, wider when the number needs it.
void appendRight(std::string& out, std::int64_t value, std::size_t width) {
    const std::string digits = std::to_string(value);
    if (digits.size() < width)
        out.append(width - digits.size(), ' ');
    out.append(digits);
}

} // namespace

std::string gameRow(std::int64_t line, std::string_view title) {
    std::string out;
    appendRight(out, line, 7);
    out += ':';
    out.append(title);
    return out;
}

std::int64_t gameRowLine(std::string_view row) {
    std::size_t i = 0;
    while (i < row.size() && row[i] == ' ')
        ++i;
    std::int64_t value = 0;
    bool any = false;
    for (; i < row.size() && row[i] >= '0' && row[i] <= '9'; ++i) {
        // Up to 2^58, the next step gives at most about 2.9e18, which fits the signed 64-bit
        // value; beyond that the row counts as holding no number.
        if (value > (std::int64_t{1} << 58))
            return 0;
        value = value * 10 + (row[i] - '0');
        any = true;
    }
    if (!any || i >= row.size() || row[i] != ':')
        return 0;
    return value;
}

std::string playerRow(std::string_view name, std::string_view rating) {
    std::string out;
    appendFixed(out, name, 14);
    out.append(rating);
    return out;
}

std::string shownPlayerRow(std::string_view storedName, std::string_view rating) {
    std::string out(layout::bareName(storedName));
    // A 10-byte name gets 4 blanks; one of 14 bytes or more still gets 1, keeping it apart from
    // the rating.
    out.append(out.size() < 14 ? 14 - out.size() : 1, ' ');
    out.append(rating);
    return out;
}

std::string handRow(std::string_view label, std::string_view word, std::int64_t points,
                    std::string_view outcome) {
    std::string out = " ";
    out.append(label);
    out += ':';
    appendFixed(out, word, 12);
    out += '[';
    appendRight(out, points, 5);
    out += "]:";
    out.append(outcome);
    return out;
}

std::string drawnHandRow(std::string_view label, std::string_view outcome) {
    // The 12 and 5 blanks match the word and points widths in handRow, so both kinds of row line
    // up.
    std::string out = " ";
    out.append(label);
    out += ":            [     ]:";
    out.append(outcome);
    return out;
}

std::string rankingRow(std::string_view head, std::int64_t total) {
    std::string out;
    appendFixed(out, head, 23);
    out.append(std::to_string(total));
    out.append(layout::kTen);
    return out;
}

} // namespace zuvex::score::rows
