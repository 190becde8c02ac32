#pragma once
// The shuffled tiles of one hand: the live wall that players draw from and the dead wall of 14
// tiles (4 replacement draws for kans, 5 dora and 5 ura-dora indicators). A kan's replacement
// draw comes from the dead wall and the live wall gives up its last tile to keep it at 14.
#include "tools/gen/Random.h"
#include "tools/gen/Tiles.h"

#include <array>

namespace zuvex::gen {

class Wall {
public:
    // Three-player walls leave out 2m-8m (108 tiles). With red fives, one five of each suit that
    // is in play is red.
    void shuffle(Random& random, bool threePlayers, bool redFives);

    int liveLeft() const { return liveEnd_ - next_; }
    Tile drawLive() { return tiles_[next_++]; }
    // Deals count tiles from the live wall.
    const Tile* deal(int count) {
        const Tile* first = &tiles_[next_];
        next_ += count;
        return first;
    }
    // A kan's replacement draw; at most 4 per hand. The live wall must not be empty.
    Tile drawReplacement() {
        --liveEnd_;
        return tiles_[size_ - 1 - replacements_++];
    }
    int replacementsLeft() const { return 4 - replacements_; }
    // Dora indicator i (0 for the first, one more per kan) and ura-dora indicator i, 0-4.
    Tile indicator(int i) const { return tiles_[size_ - 5 - i]; }
    Tile uraIndicator(int i) const { return tiles_[size_ - 10 - i]; }

private:
    std::array<Tile, 136> tiles_{};
    int size_ = 0;
    int next_ = 0;
    int liveEnd_ = 0;
    int replacements_ = 0;
};

} // namespace zuvex::gen
