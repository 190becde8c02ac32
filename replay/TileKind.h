#pragma once
// Tile kinds for hand analysis: the 34 tiles as indexes 0..33 (1m..9m, 1p..9p, 1s..9s, then
// 東 南 西 北 白 発 中), the canonical order of the tile codes, and the count of each kind in a
// text. An upper-case variant ("5M") is the same kind as its plain tile.
#include <array>
#include <cstdint>
#include <string_view>

namespace zuvex::replay {

inline constexpr int kTileKinds = 34;

// How many tiles of each kind: a hand, or the tiles a player has seen.
using TileCounts = std::array<std::uint8_t, kTileKinds>;

// Kind 0..33 of a two-byte tile code, -1 for anything else (裏, 立, a broken unit).
int tileKind(std::string_view code);

// The plain code of a kind ("5m", "東"): two CP932 bytes.
std::string_view kindCode(int kind);

// Adds one to the count of every tile code in text, a run of two-byte units; units that are no
// tile are skipped. A count stops at 255.
void countTiles(std::string_view text, TileCounts& counts);

// The same for a meld text, a run of three-byte units (call marker, tile code).
void countMeldTiles(std::string_view melds, TileCounts& counts);

} // namespace zuvex::replay
