#pragma once
// Tile codes of the score text (CP932, see replay/Tiles.h) as the numbers of the tenhou.net/6
// log: 11-19 man, 21-29 pin, 31-39 sou, 41-47 東南西北白発中, 51/52/53 the red fives, which the
// score text writes as the upper-case variants 5M/5P/5S. Another upper-case digit counts as its
// plain tile (the text has no red tile but the fives).
#include "replay/Tile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zuvex::exporter {

namespace detail {
// The number of each tile, at 2 * kind + red (kinds 0..33).
inline constexpr std::array<std::uint8_t, 68> kNumberOfTile = [] {
    std::array<std::uint8_t, 68> n{};
    for (int kind = 0; kind < 34; ++kind)
        for (int red = 0; red < 2; ++red) {
            const int suit = kind / 9, digit = kind % 9 + 1;
            n[static_cast<std::size_t>(2 * kind + red)] = static_cast<std::uint8_t>(
                kind >= 27 ? 41 + (kind - 27)
                           : (red && digit == 5 ? 51 + suit : 10 * (suit + 1) + digit));
        }
    return n;
}();
} // namespace detail

// The number of a tile (the same as of its code); 0 for replay::kNoTile or any kind past 33.
constexpr int tenhouTile(replay::Tile t) {
    return t.kind < 34 ? detail::kNumberOfTile[2u * t.kind + (t.red ? 1u : 0u)] : 0;
}

// The number of a tile code; 0 when code is no tile code.
inline int tenhouTile(std::string_view code) {
    const auto t = replay::tileFromCode(code);
    return t ? tenhouTile(*t) : 0;
}

// The number without red: 51/52/53 become 15/25/35, everything else stays.
constexpr int plainTile(int tile) {
    return tile > 50 ? (tile - 50) * 10 + 5 : tile;
}

// The dora indicator of a dora tile (both plain numbers): the tile before it in the dora order
// (1 before 2 ... 9 before 1 within a suit, 北 before 東, 中 before 白).
int indicatorOf(int doraTile);

// The dora tile an indicator shows (the inverse of indicatorOf).
int doraOf(int indicator);

} // namespace zuvex::exporter
