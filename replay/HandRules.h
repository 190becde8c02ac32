#pragma once
// The hand rules: what a move does to its seat's concealed hand and melds, and how it is taken
// back. The one copy of these rules: the replay engine (which adds the table around them) and the
// hand tracker (hands only, for the export) both play moves through it.
//
// Hands and melds are score text (Tiles.h): a hand a run of tile codes, melds a run of three-byte
// units, newest meld first. Units that are no tile are kept as they are, so a broken record plays
// the same way everywhere.
#include "replay/Move.h"

#include <cstddef>
#include <string>

namespace zuvex::replay {

// One seat's tiles.
struct SeatTiles {
    std::string hand;
    std::string melds;
};

// What one move did to its seat's tiles: enough for its undo to take back exactly that.
struct HandChange {
    // The move changed the tiles as it says. False for a move that changes no tiles (R, A, E),
    // and for a call or kan the hand could not make (nothing changed then), or a discard of a
    // tile the hand does not hold (the hand is only sorted).
    bool changed = false;
    KanKind kan = KanKind::None;
    std::string handTaken;   // tiles taken out of the hand (D, N, C, K)
    std::string meldMade;    // meld text put in front of the melds (N, C, open or closed K)
    std::size_t addedAt = 0; // added K: byte offset of the "X" unit it inserted
    // N and open K: where the called tile lies in the meld, as calledSide gives it (1..3).
    int calledSide = 0;

    // A call that took the discard before it (its mark goes on that discard).
    bool claimed() const { return changed && !meldMade.empty() && kan != KanKind::Closed; }
};

// Plays m on its seat's tiles t. G, d, D, N, C and K change tiles; every other move leaves them.
// A call or kan whose tiles are not in the hand, or that lacks the discard it takes, changes
// nothing (changed false, kan None).
HandChange playOnTiles(const Move& m, SeatTiles& t);

// Takes back what playOnTiles(m, t) did, c being its result; the newest change of the seat.
// Returns false, changing nothing, when the change is not there to take back (a meld that is no
// longer first, an added kan unit that is gone).
bool undoOnTiles(const Move& m, SeatTiles& t, const HandChange& c);

} // namespace zuvex::replay
