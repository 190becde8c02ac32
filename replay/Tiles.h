#pragma once
// Tile codes as the score text writes them (CP932 bytes): a suited tile is a digit and a suit
// letter ("5m"; an upper-case letter, "5M", is the variant with a picture of its own), an honour is
// one of the double-byte kanji 東南西北白発中. A hand text is a run of tile codes, a meld text a
// run of three-byte units (call marker, tile code), newest meld first.
#include <cstddef>
#include <string>
#include <string_view>

namespace zuvex::replay {

// The seven honours, two bytes each, in the order 東 南 西 北 白 発 中.
inline constexpr std::string_view kHonours = "\x93\x8C\x93\xEC\x90\xBC\x96"
                                             "k\x94\x92\x94\xAD\x92\x86";
// The honours plus the two drawing codes 裏 (a tile face down) and 立 (a hidden hand tile).
inline constexpr std::string_view kHonoursWithBacks = "\x93\x8C\x93\xEC\x90\xBC\x96"
                                                      "k\x94\x92\x94\xAD\x92\x86\x97\xA0\x97\xA7";
// 裏 and 立 on their own.
inline constexpr std::string_view kTileBack = "\x97\xA0";
inline constexpr std::string_view kHiddenTile = "\x97\xA7";

// The 36 codes in canonical order, and the code that follows each in the dora order (same
// position): 1..9 and back to 1 within a suit, 東南西北 round, 白発中 round, 裏 and 立 themselves.
inline constexpr std::string_view kCanonicalOrder =
    "1m2m3m4m5m6m7m8m9m1p2p3p4p5p6p7p8p9p1s2s3s4s5s6s7s8s9s"
    "\x93\x8C\x93\xEC\x90\xBC\x96"
    "k\x94\x92\x94\xAD\x92\x86\x97\xA0\x97\xA7";
inline constexpr std::string_view kSuccessorOrder =
    "2m3m4m5m6m7m8m9m1m2p3p4p5p6p7p8p9p1p2s3s4s5s6s7s8s9s1s"
    "\x93\xEC\x90\xBC\x96"
    "k\x93\x8C\x94\xAD\x92\x86\x94\x92\x97\xA0\x97\xA7";

// Suit index of a two-byte code: the position of its second byte in "mpsMPS" (1..6), 0 when the
// code is not a suited tile (its first byte must be a digit 1..9).
int suitIndex(std::string_view code);

// Honour index 0..6 (東 南 西 北 白 発 中), -1 when the code is not an honour.
int honourIndex(std::string_view code);

// True for exactly two bytes that form a suited tile, a variant or an honour.
bool isTileCode(std::string_view code);

// The indicator shown for a listed dora code: the canonical code at the position of code in the
// successor order. Empty when code is not in that order (for example an upper-case variant).
std::string_view doraIndicator(std::string_view code);

// The tiles of text in canonical hand order: m, p, s by digit, then 東 南 西 北 白 発 中. A tile
// and its upper-case variant of the same digit sort with the variant first ("5M5m"), the order the
// score text itself writes them in. Units that are no tile code sort after the honours, in their
// order. A trailing odd byte is dropped.
std::string sortedHand(std::string_view text);
// As sortedHand, in place.
void sortHand(std::string& hand);

// Direction of a called tile, as a value 0..3 for display seats 1..4: 1 the discarder sits at the
// caller's left, 2 opposite, 3 at the right, 0 the caller itself. The four-seat formula holds in a
// three-player game too.
constexpr int calledSide(int caller, int discarder) {
    int d = caller - discarder;
    if (d < 0)
        d += 4;
    return d;
}

// 1-based byte position of the first two-byte unit of hand equal to code (ASCII letters compared
// without case when noCase), searching whole units only; 0 when there is none or code is not two
// bytes long.
std::size_t handTilePos(std::string_view hand, std::string_view code, bool noCase);

// Takes the first unit of hand matching code (as handTilePos) out of hand and appends it to taken
// as a meld unit "0<code>" (a tile from the hand); false, with nothing changed, when there is none.
bool takeFromHand(std::string& hand, std::string_view code, bool noCase, std::string& taken);

// The meld text of a pon: taken, the two hand units ("0<code>" each), with the called tile's unit
// "<r><calledTile>" on the side of r (1: before them, 2: between, 3: after; 0: left out).
std::string ponMeld(char r, std::string_view calledTile, std::string_view taken);

// The meld text of an open kan: taken, the three hand units, with the called unit "<r><tile>"
// first (r 1), second (r 2) or last (otherwise).
std::string openKanMeld(char r, std::string_view tile, std::string_view taken);

// 1-based byte position of the tile code of the first meld unit whose tile equals code (so the
// call marker stands at the position before it); 0 when none.
std::size_t meldTilePos(std::string_view melds, std::string_view code, bool noCase);

} // namespace zuvex::replay
