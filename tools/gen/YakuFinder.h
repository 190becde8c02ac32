#pragma once
// The scoring patterns (yaku) of a complete hand that the generator recognises. Enough for
// realistic outcome lines; a hand without any of them may not win.
#include "tools/gen/PlayerHand.h"
#include "tools/gen/Words.h"

#include <cstdint>

namespace zuvex::gen {

struct WinContext {
    bool selfDraw = false;
    bool lastTile = false; // the last tile of the live wall (drawn, or its discard)
    bool afterKan = false; // won on a kan's replacement draw
    int seatWind = 27;     // kinds of 東..北
    int roundWind = 27;
};

struct YakuList {
    std::uint32_t bits = 0; // 1 << Yaku
    int han = 0;
    bool sevenPairs = false;

    bool has(Yaku y) const { return (bits & (1u << static_cast<int>(y))) != 0; }
    bool empty() const { return bits == 0; }
};

class YakuFinder {
public:
    // The yaku of a complete hand; the hand's shape holds the winning tile.
    static YakuList find(const PlayerHand& hand, const WinContext& context);
    // Tiles of the kinds that the indicators point at, in the concealed tiles and the melds.
    static int countDora(const PlayerHand& hand, const int* indicatorKinds, int indicators);
};

} // namespace zuvex::gen
