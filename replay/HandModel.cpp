/*
 * Keeps two parallel pictures of a hand: SeatHand objects that carry out the tile moves, and a
 * HandState that copies their results and adds discard piles, points, sticks and the wall. start()
 * fills both from the record, then play() pushes a Transition, saves the scalars into it and
 * changes the state. undo() pops that Transition and reverses it, so moves come back strictly
 * newest first. The win handling looks one entry further back in the same history to learn what
 * was won on.
 */
#include "replay/HandModel.h"

#include "replay/MoveDecoder.h"
#include "replay/MoveListBuilder.h"
#include "score/HandScore.h"

#include <algorithm>

namespace zuvex::replay {

namespace {

// Tiles left to draw at the start: the wall less the dead wall (14) and the starting hands.
constexpr int kWallFourPlayers = 136 - 14 - 4 * 13;
// Gives 55, against 70 for four players; playTiles takes one off for each draw that changes a
// hand.
constexpr int kWallThreePlayers = 108 - 14 - 3 * 13;

char markerOf(const Meld& meld, MeldTile::From from) {
    switch (from) {
    case MeldTile::From::Hand:
        return '0';
    case MeldTile::From::Added:
        return 'X';
    case MeldTile::From::Called:
        break;
    }
    // Only the called tile gets here: its marker is the side digit, so a side of 2 writes '2'.
    return static_cast<char>('0' + meld.side);
}

// The model's meld of a meld the rules made.
Meld meldOf(const HandMeld& made) {
    Meld meld;
    meld.kind = made.kind;
    meld.tiles.assign(made.tiles.begin(), made.tiles.begin() + made.size);
    // The rules number players from 1 and use 0 for a meld taken from nobody, while Seat counts
    // from 0: a from of 3 becomes Seat{2}.
    if (made.from != 0)
        meld.calledFrom = Seat{made.from - 1};
    meld.side = made.side;
    return meld;
}

// Copies the whole hand instead of patching it, so the order the rules keep carries over too.
// Called after each tile move and after each successful tile undo.
void followHand(const SeatHand& hand, SeatState& seat) {
    seat.concealed.assign(hand.hand(), hand.hand() + hand.handSize());
}

// Run by play() before anything is applied; playTiles relies on it when it dereferences
// tileFromCode(m.tile) for a discard.
bool moveTilesAreTiles(const Move& m) {
    const auto ok = [](const std::string& code) { return tileFromCode(code).has_value(); };
    switch (m.action) {
    case MoveAction::Draw:
    case MoveAction::Discard:
    case MoveAction::DiscardDrawn:
    case MoveAction::Kan:
        return ok(m.tile) && (m.calledTile.empty() || ok(m.calledTile));
    case MoveAction::Pon:
        // A short-form pon needs only its called tile to be readable; the two hand tiles are
        // checked in the long form alone.
        return ok(m.calledTile) && (m.shortForm || (ok(m.tile) && ok(m.tile2)));
    case MoveAction::Chi:
        return ok(m.calledTile) && ok(m.tile) && ok(m.tile2);
    default:
        return true;
    }
}

// Anything but a pon or chi maps to Kan, so call it only for a move that claimed a discard.
ClaimMark claimMarkOf(MoveAction a) {
    return a == MoveAction::Pon ? ClaimMark::Pon
                                : (a == MoveAction::Chi ? ClaimMark::Chi : ClaimMark::Kan);
}

} // namespace

std::string meldText(const Meld& meld) {
    std::string text;
    for (const MeldTile& t : meld.tiles) {
        text += markerOf(meld, t.from);
        text.append(code(t.tile));
    }
    return text;
}

bool HandModel::start(const std::vector<std::string>& record, bool sannin,
                      const std::array<std::int64_t, 4>& points) {
    MoveList list;
    if (!buildMoveList(record, sannin, list).ok()) {
        state_ = HandState{};
        hands_ = {};
        moves_.clear();
        history_.clear();
        return false;
    }
    return start(record, sannin, list, points);
}

// Clears the old hand first and builds the new state in a local, moved into state_ once every text
// has parsed. An early return therefore leaves state_ and moves_ empty.
bool HandModel::start(const std::vector<std::string>& record, bool sannin, const MoveList& list,
                      const std::array<std::int64_t, 4>& points) {
    state_ = HandState{};
    hands_ = {};
    moves_.clear();
    history_.clear();
    const StartingTexts st = startingTexts(record, sannin);
    HandState h;
    h.seatCount = playerCount(sannin);
    for (int s = 0; s < h.seatCount; ++s) {
        // The starting texts are indexed by player number from 1, the seats from 0.
        auto hand = tilesFromText(st.hands[static_cast<std::size_t>(s + 1)]);
        if (!hand || !hands_[static_cast<std::size_t>(s)].start(hand->data(), hand->size()))
            return false;
        auto& seat = h.seats[static_cast<std::size_t>(s)];
        // The move must come after hands_ has read the tiles through hand->data(); swapped round,
        // it would start from an emptied vector.
        seat.concealed = std::move(*hand);
        seat.points = points[static_cast<std::size_t>(s)];
    }
    auto dora = tilesFromText(st.dora);
    auto ura = tilesFromText(st.ura);
    if (!dora || !ura)
        return false;
    h.dora = std::move(*dora);
    h.ura = std::move(*ura);
    h.wallCount = sannin ? kWallThreePlayers : kWallFourPlayers;
    h.sticks = record.empty() ? 0 : std::max<std::int64_t>(0, score::sticksOnTable(record[0]));
    state_ = std::move(h);
    moves_ = decodeMoves(list);
    return true;
}

// The returned reference points into history_, so the next play(), undo() or start() can
// invalidate it.
const Transition& HandModel::play(const Move& m) {
    Transition& t = history_.emplace_back();
    t.move = m;
    // The scalars are saved before any early return, which lets undo() restore them without asking
    // whether the move was applied.
    t.turnBefore = state_.turn;
    t.winnerBefore = state_.winner;
    t.wonOnBefore = state_.wonOn;
    t.wonFromBefore = state_.wonFrom;
    t.wonKanMeldBefore = state_.wonKanMeld;
    t.doraShownBefore = state_.doraShown;
    t.wallCountBefore = state_.wallCount;
    t.endedBefore = state_.ended;
    if (m.listEnd)
        return t;
    if (m.action == MoveAction::End) {
        state_.ended = true;
        t.applied = true;
        return t;
    }
    // Also guards the array index below: move seats run from 1 to seatCount, and 0 would become
    // index -1.
    if (m.seat < 1 || m.seat > state_.seatCount || !moveTilesAreTiles(m))
        return t;
    t.seat = Seat{m.seat - 1};
    SeatState& seat = state_.seats[static_cast<std::size_t>(t.seat.index)];
    t.riichiBefore = seat.riichi;
    state_.turn = t.seat;
    t.applied = true;
    switch (m.action) {
    case MoveAction::Riichi:
        seat.riichi = true;
        break;
    case MoveAction::Win:
        state_.winner = t.seat;
        state_.ended = true;
        noteWinningTile();
        takeBackRiichiWonOn(t);
        break;
    default:
        playTiles(m, t);
        // riichiStood makes the payment happen once: a seat at 25000 drops to 24000 on its first
        // discard after declaring, and later discards cost nothing.
        if (t.discarded && seat.riichi && !seat.riichiStood) {
            // The declaration's discard: the riichi stands, its stick goes on the table.
            seat.riichiStood = true;
            seat.points -= 1000;
            state_.sticks += 1;
            t.riichiStood = true;
        }
        break;
    }
    return t;
}

void HandModel::takeBackRiichiWonOn(Transition& t) {
    // The win's own transition stands last; the move before it is the discard won on.
    if (history_.size() < 2)
        return;
    const Transition& before = history_[history_.size() - 2];
    // Applies only when the move right before the win is another seat's riichi discard. The
    // declarer goes from 24000 back to 25000 and the stick leaves the table, but its riichi flag
    // stays set.
    if (!before.applied || !before.riichiStood || before.seat == t.seat)
        return;
    SeatState& declarer = state_.seats[static_cast<std::size_t>(before.seat.index)];
    declarer.riichiStood = false;
    declarer.points += 1000;
    state_.sticks -= 1;
    t.riichiTakenBack = before.seat;
}

void HandModel::noteWinningTile() {
    // The move before the win (the win's own transition stands last).
    if (history_.size() < 2) {
        state_.wonOn = WonOn::Discard; // of nobody: nothing to frame
        return;
    }
    const Transition& before = history_[history_.size() - 2];
    const MoveAction a = before.move.action;
    state_.wonFrom = before.applied ? std::optional<Seat>(before.seat) : std::nullopt;
    if (a == MoveAction::Kan) {
        state_.wonOn = before.tiles.kan != KanKind::None ? WonOn::Kan : WonOn::None;
        // A new meld is put at the front, so an open or closed kan is at index 0; an added kan
        // stays where its pon was.
        state_.wonKanMeld = before.tiles.kan == KanKind::Added ? before.tiles.addedMeld : 0;
    } else if (a == MoveAction::Draw)
        state_.wonOn = WonOn::OwnDraw;
    else
        state_.wonOn = WonOn::Discard;
}

void HandModel::playTiles(const Move& m, Transition& t) {
    const auto index = static_cast<std::size_t>(t.seat.index);
    SeatState& seat = state_.seats[index];
    const SeatHand& hand = hands_[index];
    t.tiles = playOnHand(tileMoveOf(m), hands_[index]);
    const TileChange& c = t.tiles;
    if (m.isDiscard()) {
        // The pile grows even if the hand did not hold the tile, so undo() goes by t.discarded
        // here and not by the tile change.
        seat.discards.push_back({*tileFromCode(m.tile), m.action == MoveAction::DiscardDrawn,
                                 m.afterRiichi, ClaimMark::None});
        t.discarded = true;
    }
    // Sorted even when a discard named a tile the hand does not hold.
    followHand(hand, seat);
    if (!c.changed)
        return;
    if (m.action == MoveAction::Draw) {
        state_.wallCount -= 1;
        return;
    }
    if (c.kan == KanKind::Added) {
        Meld& meld = seat.melds[c.addedMeld];
        // The rules' meld already holds the added tile at addedAt; copying it to the same offset
        // keeps both melds in the same order.
        meld.tiles.insert(meld.tiles.begin() + c.addedAt, hand.meld(c.addedMeld).tiles[c.addedAt]);
        meld.kind = MeldKind::AddedKan;
    } else if (c.madeMeld) {
        seat.melds.insert(seat.melds.begin(), meldOf(hand.meld(0)));
    }
    // fromSeat counts from 1, and a value outside the seats marks nothing. The earlier mark is
    // saved because undo() puts it back.
    if (c.claimed() && m.fromSeat >= 1 && m.fromSeat <= state_.seatCount) {
        auto& pile = state_.seats[static_cast<std::size_t>(m.fromSeat - 1)].discards;
        if (!pile.empty()) {
            t.claimedSeat = Seat{m.fromSeat - 1};
            t.claimedBefore = pile.back().claimed;
            pile.back().claimed = claimMarkOf(m.action);
        }
    }
    if (c.kan != KanKind::None)
        state_.doraShown += 1;
}

bool HandModel::undo() {
    if (history_.empty())
        return false;
    // Moved out before pop_back() destroys the entry; the rest of the function reads this copy.
    const Transition t = std::move(history_.back());
    history_.pop_back();
    state_.turn = t.turnBefore;
    state_.winner = t.winnerBefore;
    state_.wonOn = t.wonOnBefore;
    state_.wonFrom = t.wonFromBefore;
    state_.wonKanMeld = t.wonKanMeldBefore;
    state_.doraShown = t.doraShownBefore;
    state_.wallCount = t.wallCountBefore;
    state_.ended = t.endedBefore;
    // An unapplied move or the end of the hand touched only the scalars restored above.
    if (!t.applied || t.move.action == MoveAction::End)
        return true;
    // Mirrors takeBackRiichiWonOn: the declarer pays its 1000 again, since undoing the win leaves
    // its discard standing.
    if (t.riichiTakenBack) {
        SeatState& declarer = state_.seats[static_cast<std::size_t>(t.riichiTakenBack->index)];
        declarer.riichiStood = true;
        declarer.points -= 1000;
        state_.sticks += 1;
    }
    const auto index = static_cast<std::size_t>(t.seat.index);
    SeatState& seat = state_.seats[index];
    if (undoOnHand(hands_[index], t.tiles)) {
        const TileChange& c = t.tiles;
        followHand(hands_[index], seat);
        if (c.changed && c.kan == KanKind::Added) {
            // addedMeld and addedAt are still valid here because later melds, which would have
            // shifted the indexes, were undone first. The kind returns to what it was before the
            // tile was added.
            Meld& meld = seat.melds[c.addedMeld];
            meld.tiles.erase(meld.tiles.begin() + c.addedAt);
            meld.kind = c.addedTo;
        } else if (c.changed && c.madeMeld) {
            seat.melds.erase(seat.melds.begin());
        }
    }
    seat.riichi = t.riichiBefore;
    if (t.riichiStood) {
        seat.riichiStood = false;
        seat.points += 1000;
        state_.sticks -= 1;
    }
    // Later moves are already undone, so the last entry of the pile is this move's discard. The
    // same order makes back() the claimed discard below.
    if (t.discarded)
        seat.discards.pop_back();
    if (t.claimedSeat)
        state_.seats[static_cast<std::size_t>(t.claimedSeat->index)].discards.back().claimed =
            t.claimedBefore;
    return true;
}

} // namespace zuvex::replay
