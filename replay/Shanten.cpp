#include "replay/Shanten.h"

#include "replay/SuitTable.h"

#include <algorithm>
#include <array>

namespace zuvex::replay {

namespace {

using Needs = SuitTable::Needs;

constexpr int kFar = 255;
constexpr std::array<int, 13> kOrphans = {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33};

// Best split of m sets and p pairs over two groups.
Needs combine(const Needs& a, const Needs& b) {
    Needs r;
    r.fill(kFar);
    for (int p = 0; p <= 1; ++p)
        for (int m = 0; m <= 4; ++m) {
            int best = kFar;
            for (int pa = 0; pa <= p; ++pa)
                for (int ma = 0; ma <= m; ++ma)
                    best = std::min(best, a[static_cast<std::size_t>(ma + 5 * pa)] +
                                              b[static_cast<std::size_t>(m - ma + 5 * (p - pa))]);
            r[static_cast<std::size_t>(m + 5 * p)] =
                static_cast<std::uint8_t>(std::min(best, kFar));
        }
    return r;
}

// Tiles to add for exactly m sets and one pair, the group a beside the rest r.
int withPair(const Needs& a, const Needs& r, int m) {
    int best = kFar;
    for (int pa = 0; pa <= 1; ++pa)
        for (int ma = 0; ma <= m; ++ma)
            best = std::min(best, a[static_cast<std::size_t>(ma + 5 * pa)] +
                                      r[static_cast<std::size_t>(m - ma + 5 * (1 - pa))]);
    return best;
}

struct Groups {
    std::array<std::uint32_t, 4> pattern{}; // m, p, s, honours
    std::array<std::uint32_t, 4> power{};   // base-5 place of each kind's digit, by group
    int tiles = 0;
};

Groups groupsOf(const TileCounts& hand) {
    Groups g;
    for (int k = kTileKinds - 1; k >= 0; --k) {
        const int c = std::min<int>(hand[static_cast<std::size_t>(k)], 4);
        g.tiles += c;
        auto& p = g.pattern[static_cast<std::size_t>(k / 9)];
        p = p * 5 + static_cast<std::uint32_t>(c);
    }
    return g;
}

std::uint32_t placeOf(int kind) {
    std::uint32_t p = 1;
    for (int i = 0; i < kind % 9; ++i)
        p *= 5;
    return p;
}

const Needs& needsOf(const SuitTable& t, int group, std::uint32_t pattern) {
    return group == 3 ? t.honours(pattern) : t.suit(pattern);
}

// Tiles to add for seven different pairs (hand of up to 14 tiles).
int sevenPairsNeed(const TileCounts& hand) {
    int pairs = 0;
    int singles = 0;
    for (const auto c : hand) {
        if (c >= 2)
            ++pairs;
        else if (c == 1)
            ++singles;
    }
    pairs = std::min(pairs, 7);
    return 14 - 2 * pairs - std::min(singles, 7 - pairs);
}

// Tiles to add for the thirteen orphans.
int orphansNeed(const TileCounts& hand) {
    int kinds = 0;
    bool pair = false;
    for (const int k : kOrphans) {
        const auto c = hand[static_cast<std::size_t>(k)];
        kinds += c > 0 ? 1 : 0;
        pair = pair || c >= 2;
    }
    return 14 - kinds - (pair ? 1 : 0);
}

} // namespace

int Shanten::of(const TileCounts& hand, bool closed) {
    return analyse(hand, closed).shanten;
}

Shanten::Result Shanten::analyse(const TileCounts& hand, bool closed) {
    const SuitTable& table = SuitTable::instance();
    TileCounts capped = hand;
    for (auto& c : capped)
        c = std::min<std::uint8_t>(c, 4);
    const Groups g = groupsOf(capped);
    const int sets = std::min(g.tiles / 3, 4);
    const bool closedForms = closed && g.tiles >= 13;

    std::array<const Needs*, 4> group{};
    for (int i = 0; i < 4; ++i)
        group[static_cast<std::size_t>(i)] =
            &needsOf(table, i, g.pattern[static_cast<std::size_t>(i)]);
    // rest[i]: the three groups other than i, combined.
    std::array<Needs, 4> rest;
    rest[0] = combine(combine(*group[1], *group[2]), *group[3]);
    rest[1] = combine(combine(*group[0], *group[2]), *group[3]);
    rest[2] = combine(combine(*group[0], *group[1]), *group[3]);
    rest[3] = combine(combine(*group[0], *group[1]), *group[2]);

    int need = withPair(*group[0], rest[0], sets);
    if (closedForms)
        need = std::min({need, sevenPairsNeed(capped), orphansNeed(capped)});

    Result r;
    r.shanten = need - 1;
    if (g.tiles % 3 != 1)
        return r;
    // One tile more: its group's pattern grows by one digit; the hand then needs one tile less
    // when the drawn tile helps.
    for (int k = 0; k < kTileKinds; ++k) {
        const auto ks = static_cast<std::size_t>(k);
        if (capped[ks] >= 4)
            continue;
        const int gi = k / 9;
        const auto gs = static_cast<std::size_t>(gi);
        const Needs& grown = needsOf(table, gi, g.pattern[gs] + placeOf(k));
        int after = withPair(grown, rest[gs], std::min((g.tiles + 1) / 3, 4));
        if (closedForms) {
            TileCounts more = capped;
            ++more[ks];
            after = std::min({after, sevenPairsNeed(more), orphansNeed(more)});
        }
        if (after < need)
            r.improving |= std::uint64_t{1} << k;
    }
    return r;
}

} // namespace zuvex::replay
