/*
 * Converts between tiles and their two-byte CP932 codes. A table built at compile time gives the
 * code of a tile; kindOfCode() goes back by comparing bytes and drops the red flag, so 5M and 5m
 * give the same kind.
 */
#include "tools/gen/Tiles.h"

namespace zuvex::gen {

namespace {
// 東南西北白発中 in CP932.
constexpr char HonourCodes[] = "\x93\x8c\x93\xec\x90\xbc\x96\x6b\x94\x92\x94\xad\x92\x86";
} // namespace

namespace {

// Codes of all tile values, two bytes each.
struct CodeTable {
    // The codes have no terminating zero, so readers must take exactly two bytes.
    char bytes[TileValues][2];
    constexpr CodeTable() : bytes{} {
        for (int t = 0; t < TileValues; ++t) {
            const int kind = kindOf(static_cast<Tile>(t));
            if (isHonour(kind)) {
                bytes[t][0] = HonourCodes[2 * (kind - FirstHonour)];
                bytes[t][1] = HonourCodes[2 * (kind - FirstHonour) + 1];
            } else {
                bytes[t][0] = static_cast<char>('0' + digitOf(kind));
                // Value 8 is kind 4 with the red flag and becomes 5M; value 9 becomes 5m.
                bytes[t][1] = (isRed(static_cast<Tile>(t)) ? "MPS" : "mps")[suitOf(kind)];
            }
        }
    }
};

constexpr CodeTable Codes;

} // namespace

const char* tileCode(Tile t) {
    // Values beyond the table get the code of 1m.
    return Codes.bytes[t < TileValues ? t : 1];
}

int kindOfCode(const char* code) {
    const char digit = code[0];
    const char suit = code[1];
    if (digit >= '1' && digit <= '9') {
        for (int g = 0; g < 3; ++g)
            if (suit == "mps"[g] || suit == "MPS"[g])
                return 9 * g + (digit - '1');
        return -1;
    }
    for (int h = 0; h < 7; ++h)
        if (code[0] == HonourCodes[2 * h] && code[1] == HonourCodes[2 * h + 1])
            return FirstHonour + h;
    return -1;
}

} // namespace zuvex::gen
