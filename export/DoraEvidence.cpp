/*
 * Weighs two readings of a game's dora lists. The add methods only raise counters or set flags, so
 * hands may come in any order; decide then asks the strongest evidence first, and indicatorsOf
 * applies its answer to a list.
 */
#include "export/DoraEvidence.h"

#include "export/TenhouTiles.h"

#include <algorithm>
#include <array>

namespace zuvex::exporter {

namespace {

// A tile counts once for each matching list entry: two equal entries and three copies in the hand
// give 6.
int countDora(const std::vector<int>& tiles, const std::vector<int>& doraTiles) {
    int n = 0;
    for (const int d : doraTiles)
        n += static_cast<int>(std::count_if(tiles.begin(), tiles.end(),
                                            [d](int t) { return plainTile(t) == plainTile(d); }));
    return n;
}

} // namespace

void DoraEvidence::addLists(const std::vector<int>& dora, const std::vector<int>& ura) {
    if (ura.size() < dora.size())
        shortUra_ = true;
}

void DoraEvidence::addWin(const std::vector<int>& winnerTiles, const std::vector<int>& counted,
                          int named) {
    thread_local std::vector<int> shown;
    shown.clear();
    for (const int d : counted)
        shown.push_back(doraOf(d));
    const bool asTiles = countDora(winnerTiles, counted) == named;
    const bool asIndicators = countDora(winnerTiles, shown) == named;
    // When both readings give the named number, or neither does, the hand says nothing and no
    // counter moves.
    if (asTiles != asIndicators)
        ++(asTiles ? tiles_ : indicators_);
}

void DoraEvidence::addSeenTiles(const std::vector<int>& seen, const std::vector<int>& dora,
                                const std::vector<int>& ura) {
    SeenCounts counts{};
    for (const int t : seen)
        ++counts[static_cast<std::size_t>(plainTile(t))];
    addSeenCounts(counts, dora, ura);
}

void DoraEvidence::addSeenCounts(const SeenCounts& seen, const std::vector<int>& dora,
                                 const std::vector<int>& ura) {
    // Counts the tile that would lie on the table under each reading, on a fresh copy of the seen
    // counts. Three copies seen and the same tile listed twice make 5, which rules out the
    // indicator reading.
    const auto tooMany = [&](bool asTiles) {
        SeenCounts count = seen;
        for (const auto* list : {&dora, &ura})
            for (const int d : *list)
                ++count[static_cast<std::size_t>(asTiles ? indicatorOf(d) : plainTile(d))];
        return std::any_of(count.begin(), count.end(), [](int n) { return n > 4; });
    };
    tilesImpossible_ = tilesImpossible_ || tooMany(true);
    indicatorsImpossible_ = indicatorsImpossible_ || tooMany(false);
}

DoraListing DoraEvidence::decide() const {
    // If both readings are impossible, the flags cancel out and the votes decide.
    if (tilesImpossible_ != indicatorsImpossible_)
        return tilesImpossible_ ? DoraListing::Indicators : DoraListing::DoraTiles;
    if (tiles_ != indicators_)
        return tiles_ > indicators_ ? DoraListing::DoraTiles : DoraListing::Indicators;
    return shortUra_ ? DoraListing::Indicators : DoraListing::DoraTiles;
}

void indicatorsOf(const std::vector<int>& listed, DoraListing listing, std::vector<int>& out) {
    out.clear();
    for (const int d : listed)
        out.push_back(listing == DoraListing::Indicators ? d : indicatorOf(d));
}

} // namespace zuvex::exporter
