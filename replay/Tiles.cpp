#include "replay/Tiles.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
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
// hand text. A table of every two-byte unit: every discard ranks a whole hand.
constexpr std::array<std::uint16_t, 65536> kSortRank = [] {
    std::array<std::uint16_t, 65536> r{};
    r.fill(400);
    constexpr std::string_view kLetters = "MmPpSs";
    for (int digit = 1; digit <= 9; ++digit)
        for (std::size_t k = 0; k < kLetters.size(); ++k)
            r[static_cast<std::size_t>((('0' + digit) << 8) |
                                       static_cast<unsigned char>(kLetters[k]))] =
                static_cast<std::uint16_t>(100 * (k / 2) + 2 * digit + k % 2);
    for (std::size_t h = 0; h < 7; ++h)
        r[static_cast<std::size_t>((static_cast<unsigned char>(kHonours[2 * h]) << 8) |
                                   static_cast<unsigned char>(kHonours[2 * h + 1]))] =
            static_cast<std::uint16_t>(300 + h);
    return r;
}();

int sortRank(std::string_view unit) {
    return kSortRank[static_cast<std::size_t>((static_cast<unsigned char>(unit[0]) << 8) |
                                              static_cast<unsigned char>(unit[1]))];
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
    // Every hand tile and every sort asks: a switch instead of a walk over kHonours.
    switch ((static_cast<unsigned char>(code[0]) << 8) | static_cast<unsigned char>(code[1])) {
    case 0x938C: // 東
        return 0;
    case 0x93EC: // 南
        return 1;
    case 0x90BC: // 西
        return 2;
    case 0x966B: // 北
        return 3;
    case 0x9492: // 白
        return 4;
    case 0x94AD: // 発
        return 5;
    case 0x9286: // 中
        return 6;
    default:
        return -1;
    }
}

bool isTileCode(std::string_view code) {
    return suitIndex(code) > 0 || honourIndex(code) >= 0;
}

namespace {

// The place (1-based, in codes) of each two-byte code in kSuccessorOrder, by its two bytes, made
// at compile time; 0 for none. The table picture looks up its eight dora places every step.
constexpr std::size_t codeIndex(char first, char second) {
    return static_cast<std::size_t>(static_cast<unsigned char>(first)) << 8 |
           static_cast<unsigned char>(second);
}

constexpr std::array<std::uint8_t, 65536> makeSuccessorPlaces() {
    std::array<std::uint8_t, 65536> places{};
    // The first place wins, as a search from the start finds it.
    for (std::size_t i = kSuccessorOrder.size(); i >= 2; i -= 2)
        places[codeIndex(kSuccessorOrder[i - 2], kSuccessorOrder[i - 1])] =
            static_cast<std::uint8_t>(i / 2);
    return places;
}

constexpr std::array<std::uint8_t, 65536> kSuccessorPlaces = makeSuccessorPlaces();

} // namespace

std::string_view doraIndicator(std::string_view code) {
    if (code.size() != 2)
        return {};
    const std::size_t place = kSuccessorPlaces[codeIndex(code[0], code[1])];
    if (place == 0)
        return {};
    return kCanonicalOrder.substr(2 * (place - 1), 2);
}

std::string sortedHand(std::string_view text) {
    std::string out(text);
    sortHand(out);
    return out;
}

void sortHand(std::string& hand) {
    const std::size_t n = hand.size() / 2;
    // Every discard sorts a hand that is in order but for the drawn tile at its end: that case
    // moves the one tile to its place instead of sorting. Ties keep their order either way.
    if (n <= 32 && hand.size() % 2 == 0) {
        int rank[32];
        std::size_t firstOut = n;
        for (std::size_t i = 0; i < n; ++i) {
            rank[i] = sortRank(std::string_view(hand).substr(2 * i, 2));
            if (firstOut == n && i > 0 && rank[i - 1] > rank[i])
                firstOut = i;
        }
        if (firstOut == n)
            return;
        if (firstOut == n - 1) {
            std::size_t to = 0;
            while (rank[to] <= rank[n - 1])
                ++to;
            const char a = hand[2 * n - 2], b = hand[2 * n - 1];
            std::copy_backward(hand.begin() + static_cast<std::ptrdiff_t>(2 * to), hand.end() - 2,
                               hand.end());
            hand[2 * to] = a;
            hand[2 * to + 1] = b;
            return;
        }
    }
    // Insertion sort of keys (rank, then the unit's place): stable, and a hand holds 14 tiles or
    // so; a broken record with a longer hand still sorts, only slower. Every discard sorts, so
    // the small case stays on the stack and uninitialised.
    std::vector<std::uint64_t> large;
    std::uint64_t small[32];
    std::uint64_t* k = small;
    if (n > std::size(small)) {
        large.resize(n);
        k = large.data();
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t key =
            (static_cast<std::uint64_t>(sortRank(std::string_view(hand).substr(2 * i, 2))) << 32) |
            i;
        std::size_t j = i;
        for (; j > 0 && k[j - 1] > key; --j)
            k[j] = k[j - 1];
        k[j] = key;
    }
    char smallCopy[64];
    std::string largeCopy;
    const char* from = smallCopy;
    if (hand.size() <= sizeof smallCopy) {
        hand.copy(smallCopy, hand.size());
    } else {
        largeCopy = hand;
        from = largeCopy.data();
    }
    hand.resize(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = 2 * static_cast<std::size_t>(k[i] & 0xFFFFFFFFu);
        hand[2 * i] = from[at];
        hand[2 * i + 1] = from[at + 1];
    }
}

std::size_t handTilePos(std::string_view hand, std::string_view code, bool noCase) {
    if (code.size() != 2)
        return 0;
    for (std::size_t i = 0; i + 2 <= hand.size(); i += 2)
        if (sameCode(hand.substr(i, 2), code, noCase))
            return i + 1;
    return 0;
}

bool takeFromHand(std::string& hand, std::string_view code, bool noCase, std::string& taken) {
    const std::size_t p = handTilePos(hand, code, noCase);
    if (p == 0)
        return false;
    taken += '0';
    taken.append(hand, p - 1, 2);
    hand.erase(p - 1, 2);
    return true;
}

std::string ponMeld(char r, std::string_view calledTile, std::string_view taken) {
    std::string meld;
    const auto called = [&] {
        meld += r;
        meld += calledTile;
    };
    if (r == '1')
        called();
    meld += taken.substr(0, 3);
    if (r == '2')
        called();
    meld += taken.substr(3, 3);
    if (r == '3')
        called();
    return meld;
}

std::string openKanMeld(char r, std::string_view tile, std::string_view taken) {
    std::string meld;
    const auto called = [&] {
        meld += r;
        meld += tile;
    };
    if (r == '1') {
        called();
        meld += taken;
    } else if (r == '2') {
        meld += taken.substr(0, 3);
        called();
        meld += taken.substr(3);
    } else {
        meld += taken;
        called();
    }
    return meld;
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
