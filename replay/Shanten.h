#pragma once
// Shanten: how far a hand is from complete. The number is the least count of tile swaps (for a
// hand of 3n+1 tiles, of tiles drawn) that makes a complete hand, minus one: -1 for a complete
// hand, 0 for a ready one. Three forms count, the least wins: sets and a pair (melds already
// count as sets), and, for a closed hand of 13 or 14 tiles, seven different pairs and the
// thirteen orphans. No hand holds a fifth tile of a kind, so four in the hand cannot be waited on.
#include "replay/TileKind.h"

#include <cstdint>

namespace zuvex::replay {

class Shanten {
public:
    struct Result {
        int shanten = 0;
        // Bit k set: drawing a tile of kind k lowers the shanten of a hand of 3n+1 tiles (at 0, the
        // waits). Always 0 for other hands.
        std::uint64_t improving = 0;
    };

    // hand: the concealed tiles (counts above 4, only in broken records, are taken as 4); closed:
    // the hand has no melds. A hand of 3n+2 tiles is measured as it stands.
    static int of(const TileCounts& hand, bool closed);

    // The shanten and, for a hand of 3n+1 tiles, the kinds that improve it.
    static Result analyse(const TileCounts& hand, bool closed);
};

} // namespace zuvex::replay
