/*
 * Builds the tile set of one hand, shuffles it and resets the positions that the draw methods
 * move.
 */
#include "tools/gen/Wall.h"

namespace zuvex::gen {

void Wall::shuffle(Random& random, bool threePlayers, bool redFives) {
    size_ = 0;
    for (int kind = 0; kind < KindCount; ++kind) {
        if (threePlayers && kind >= 1 && kind <= 7)
            continue;
        for (int copy = 0; copy < 4; ++copy)
            tiles_[size_++] = makeTile(kind, redFives && copy == 0 && isFive(kind));
    }
    // Fisher-Yates shuffle: j may equal i, so a tile can also stay in place.
    for (int i = size_ - 1; i > 0; --i) {
        const int j = static_cast<int>(random.below(static_cast<std::uint32_t>(i + 1)));
        const Tile t = tiles_[i];
        tiles_[i] = tiles_[j];
        tiles_[j] = t;
    }
    next_ = 0;
    // Leaves 122 live tiles of 136, or 94 of 108.
    liveEnd_ = size_ - 14;
    replacements_ = 0;
}

} // namespace zuvex::gen
