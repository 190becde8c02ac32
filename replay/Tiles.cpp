#include "replay/Tiles.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace zuvex::replay {

namespace {

constexpr std::string_view kSuitLetters = "mpsMPS";

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameCode(std::string_view a, std::string_view b, bool noCase) {
    if (a.size() != 2 || b.size() != 2)
        return false;
    if (!noCase)
        return a == b;
    return lowerAscii(a[0]) == lowerAscii(b[0]) && lowerAscii(a[1]) == lowerAscii(b[1]);
}

// Sort rank of one unit: suit group (m, p, s, honours, no tile), then the rank inside the group,
// an upper-case variant right before the plain tile of its digit. A total order, so a sorted hand
// does not depend on the order its tiles came in: stepping back and forward again gives the same
// hand text.
int sortRank(std::string_view unit) {
    const int suit = suitIndex(unit);
    if (suit > 0) {
        const int variant = suit > 3 ? 0 : 1;
        return ((suit - 1) % 3) * 100 + (unit[0] - '0') * 2 + variant;
    }
    const int h = honourIndex(unit);
    if (h >= 0)
        return 300 + h;
    return 400;
}

} // namespace

int suitIndex(std::string_view code) {
    if (code.size() != 2 || code[0] < '1' || code[0] > '9')
        return 0;
    const auto k = kSuitLetters.find(code[1]);
    return k == std::string_view::npos ? 0 : static_cast<int>(k) + 1;
}

int honourIndex(std::string_view code) {
    if (code.size() != 2)
        return -1;
    for (std::size_t i = 0; i < kHonours.size(); i += 2)
        if (kHonours.substr(i, 2) == code)
            return static_cast<int>(i / 2);
    return -1;
}

bool isTileCode(std::string_view code) {
    return suitIndex(code) > 0 || honourIndex(code) >= 0;
}

std::string_view doraIndicator(std::string_view code) {
    if (code.size() != 2)
        return {};
    for (std::size_t i = 0; i < kSuccessorOrder.size(); i += 2)
        if (kSuccessorOrder.substr(i, 2) == code)
            return kCanonicalOrder.substr(i, 2);
    return {};
}

std::string HaiSort(std::string_view text) {
    const std::size_t n = text.size() / 2;
    // A hand holds at most a few dozen units even in a broken record: a small fixed buffer would
    // do, but a vector keeps any length safe.
    std::vector<std::pair<int, std::size_t>> keys;
    keys.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        keys.emplace_back(sortRank(text.substr(2 * i, 2)), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    out.reserve(2 * n);
    for (const auto& k : keys)
        out.append(text.substr(2 * k.second, 2));
    return out;
}

std::size_t handTilePos(std::string_view hand, std::string_view code, bool noCase) {
    if (code.size() != 2)
        return 0;
    for (std::size_t i = 0; i + 2 <= hand.size(); i += 2)
        if (sameCode(hand.substr(i, 2), code, noCase))
            return i + 1;
    return 0;
}

std::size_t meldTilePos(std::string_view melds, std::string_view code, bool noCase) {
    if (code.size() != 2)
        return 0;
    for (std::size_t i = 0; i + 3 <= melds.size(); i += 3)
        if (sameCode(melds.substr(i + 1, 2), code, noCase))
            return i + 2;
    return 0;
}

} // namespace zuvex::replay
