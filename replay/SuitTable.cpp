#include "replay/SuitTable.h"

#include <algorithm>

namespace zuvex::replay {

namespace {

// Class c = m + 5 * p: m sets and p pairs, 3m + 2p tiles. Bit c of a mask stands for class c.
constexpr std::uint16_t kOneMoreSet = 0x1EF; // the classes whose m can grow (m < 4)
constexpr int kClasses = 10;
constexpr int kMostTiles = 14; // a hand holds at most 14 tiles of one group

constexpr int classTiles(int c) {
    return 3 * (c % 5) + 2 * (c / 5);
}

// Classes of exactly n tiles, and of more than n tiles.
constexpr std::uint16_t classesOfSize(int n) {
    std::uint16_t mask = 0;
    for (int c = 0; c < kClasses; ++c)
        mask |= classTiles(c) == n ? std::uint16_t(1u << c) : 0;
    return mask;
}
constexpr std::uint16_t classesAbove(int n) {
    std::uint16_t mask = 0;
    for (int c = 0; c < kClasses; ++c)
        mask |= classTiles(c) > n ? std::uint16_t(1u << c) : 0;
    return mask;
}

// Counts of the tiles of one group as base-5 digits, stepped through the patterns in index order.
struct Digits {
    std::array<int, 9> d{};
    int sum = 0;
    int n = 0;
    void next() {
        for (int i = 0; i < n; ++i) {
            auto& v = d[static_cast<std::size_t>(i)];
            if (v < 4) {
                ++v;
                ++sum;
                return;
            }
            v = 0;
            sum -= 4;
        }
    }
    void previous() {
        for (int i = 0; i < n; ++i) {
            auto& v = d[static_cast<std::size_t>(i)];
            if (v > 0) {
                --v;
                --sum;
                return;
            }
            v = 4;
            sum += 4;
        }
    }
    int operator[](int i) const { return d[static_cast<std::size_t>(i)]; }
};

// Three passes over the patterns of at most 14 tiles (larger patterns never occur in a hand):
// what each contains, which are part of some complete group of each class (with no count above
// 4), and from that the largest part of a complete group each holds. The tiles to add are the
// class's size minus that largest part.
std::vector<SuitTable::Needs> buildNeeds(int digits, bool chows) {
    int size = 1;
    std::array<int, 9> power{};
    for (int i = 0; i < digits; ++i) {
        power[static_cast<std::size_t>(i)] = size;
        size *= 5;
    }
    const auto pw = [&](int i) { return power[static_cast<std::size_t>(i)]; };
    const auto at = [](auto& v, int x) -> auto& {
        return v[static_cast<std::size_t>(x)];
    };

    // contains: the lowest tile present is left over, or in a pung, the pair or a chow starting
    // at it (nothing lower is present).
    std::vector<std::uint16_t> contains(static_cast<std::size_t>(size));
    Digits d;
    d.n = digits;
    contains[0] = 1;
    for (int x = 1; x < size; ++x) {
        d.next();
        if (d.sum > kMostTiles)
            continue;
        int i = 0;
        while (d[i] == 0)
            ++i;
        std::uint16_t bits = at(contains, x - pw(i));
        if (d[i] >= 3)
            bits |= static_cast<std::uint16_t>((at(contains, x - 3 * pw(i)) & kOneMoreSet) << 1);
        if (d[i] >= 2)
            bits |= static_cast<std::uint16_t>((at(contains, x - 2 * pw(i)) & 0x1F) << 5);
        if (chows && i + 2 < digits && d[i + 1] > 0 && d[i + 2] > 0)
            bits |= static_cast<std::uint16_t>(
                (at(contains, x - pw(i) - pw(i + 1) - pw(i + 2)) & kOneMoreSet) << 1);
        at(contains, x) = bits;
    }

    // part: a pattern of exactly a class's size that contains it is a complete group; a smaller
    // one is part of one when one tile more still is.
    std::vector<std::uint16_t> part(static_cast<std::size_t>(size));
    for (int x = size - 1; x >= 0; --x) {
        if (x != size - 1)
            d.previous();
        if (d.sum > kMostTiles)
            continue;
        std::uint16_t bits = at(contains, x) & classesOfSize(d.sum);
        const std::uint16_t larger = classesAbove(d.sum);
        if (d.sum < kMostTiles)
            for (int i = 0; i < digits; ++i)
                if (d[i] < 4)
                    bits |= at(part, x + pw(i)) & larger;
        at(part, x) = bits;
    }

    // kept: the most tiles of the pattern a complete group of each class can keep.
    std::vector<SuitTable::Needs> needs(static_cast<std::size_t>(size));
    for (int x = 0; x < size; ++x) {
        if (x != 0)
            d.next();
        if (d.sum > kMostTiles)
            continue;
        SuitTable::Needs kept{};
        for (int i = 0; i < digits; ++i) {
            if (d[i] == 0)
                continue;
            const auto& below = at(needs, x - pw(i)); // still holds "kept" below x
            for (std::size_t c = 0; c < kept.size(); ++c)
                kept[c] = std::max(kept[c], below[c]);
        }
        const std::uint16_t bits = at(part, x);
        for (int c = 0; c < kClasses; ++c)
            if (bits >> c & 1)
                kept[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(d.sum);
        at(needs, x) = kept;
    }
    for (int x = 0; x < size; ++x)
        for (int c = 0; c < kClasses; ++c) {
            auto& v = at(needs, x)[static_cast<std::size_t>(c)];
            v = static_cast<std::uint8_t>(classTiles(c) - v);
        }
    return needs;
}

// The needs of each pattern, and for each pattern of at most 13 tiles the tiles one more of which
// lowers each class's need.
std::vector<SuitTable::Entry> buildEntries(int digits, bool chows) {
    const std::vector<SuitTable::Needs> needs = buildNeeds(digits, chows);
    std::vector<SuitTable::Entry> entries(needs.size());
    Digits d;
    d.n = digits;
    for (std::size_t x = 0; x < needs.size(); ++x) {
        if (x != 0)
            d.next();
        auto& e = entries[x];
        e.needs = needs[x];
        if (d.sum >= kMostTiles)
            continue;
        std::size_t place = 1;
        for (int i = 0; i < digits; ++i, place *= 5) {
            if (d[i] == 4)
                continue;
            const auto& up = needs[x + place];
            for (std::size_t c = 0; c < e.better.size(); ++c)
                if (up[c] < needs[x][c])
                    e.better[c] = static_cast<std::uint16_t>(e.better[c] | (1u << i));
        }
    }
    return entries;
}

} // namespace

SuitTable::SuitTable() : suits_(buildEntries(9, true)), honours_(buildEntries(7, false)) {}

const SuitTable& SuitTable::instance() {
    static const SuitTable table;
    return table;
}

} // namespace zuvex::replay
