#include "replay/TileKind.h"

#include "replay/Tiles.h"

namespace zuvex::replay {

namespace {

void addOne(TileCounts& counts, std::string_view code) {
    const int k = tileKind(code);
    if (k >= 0 && counts[static_cast<std::size_t>(k)] < 255)
        ++counts[static_cast<std::size_t>(k)];
}

} // namespace

int tileKind(std::string_view code) {
    if (code.size() != 2)
        return -1;
    // Called for every tile of every hand at every step: the suits without a search.
    if (code[0] >= '1' && code[0] <= '9') {
        const int digit = code[0] - '1';
        switch (code[1]) {
        case 'm':
        case 'M':
            return digit;
        case 'p':
        case 'P':
            return 9 + digit;
        case 's':
        case 'S':
            return 18 + digit;
        default:
            return -1;
        }
    }
    for (std::size_t h = 0; h < kHonours.size(); h += 2)
        if (kHonours[h] == code[0] && kHonours[h + 1] == code[1])
            return 27 + static_cast<int>(h / 2);
    return -1;
}

std::string_view kindCode(int kind) {
    if (kind < 0 || kind >= kTileKinds)
        return {};
    return kCanonicalOrder.substr(static_cast<std::size_t>(kind) * 2, 2);
}

void countTiles(std::string_view text, TileCounts& counts) {
    for (std::size_t i = 0; i + 2 <= text.size(); i += 2)
        addOne(counts, text.substr(i, 2));
}

void countMeldTiles(std::string_view melds, TileCounts& counts) {
    for (std::size_t i = 0; i + 3 <= melds.size(); i += 3)
        addOne(counts, melds.substr(i + 1, 2));
}

} // namespace zuvex::replay
