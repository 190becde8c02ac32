#pragma once
// The hand rules: what a move does to its seat's concealed hand and melds, and how it is taken
// back, on tiles. The one set of these rules: the hand model (the trace and the analysis) and the
// export play every move through them.
//
// A move changes its seat's tiles as the score text means it, broken records included:
// - G puts its tile last in the hand.
// - D takes the last tile, whatever tile it names (the drawn tile stands last).
// - d takes the first tile equal to its own (a red five and a plain five differ) and sorts the
//   hand; a d of a tile the hand does not hold only sorts it.
// - N takes the discard before it: the long form ("1N5m5M") takes its two tiles as written, the
//   short form ("1N") the first two of the called tile's kind, red or not. C takes its two tiles
//   as written. The meld goes in front of the melds (newest first); the hand keeps its order.
// - K counts up to four tiles of its kind in the hand. One: the tile is added to the first meld
//   tile of that kind (newest meld first, whatever the meld), in front of it. Three and the
//   discard before it: an open kan. Four: a closed kan. The hand is sorted after a kan.
// - A call or kan that lacks its tiles or the discard it takes changes nothing, and nor does a
//   move that would put more tiles into a hand or a meld than its room holds (kHandRoom,
//   kMeldRoom, kMeldsRoom: far more than a played hand can reach).
// A called tile lies at the side of the seat it came from (calledSide); a chi's at side 1.
#include "replay/Move.h"
#include "replay/Tile.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace zuvex::replay {

// A move's tile field that holds no tile (missing, or a code that is no tile): it equals no tile
// a hand can hold.
inline constexpr Tile kNoTile{255, false};

// The tile of a code, kNoTile for anything else.
inline Tile tileOrNone(std::string_view code) {
    if (code.size() != 2)
        return kNoTile;
    const std::uint8_t t = detail::kTileOfUnit[static_cast<std::size_t>(
        (static_cast<unsigned char>(code[0]) << 8) | static_cast<unsigned char>(code[1]))];
    return t == 0 ? kNoTile : Tile{static_cast<std::uint8_t>((t & 0x7Fu) - 1), (t & 0x80u) != 0};
}

enum class MeldKind : std::uint8_t { Pon, Chi, OpenKan, ClosedKan, AddedKan };

struct MeldTile {
    enum class From : std::uint8_t { Hand, Called, Added };
    Tile tile;
    From from = From::Hand;
    friend bool operator==(const MeldTile&, const MeldTile&) = default;
};

// A move as the rules read it: the fields of Move (Move.h) that decide what it does, with its
// tiles as tiles.
struct TileMove {
    MoveAction action = MoveAction::Other;
    int seat = 0;     // the acting seat, 1..4 (Move::seat)
    int fromSeat = 0; // N, C, K: the seat whose discard it takes, 0 when none (Move::fromSeat)
    Tile tile = kNoTile, tile2 = kNoTile; // Move::tile, Move::tile2
    Tile calledTile = kNoTile;            // the discard taken (Move::calledTile)
    bool shortForm = false;               // Move::shortForm
};

// The move's fields as tiles.
TileMove tileMoveOf(const Move& m);

inline constexpr std::size_t kHandRoom = 32;
inline constexpr std::size_t kMeldRoom = 8;
inline constexpr std::size_t kMeldsRoom = 8;

struct HandMeld {
    MeldKind kind = MeldKind::Pon;
    std::uint8_t size = 0;
    std::array<MeldTile, kMeldRoom> tiles{}; // tiles[0..size) in the order they lie
    std::uint8_t side = 0;                   // the called tile's side 1..3 (a chi's 1); 0 closed
    std::uint8_t from = 0; // pon, chi, open kan: the seat (1..4) whose discard it called; else 0

    friend bool operator==(const HandMeld& a, const HandMeld& b) {
        if (a.kind != b.kind || a.size != b.size || a.side != b.side || a.from != b.from)
            return false;
        for (std::size_t i = 0; i < a.size; ++i)
            if (!(a.tiles[i] == b.tiles[i]))
                return false;
        return true;
    }
};

// One seat's tiles.
class SeatHand {
public:
    // Starts from a concealed hand and no melds; false (the hand left empty) when it holds more
    // than kHandRoom tiles.
    bool start(const Tile* tiles, std::size_t count);

    std::size_t handSize() const { return handSize_; }
    const Tile* hand() const { return hand_.data(); }
    const Tile& handTile(std::size_t i) const { return hand_[i]; }
    std::size_t meldCount() const { return meldCount_; }
    // Meld k, newest first.
    const HandMeld& meld(std::size_t k) const { return melds_[k]; }

    // G, D and d played as playOnHand plays them, for a reader that takes no move back (the
    // export): true when the move changed the tiles as it says (TileChange::changed).
    bool draw(Tile t) {
        if (t == kNoTile || handSize_ >= kHandRoom)
            return false;
        hand_[handSize_++] = t;
        return true;
    }
    bool discardDrawn() {
        if (handSize_ == 0)
            return false;
        --handSize_;
        if (inOrder_ > handSize_)
            inOrder_ = handSize_;
        return true;
    }
    bool discard(Tile t);

    friend bool operator==(const SeatHand& a, const SeatHand& b);

private:
    friend struct SeatHandRules;
    std::array<Tile, kHandRoom> hand_{};
    std::uint8_t handSize_ = 0;
    // The first inOrder_ tiles of the hand are known to be in order: a sort starts after them.
    // Only a shortcut (0 is always right): equality does not read it.
    std::uint8_t inOrder_ = 0;
    std::uint8_t meldCount_ = 0;
    std::array<HandMeld, kMeldsRoom> melds_{};
};

// What one move did to its seat's tiles: enough for its undo to take back exactly that.
struct TileChange {
    // The move changed the tiles as it says. False for a move that changes no tiles (R, A, E),
    // and for a call or kan the hand could not make (nothing changed then), or a discard of a
    // tile the hand does not hold (the hand is only sorted).
    bool changed = false;
    KanKind kan = KanKind::None;
    bool madeMeld = false; // N, C, open or closed K: a new meld stands first
    // Added K: the meld (newest first) it was added to and the added tile's place in it.
    std::uint8_t addedMeld = 0, addedAt = 0;
    MeldKind addedTo = MeldKind::Pon; // that meld's kind before
    // N and open K: the called tile's side (calledSide, 1..3).
    std::uint8_t calledSide = 0;
    // The hand's size before the move, and what of the hand the undo needs: G nothing (its tile
    // is last), D the tile it took (handBefore[0]), d, N, C and K the whole hand (a sort or a
    // tile taken from the middle loses the order).
    std::uint8_t sizeBefore = 0;
    enum class Kept : std::uint8_t { None, Size, Whole };
    Kept kept = Kept::None;
    std::array<Tile, kHandRoom> handBefore{};

    // A call that took the discard before it (its mark goes on that discard).
    bool claimed() const { return changed && madeMeld && kan != KanKind::Closed; }
    // N, C, K: the hand before the move (sizeBefore tiles).
    const Tile* before() const { return handBefore.data(); }
};

// Plays m on its seat's tiles h (the rules above).
TileChange playOnHand(const TileMove& m, SeatHand& h);

// Takes back what playOnHand(m, h) did, c being its result and the seat's newest change: the hand
// (in its order) and the melds are exactly those before it. Returns false, changing nothing, when
// the change is not there to take back (no meld to take off, an added tile that is gone).
bool undoOnHand(SeatHand& h, const TileChange& c);

} // namespace zuvex::replay
