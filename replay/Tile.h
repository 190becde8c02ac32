#pragma once
// A tile as the hand model holds it: its kind and whether it is the variant with a picture of its
// own (the red five; the score text writes it with an upper-case suit letter, "5M"). The score
// text's two-byte codes (Tiles.h) are met only at the edge: tileFromCode and code.
#include "replay/TileKind.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuvex::replay {

struct Tile {
    std::uint8_t kind = 0; // 0..33: 1m..9m, 1p..9p, 1s..9s, 東 南 西 北 白 発 中 (TileKind.h)
    bool red = false;      // the variant; only a suited tile has one

    bool isHonour() const { return kind >= 27; }
    friend bool operator==(Tile, Tile) = default;
    // Hand order: by kind, the variant before its plain tile (as the score text writes "5M5m").
    friend bool operator<(Tile a, Tile b) {
        return a.kind != b.kind ? a.kind < b.kind : (a.red && !b.red);
    }
};

namespace detail {
// Every two-byte unit's tile as 1 + kind, with bit 7 for the variant; 0 for a unit that is no
// tile (Tile.cpp). Inline readers look it up: every tile of every move an export plays is read
// through it.
extern const std::array<std::uint8_t, 65536> kTileOfUnit;
} // namespace detail

// The tile of a two-byte code ("5m", "5M", "東"); nothing for anything else (裏, 立, a broken
// unit, an upper-case honour that does not exist).
inline std::optional<Tile> tileFromCode(std::string_view code) {
    if (code.size() != 2)
        return std::nullopt;
    const std::uint8_t t = detail::kTileOfUnit[static_cast<std::size_t>(
        (static_cast<unsigned char>(code[0]) << 8) | static_cast<unsigned char>(code[1]))];
    if (t == 0)
        return std::nullopt;
    return Tile{static_cast<std::uint8_t>((t & 0x7Fu) - 1), (t & 0x80u) != 0};
}

// The two-byte code of t, the exact inverse of tileFromCode.
std::string_view code(Tile t);

// The tiles of a hand text (a run of two-byte codes), in its order; nothing when a unit is no
// tile or a byte is left over.
std::optional<std::vector<Tile>> tilesFromText(std::string_view text);

// The hand text of tiles.
std::string textOf(const std::vector<Tile>& tiles);

} // namespace zuvex::replay
