#include "stats/TitleDate.h"

#include <cstddef>

namespace zuvex::stats {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads 1..maxDigits digits at text[i]; -1 when there is none.
int readNumber(std::string_view text, std::size_t& i, std::size_t maxDigits) {
    int value = 0;
    std::size_t n = 0;
    while (i < text.size() && n < maxDigits && isDigit(text[i])) {
        value = value * 10 + (text[i] - '0');
        ++i;
        ++n;
    }
    return n == 0 ? -1 : value;
}

int dateValue(int year, int month, int day) {
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31)
        return 0;
    return year * 10000 + month * 100 + day;
}

// A date "yyyy<sep>m<sep>d" starting at text[start], which must end there or at a non-digit.
int dateAt(std::string_view text, std::size_t start, char sep) {
    std::size_t i = start;
    const int year = readNumber(text, i, 4);
    if (i - start != 4 || i >= text.size() || text[i] != sep)
        return 0;
    ++i;
    const int month = readNumber(text, i, 2);
    if (month < 0 || i >= text.size() || text[i] != sep)
        return 0;
    ++i;
    const int day = readNumber(text, i, 2);
    if (day < 0 || (i < text.size() && isDigit(text[i])))
        return 0;
    return dateValue(year, month, day);
}

} // namespace

int titleDate(std::string_view title) {
    for (std::size_t i = 0; i + 8 <= title.size(); ++i) {
        if (!isDigit(title[i]) || (i > 0 && isDigit(title[i - 1])))
            continue;
        if (const int date = dateAt(title, i, '/'); date != 0)
            return date;
    }
    return 0;
}

int parseDate(std::string_view text) {
    for (const char sep : {'/', '-'}) {
        const int date = dateAt(text, 0, sep);
        if (date != 0 && text.find_first_not_of("0123456789/-") == std::string_view::npos &&
            text.size() == 10)
            return date;
    }
    if (text.size() == 8 && text.find_first_not_of("0123456789") == std::string_view::npos) {
        std::size_t i = 0;
        const int year = readNumber(text, i, 4);
        const int month = readNumber(text, i, 2);
        const int day = readNumber(text, i, 2);
        return dateValue(year, month, day);
    }
    return 0;
}

} // namespace zuvex::stats
