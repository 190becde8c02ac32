#include "replay/SuitTable.h"

#include <algorithm>

namespace zuvex::replay {

namespace {

// Bit m + 5 * p: the pattern contains m sets and p pairs.
constexpr std::uint16_t kOneMoreSet = 0x1EF; // the bits whose m can grow (m < 4)

std::vector<SuitTable::Needs> buildNeeds(int digits, bool chows) {
    int size = 1;
    std::array<int, 9> power{};
    for (int i = 0; i < digits; ++i) {
        power[static_cast<std::size_t>(i)] = size;
        size *= 5;
    }
    const auto pw = [&](int i) { return power[static_cast<std::size_t>(i)]; };

    // What each pattern contains, from smaller patterns: the lowest tile present is either left
    // over, or part of a pung, the pair or a chow starting at it (nothing lower is present).
    std::vector<std::uint16_t> contains(static_cast<std::size_t>(size));
    contains[0] = 1;
    std::array<int, 9> d{};
    for (int x = 1; x < size; ++x) {
        for (int i = 0, v = x; i < digits; ++i, v /= 5)
            d[static_cast<std::size_t>(i)] = v % 5;
        int i = 0;
        while (d[static_cast<std::size_t>(i)] == 0)
            ++i;
        const auto at = [&](int y) { return contains[static_cast<std::size_t>(y)]; };
        const int di = d[static_cast<std::size_t>(i)];
        std::uint16_t bits = at(x - pw(i));
        if (di >= 3)
            bits |= static_cast<std::uint16_t>((at(x - 3 * pw(i)) & kOneMoreSet) << 1);
        if (di >= 2)
            bits |= static_cast<std::uint16_t>((at(x - 2 * pw(i)) & 0x1F) << 5);
        if (chows && i + 2 < digits && d[static_cast<std::size_t>(i + 1)] > 0 &&
            d[static_cast<std::size_t>(i + 2)] > 0)
            bits |= static_cast<std::uint16_t>((at(x - pw(i) - pw(i + 1) - pw(i + 2)) & kOneMoreSet)
                                               << 1);
        contains[static_cast<std::size_t>(x)] = bits;
    }

    // Tiles to add: none when the pattern contains the sets, else one more than the best pattern
    // with one tile more (no count above 4). Every pattern with room grows towards the full one,
    // which contains everything, so each entry is finite.
    std::vector<SuitTable::Needs> needs(static_cast<std::size_t>(size));
    for (int x = size - 1; x >= 0; --x) {
        for (int i = 0, v = x; i < digits; ++i, v /= 5)
            d[static_cast<std::size_t>(i)] = v % 5;
        SuitTable::Needs best;
        best.fill(255);
        for (int i = 0; i < digits; ++i) {
            if (d[static_cast<std::size_t>(i)] == 4)
                continue;
            const auto& up = needs[static_cast<std::size_t>(x + pw(i))];
            for (std::size_t c = 0; c < best.size(); ++c)
                best[c] = std::min(best[c], up[c]);
        }
        const std::uint16_t bits = contains[static_cast<std::size_t>(x)];
        auto& out = needs[static_cast<std::size_t>(x)];
        for (std::size_t c = 0; c < out.size(); ++c)
            out[c] = (bits >> c) & 1  ? 0
                     : best[c] == 255 ? 255
                                      : static_cast<std::uint8_t>(best[c] + 1);
    }
    return needs;
}

} // namespace

SuitTable::SuitTable() : suits_(buildNeeds(9, true)), honours_(buildNeeds(7, false)) {}

const SuitTable& SuitTable::instance() {
    static const SuitTable table;
    return table;
}

} // namespace zuvex::replay
