#pragma once
// Tiles as the generator handles them: a kind 0-33 (1m-9m, 1p-9p, 1s-9s, 東南西北白発中) plus a
// red flag for the red fives. Two tiles of the same kind and flag are interchangeable, so this is
// all the identity a tile needs. The value is twice the kind, plus one for a plain tile: values
// then compare in hand order, a red five right before the plain fives of its suit (the order the
// replay sorts hands into).
#include <cstdint>
#include <string>

namespace zuvex::gen {

using Tile = std::uint8_t;

constexpr int KindCount = 34;
constexpr int FirstHonour = 27;
constexpr int East = 27;
constexpr int White = 31;
constexpr int TileValues = 2 * KindCount;

constexpr int kindOf(Tile t) {
    return t >> 1;
}
constexpr bool isRed(Tile t) {
    return (t & 1) == 0;
}
constexpr Tile makeTile(int kind, bool red = false) {
    return static_cast<Tile>(2 * kind + (red ? 0 : 1));
}

constexpr bool isHonour(int kind) {
    return kind >= FirstHonour;
}
constexpr int suitOf(int kind) {
    return kind / 9;
} // 0 m, 1 p, 2 s, 3 honours
constexpr int digitOf(int kind) {
    return kind % 9 + 1;
}
constexpr bool isTerminalOrHonour(int kind) {
    return isHonour(kind) || digitOf(kind) == 1 || digitOf(kind) == 9;
}
constexpr bool isFive(int kind) {
    return !isHonour(kind) && digitOf(kind) == 5;
}

// The tile that a dora indicator of this kind points at: 1-9 round within a suit, winds round,
// dragons round (the successor order of the tile-order tables).
constexpr int doraAfter(int kind) {
    if (!isHonour(kind))
        return digitOf(kind) == 9 ? kind - 8 : kind + 1;
    if (kind < White)
        return kind == East + 3 ? East : kind + 1;
    return kind == White + 2 ? White : kind + 1;
}

// The two bytes of the CP932 tile code: "1m".."9s", "5M"/"5P"/"5S" for red fives, the honour's
// kanji for honours.
const char* tileCode(Tile t);

inline void appendTileCode(std::string& out, Tile t) {
    out.append(tileCode(t), 2);
}

// The kind of the two-byte tile code at code[0..1] (upper-case fives included), or -1.
int kindOfCode(const char* code);

// Appends the code of the kind in lower case (as a kan token names its tile).
inline void appendKindCode(std::string& out, int kind) {
    appendTileCode(out, makeTile(kind));
}

} // namespace zuvex::gen
