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
    const char d = unit[0];
    if (d >= '1' && d <= '9') {
        const int digit = (d - '0') * 2;
        switch (unit[1]) {
        case 'M':
            return digit;
        case 'm':
            return digit + 1;
        case 'P':
            return 100 + digit;
        case 'p':
            return 100 + digit + 1;
        case 'S':
            return 200 + digit;
        case 's':
            return 200 + digit + 1;
        default:
            return 400;
        }
    }
    const int h = honourIndex(unit);
    return h >= 0 ? 300 + h : 400;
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
    // Insertion sort of (rank, unit) pairs: stable, and a hand holds 14 tiles or so; a broken
    // record with a longer hand still sorts, only slower.
    std::vector<std::pair<int, std::size_t>> keys;
    std::array<std::pair<int, std::size_t>, 32> small;
    std::pair<int, std::size_t>* k = small.data();
    if (n > small.size()) {
        keys.resize(n);
        k = keys.data();
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::pair<int, std::size_t> key{sortRank(text.substr(2 * i, 2)), i};
        std::size_t j = i;
        for (; j > 0 && k[j - 1].first > key.first; --j)
            k[j] = k[j - 1];
        k[j] = key;
    }
    std::string out;
    out.reserve(2 * n);
    for (std::size_t i = 0; i < n; ++i)
        out.append(text.substr(2 * k[i].second, 2));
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
