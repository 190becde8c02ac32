#pragma once
// The state of one hand in players and tiles, and the moves played on it one by one, each
// recording what it changed (its transition) so that undo() takes back exactly that. The hand's
// tiles follow the hand rules (SeatHand.h), the same the export plays by; the score text is met
// only in start() and the moves.
//
// Seats are the game's (Seat.h): the model knows nothing of who is drawn in front. Moves are the
// decoded move list of the hand (their seat 1..N is the player number).
#include "replay/Move.h"
#include "replay/MoveList.h"
#include "replay/Seat.h"
#include "replay/SeatHand.h"
#include "replay/Tile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zuvex::replay {

struct Meld {
    MeldKind kind = MeldKind::Pon;
    std::vector<MeldTile> tiles; // in the order they lie, left to right
    // Pon, chi, open kan: the seat whose discard was called.
    std::optional<Seat> calledFrom;
    // The side the called tile lies toward, as the score text's meld marker writes it (1..3, see
    // calledSide; a chi's is 1).
    int side = 0;
    friend bool operator==(const Meld&, const Meld&) = default;
};

// The mark a discard carries when another seat called it.
enum class ClaimMark : std::uint8_t { None, Pon, Chi, Kan };

struct Discard {
    Tile tile;
    bool drawn = false;    // the tile just drawn (tsumogiri)
    bool sideways = false; // the first discard after the seat's riichi declaration
    ClaimMark claimed = ClaimMark::None;
    friend bool operator==(const Discard&, const Discard&) = default;
};

struct SeatState {
    std::vector<Tile> concealed; // in the order the rules keep it (the drawn tile last)
    std::vector<Meld> melds;     // newest first
    std::vector<Discard> discards;
    bool riichi = false;      // declared
    bool riichiStood = false; // the declaration's discard was made and nobody won on it
    // The points the seat holds now: its points before the hand less the 1000 its riichi put on
    // the table once it stood (as the players' own viewers show them).
    std::int64_t points = 0;
    friend bool operator==(const SeatState&, const SeatState&) = default;
};

// What the winning tile was, told by the move before the win.
enum class WonOn : std::uint8_t {
    None,    // no win (yet)
    OwnDraw, // the winner's own draw (the move before was a draw)
    Discard, // the newest discard of the seat of the move before
    Kan,     // the kan made by the move before (robbed)
};

struct HandState {
    int seatCount = 4;
    std::array<SeatState, 4> seats;
    std::vector<Tile> dora; // the dora the hand lists (the tiles they stand for)
    std::vector<Tile> ura;  // the ura-dora it lists
    int doraShown = 1;      // indicators face up: one, and one more for each kan
    int wallCount = 0;      // tiles left to draw
    // Riichi sticks on the table now: the header's count at the start, and one for each riichi
    // that stood since.
    std::int64_t sticks = 0;
    std::optional<Seat> turn; // the seat of the newest move
    std::optional<Seat> winner;
    WonOn wonOn = WonOn::None;
    std::optional<Seat> wonFrom; // the seat of the move before the win
    int wonKanMeld = 0;          // WonOn::Kan: the index of that kan in wonFrom's melds
    bool ended = false;          // a win or the end of the hand was played
    friend bool operator==(const HandState&, const HandState&) = default;
};

// What one move changed: enough for undo() to take back exactly that.
struct Transition {
    Move move;
    bool applied = false; // false: the move changed nothing (a broken or unplayable move)
    Seat seat;
    TileChange tiles;          // the rules' record of the acting seat's tiles
    bool riichiBefore = false; // the acting seat's riichi before the move
    bool discarded = false;    // the move put a discard on the seat's pile
    bool riichiStood = false;  // the discard was the seat's riichi discard: 1000 paid
    // A win on the discard just made by a riichi declarer: that riichi did not stand, its 1000
    // went back to the declarer.
    std::optional<Seat> riichiTakenBack;
    std::optional<Seat> claimedSeat; // N, C, open K: whose newest discard it marked
    ClaimMark claimedBefore = ClaimMark::None;
    // The hand's scalars before the move.
    std::optional<Seat> turnBefore, winnerBefore, wonFromBefore;
    WonOn wonOnBefore = WonOn::None;
    int wonKanMeldBefore = 0;
    int doraShownBefore = 1, wallCountBefore = 0;
    bool endedBefore = false;
};

class HandModel {
public:
    // Starts from a hand record (the hand view's lines: header, outcome, starting hands, dora
    // line, move lines). points: each player's points before the hand. False, with the state
    // emptied, when the moves cannot be read or a starting hand or the dora line holds something
    // that is no tile.
    bool start(const std::vector<std::string>& record, bool sannin,
               const std::array<std::int64_t, 4>& points = {});
    // The same with the record's move list already built from it (buildMoveList succeeded), for
    // a caller that built it for its own use.
    bool start(const std::vector<std::string>& record, bool sannin, const MoveList& list,
               const std::array<std::int64_t, 4>& points = {});

    const HandState& state() const { return state_; }
    // The decoded moves of the hand, the last two being "0E" and "[END]".
    const std::vector<Move>& moves() const { return moves_; }
    // Moves played so far.
    int played() const { return static_cast<int>(history_.size()); }

    // Plays m (one of moves(), or any move of this hand's seats). A move naming something that is
    // no tile, a seat the game does not have, or a call or kan the hand cannot make changes
    // nothing (applied false); it is still recorded, so undo() takes back one move per play.
    const Transition& play(const Move& m);
    // Takes back the newest move played; false when none was.
    bool undo();

private:
    void playTiles(const Move& m, Transition& t);
    void noteWinningTile();
    void takeBackRiichiWonOn(Transition& t);

    HandState state_;
    // Each seat's tiles as the rules play them; state_'s concealed hands and melds follow them.
    std::array<SeatHand, 4> hands_;
    std::vector<Move> moves_;
    std::vector<Transition> history_;
};

// The score text of a meld (three-byte units: call marker, tile code).
std::string meldText(const Meld& meld);

} // namespace zuvex::replay
