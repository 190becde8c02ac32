#include "replay/Shanten.h"

#include "replay/SuitTable.h"

#include <algorithm>
#include <array>

namespace zuvex::replay {

namespace {

using Needs = SuitTable::Needs;

constexpr int kFar = 255;

// Best split of m sets and p pairs over two groups.
Needs combine(const Needs& a, const Needs& b) {
    Needs r;
    for (int m = 0; m <= 4; ++m) {
        int none = kFar;
        int pair = kFar;
        for (int ma = 0; ma <= m; ++ma) {
            const auto i = static_cast<std::size_t>(ma);
            const auto j = static_cast<std::size_t>(m - ma);
            none = std::min(none, a[i] + b[j]);
            pair = std::min({pair, a[i + 5] + b[j], a[i] + b[j + 5]});
        }
        r[static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(std::min(none, kFar));
        r[static_cast<std::size_t>(m + 5)] = static_cast<std::uint8_t>(std::min(pair, kFar));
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

const SuitTable::Entry& entryOf(const SuitTable& t, int group, std::uint32_t pattern) {
    return group == 3 ? t.honours(pattern) : t.suit(pattern);
}

// Seven different pairs: the kinds held twice or more and once.
struct PairCounts {
    int pairs = 0;
    int singles = 0;
    int need() const {
        const int p = std::min(pairs, 7);
        return 14 - 2 * p - std::min(singles, 7 - p);
    }
};

// Thirteen orphans: the orphan kinds held, and whether one is held twice.
struct OrphanCounts {
    int kinds = 0;
    bool pair = false;
    int need() const { return 14 - kinds - (pair ? 1 : 0); }
};

bool isOrphan(int kind) {
    return kind >= 27 || kind % 9 == 0 || kind % 9 == 8;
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

    std::array<const SuitTable::Entry*, 4> entry{};
    std::array<const Needs*, 4> group{};
    for (int i = 0; i < 4; ++i) {
        const auto is = static_cast<std::size_t>(i);
        entry[is] = &entryOf(table, i, g.pattern[is]);
        group[is] = &entry[is]->needs;
    }
    // rest[i]: the three groups other than i, combined; only a hand of 3n+1 tiles needs all four.
    const bool improving = g.tiles % 3 == 1;
    const Needs front = combine(*group[0], *group[1]);
    const Needs back = combine(*group[2], *group[3]);
    std::array<Needs, 4> rest;
    rest[0] = combine(*group[1], back);
    if (improving) {
        rest[1] = combine(*group[0], back);
        rest[2] = combine(front, *group[3]);
        rest[3] = combine(front, *group[2]);
    }

    const int standard = withPair(*group[0], rest[0], sets);
    PairCounts pairs;
    OrphanCounts orphans;
    if (closedForms) {
        for (int k = 0; k < kTileKinds; ++k) {
            const auto c = capped[static_cast<std::size_t>(k)];
            pairs.pairs += c >= 2 ? 1 : 0;
            pairs.singles += c == 1 ? 1 : 0;
            if (isOrphan(k)) {
                orphans.kinds += c > 0 ? 1 : 0;
                orphans.pair = orphans.pair || c >= 2;
            }
        }
    }
    const int need = closedForms ? std::min({standard, pairs.need(), orphans.need()}) : standard;

    Result r;
    r.shanten = need - 1;
    if (!improving)
        return r;
    // A tile helps when it lowers a form at its best by one (no form drops by more). For the sets,
    // that is one of the tiles that lower a group's need in a split of the sets that is best.
    if (standard == need) {
        for (int gi = 0; gi < 4; ++gi) {
            const auto gs = static_cast<std::size_t>(gi);
            const auto& better = entry[gs]->better;
            std::uint64_t mask = 0;
            for (int p = 0; p <= 1; ++p)
                for (int m = 0; m <= sets; ++m) {
                    const auto c = static_cast<std::size_t>(m + 5 * p);
                    const auto other = static_cast<std::size_t>(sets - m + 5 * (1 - p));
                    if ((*group[gs])[c] + rest[gs][other] == standard)
                        mask |= better[c];
                }
            r.improving |= mask << (9 * gi);
        }
    }
    if (closedForms && (pairs.need() == need || orphans.need() == need)) {
        for (int k = 0; k < kTileKinds; ++k) {
            const auto c = capped[static_cast<std::size_t>(k)];
            if (c >= 4)
                continue;
            PairCounts p = pairs;
            if (c == 0) {
                ++p.singles;
            } else if (c == 1) {
                ++p.pairs;
                --p.singles;
            }
            OrphanCounts o = orphans;
            if (isOrphan(k)) {
                o.kinds += c == 0 ? 1 : 0;
                o.pair = o.pair || c == 1;
            }
            if ((pairs.need() == need && p.need() < need) ||
                (orphans.need() == need && o.need() < need))
                r.improving |= std::uint64_t{1} << k;
        }
    }
    return r;
}

} // namespace zuvex::replay
