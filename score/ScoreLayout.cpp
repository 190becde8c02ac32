/*
 * Recognises lines of CP932 score text and cuts them into fields. Searches from SjisText give
 * 1-based positions with 0 for no match, while string_view offsets are 0-based, so much of the
 * arithmetic here converts between the two. splitSegment takes apart what playerSegment cuts out,
 * and headlineWords does the same for headlineWindow. No state is kept between calls, and returned
 * views point into the caller's line, which must outlive them.
 */
#include "score/ScoreLayout.h"

#include "score/SjisText.h"

#include <algorithm>
#include <limits>

namespace zuvex::score::layout {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string playerMarker(int n) {
    return " [" + std::to_string(n) + "]";
}

} // namespace

bool isGameHeader(std::string_view line) {
    // Cheap byte test first: nearly every line lacks "=", and only a hit needs the walk over
    // character boundaries.
    return line.find(kGameMarker) != std::string_view::npos && sjisContains(line, kGameMarker);
}

// Counts back over the starting-hand lines and one outcome line: doraLine 10 with 6 brackets gives
// 10 - 4 - 1 = 5. With doraLine 4 and 3 brackets the result is 0, which is no line.
std::int64_t headlessHandStart(std::int64_t doraLine, std::int64_t brackets) {
    if (brackets < 3)
        return 0;
    const std::int64_t first = doraLine - std::min<std::int64_t>(brackets, 4) - 1;
    return first >= 1 ? first : 0;
}

bool endsHandRecord(std::string_view line) {
    // Every line of every record is asked: one pass tells the lines holding none of the markers
    // anywhere, and only the others are searched character by character.
    return endsHandRecord(line, line.size() >= 5 && kRecordEnds.heldIn(line));
}

bool endsHandRecord(std::string_view line, bool markersHeld) {
    if (line.size() < 5)
        return true;
    // The byte test can hit in the middle of a double-byte character, so a true flag only permits
    // the searches below, while a false one settles the answer.
    if (!markersHeld)
        return false;
    return sjisContains(line, kKyoku) || sjisContains(line, kHonba) ||
           sjisContains(line, kResult) || isGameHeader(line);
}

int recordPlayers(const std::vector<std::string>& record) {
    // Index 0 is the header and index 1 the outcome line, so a dora line at index 5 means 5 - 2 =
    // 3 players. The first dora line decides.
    for (std::size_t i = 2; i < record.size(); ++i)
        if (sjisContains(record[i], kDora))
            return i - 2 == 3 ? 3 : 4;
    return 4;
}

std::string_view gameTitle(std::string_view headerLine) {
    const std::size_t blank = headerLine.rfind(' '); // 0x20 is never a second byte
    // Leaving here also keeps blank - 6 from wrapping around. "===== ABC 2" has its last blank at
    // offset 9 and gives the 3 bytes "ABC".
    if (blank == std::string_view::npos || blank + 1 <= 7)
        return {};
    return headerLine.substr(6, blank - 6);
}

// kKyoku is also the second character of kRyukyoku, so it cannot mark a header alone.
bool isHandHeader(std::string_view line) {
    return sjisContains(line, kHonba) && sjisContains(line, kKyoku);
}

std::string_view playerSegment(std::string_view playerLine, int n, int playerCount) {
    const std::string own = playerMarker(n);
    const std::size_t at = sjisPos(playerLine, own);
    if (at == 0)
        return {};
    const std::size_t start = at - 1 + own.size(); // 0-based first byte of the segment
    std::size_t end = playerLine.size();
    if (n < playerCount) {
        const std::size_t next = sjisPos(playerLine, playerMarker(n + 1));
        if (next != 0)
            end = next - 1;
    }
    // The next marker may stand before this player's own, and end - start would then wrap around.
    // In " [1]A R10 [2]B" start is 4 and end is 9, which gives "A R10".
    if (end <= start)
        return {};
    return playerLine.substr(start, end - start);
}

int namedPlayers(std::string_view playerLine) {
    int n = 0;
    // Counting stops at the first gap: " [1]" and " [3]" without " [2]" count as one player.
    while (n < 4 && sjisContains(playerLine, playerMarker(n + 1)))
        ++n;
    return n;
}

bool threePlayerGame(std::string_view title, std::string_view playerLine, int firstHandPlayers) {
    return sjisContains(title, kSannin) || namedPlayers(playerLine) == 3 || firstHandPlayers == 3;
}

PlayerSegment splitSegment(std::string_view segment) {
    PlayerSegment out;
    const std::size_t r = sjisLastPos(segment, "R");
    // Another writer's segment ("name/rank/sex R1234") has its rating after its fields: an "R"
    // before the last "/" belongs to the name, and without a later one there is no rating.
    const std::size_t slash = sjisLastPos(segment, "/");
    // An absent "R" is 0, so this also takes a segment with a "/" and no "R" at all.
    if (slash != 0 && r < slash) {
        out.name = std::string(segment);
        return out;
    }
    if (r == 0) {
        out.rating = std::string(segment.substr(0, 10));
        return out;
    }
    // r is 1-based: "AB R1500" has r = 4 and gives the name "AB ", trailing blank kept, and the
    // rating "R1500".
    out.name = std::string(segment.substr(0, r - 1));
    out.rating = std::string(segment.substr(r - 1, 10));
    return out;
}

std::int64_t startPoints(std::string_view playerLine) {
    const std::size_t at = sjisPos(playerLine, kMochiten);
    if (at == 0)
        return kDefaultStartPoints;
    std::size_t i = at - 1 + kMochiten.size();
    const std::size_t first = i;
    while (i < playerLine.size() && isDigit(playerLine[i]))
        ++i;
    if (i == first)
        return kDefaultStartPoints;
    const auto value = toInteger(playerLine.substr(first, i - first));
    return value ? *value : kDefaultStartPoints;
}

std::size_t findStoredName(std::string_view text, std::string_view name,
                           std::size_t* matchedLength) {
    if (name.empty())
        return 0;
    std::size_t at = sjisPos(text, name);
    std::size_t length = name.size();
    if (at == 0) {
        const std::size_t slash = name.find('/'); // 0x2F is never a second byte
        if (slash != std::string_view::npos) {
            // The added blank keeps a bare "A" from matching the start of "AB". It counts in the
            // matched length, so "A/x/y" found as "A " gives 2.
            const std::string bare = std::string(name.substr(0, slash)) + " ";
            at = sjisPos(text, bare);
            length = bare.size();
        }
    }
    // On a miss matchedLength keeps its old value, so callers must check the returned position
    // first.
    if (at != 0 && matchedLength != nullptr)
        *matchedLength = length;
    return at;
}

std::vector<HeaderPair> headerPairs(std::string_view trimmedHeader) {
    std::vector<HeaderPair> pairs;
    const std::size_t p = sjisPos(trimmedHeader, ")");
    const std::size_t from = p + 1; // 0-based: two bytes after the ")"
    if (from >= trimmedHeader.size())
        return pairs;
    const std::string_view text = trimmedHeader.substr(from);
    std::size_t nameStart = std::string_view::npos;
    std::size_t nameEnd = 0;
    // 0x20 is never a second byte: the words split safely at blank bytes.
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end = text.find(' ', i);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view word = text.substr(i, end - i);
        const auto value = toInteger(word);
        if (value && nameStart != std::string_view::npos) {
            pairs.push_back({text.substr(nameStart, nameEnd - nameStart), *value});
            nameStart = std::string_view::npos;
        } else if (!value) {
            // nameStart stays at the first word while nameEnd moves on, so a name may hold blanks:
            // "x) A B +8000 C -8000" gives {"A B", 8000} and {"C", -8000}.
            if (nameStart == std::string_view::npos)
                nameStart = i;
            nameEnd = end;
        }
        i = end;
    }
    return pairs;
}

std::string_view bareName(std::string_view storedName) {
    const std::size_t slash = storedName.find('/'); // 0x2F is never a second byte
    std::string_view name = storedName.substr(0, slash);
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    return name;
}

std::optional<std::int64_t> toInteger(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so value cannot overflow 64 bits however long the text is. The
        // limit is one above the 32-bit maximum to let -2147483648 through; the test after the
        // loop refuses 2147483648 without a minus.
        if (value > kLimit)
            return std::nullopt;
    }
    if (!negative && value == kLimit)
        return std::nullopt;
    return negative ? -value : value;
}

std::string notIntegerMessage(std::string_view text) {
    // "'%s' は整数ではありません", built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on
    // "'" + std::string(text).
    std::string message(1, '\'');
    message += text;
    message += "' \x82\xCD\x90\xAE\x90\x94\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
    return message;
}

std::string_view headlineWindow(std::string_view trimmedHeader) {
    const std::size_t p = sjisPos(trimmedHeader, ")");
    // The cut to 20 bytes comes before the trim, so leading blanks shorten the window instead of
    // letting later bytes in.
    return trimLeadingBlanks(copyBytes(trimmedHeader, p + 2, 20));
}

std::array<std::string_view, 2> headlineWords(std::string_view window) {
    const std::size_t first = window.find(' ');
    if (first == std::string_view::npos)
        return {};
    const std::string_view rest = window.substr(first + 1);
    // Each blank ends a word: "A B C" gives "A" and "B", but two blanks after "A" leave the second
    // word empty.
    const std::size_t second = rest.find(' ');
    if (second == std::string_view::npos)
        return {window.substr(0, first), {}};
    return {window.substr(0, first), rest.substr(0, second)};
}

} // namespace zuvex::score::layout
