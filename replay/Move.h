#pragma once
// One line of a hand's move list, decoded once into fields. Read this header, not the hand model,
// to use the move list in an export, an analysis or a statistic.
//
// A move line is a token as the score text writes it after "* ", its digit the player's number
// 1..N (0 for a player the game does not have; see MoveListBuilder.h):
// "<seat><letter><tile><tile>", e.g. "1G5p" (seat 1 draws 5p), "3d東" (seat 3 discards 東 from the
// hand), "2N" (seat 2 pons the discard before it). Tile codes are two CP932 bytes each, kept
// exactly as written (upper-case variants "5M", honours as kanji).
#include "score/MoveToken.h"

#include <string>

namespace zuvex::replay {

// The action letters, as the score layer reads them (score/MoveToken.h).
using MoveAction = score::MoveAction;

// What a played kan was, decided by the tiles the hand held when it was played.
enum class KanKind {
    None,   // not a kan, not played, or a kan the hand could not make (nothing changed)
    Added,  // one tile added to a pon of the same tile
    Open,   // three hand tiles and the discard before it
    Closed, // four hand tiles
};

struct Move {
    std::string line; // the line as given
    // Display seat 1..4 of the line's first byte; 0 when it is no digit 1..4 ("0E", "[END]").
    int seat = 0;
    MoveAction action = MoveAction::Other;
    char letter = '\0'; // the action letter as written (second byte; '\0' when missing)
    // Tile fields: bytes 3-4 and 5-6 of the line, each empty when the line is too short.
    // G, d, D, K: tile is the tile. Long N: the two hand tiles. C: the two hand tiles, in the
    // order written (the meld keeps it).
    std::string tile;
    std::string tile2;
    // N written without tiles (three bytes or fewer): the two hand tiles are the called tile's,
    // matched without regard to the variant's case.
    bool shortForm = false;
    // Calls and wins on another seat's tile. For N, C and K: the seat and tile of the line
    // before when that line is a discard (d or D) with a tile by another seat 1..4, else 0 and
    // empty (an N or C without it is not played; a K without it can only be added or closed).
    // For A not on the seat's own turn: the seat and tile of the line before (a discard, or the
    // added kan robbed), else 0 and empty.
    int fromSeat = 0;
    std::string calledTile;
    // A: the line before is the same seat's (its draw, or its kan's replacement draw): tsumo.
    bool selfDrawn = false;
    // The line holds "[END]", the terminator after "0E": it is never played.
    bool listEnd = false;
    // D, d after the seat's own riichi declaration (the line before is "<seat>R"): the discard
    // lies sideways. Computed from the line before, whatever its seat.
    bool afterRiichi = false;

    bool isDiscard() const {
        return action == MoveAction::Discard || action == MoveAction::DiscardDrawn;
    }
    // N, C or K taking the discard before it (the only way an N or C can be played).
    bool takesDiscard() const { return fromSeat != 0 && action != MoveAction::Win; }
};

} // namespace zuvex::replay
