#include "replay/HandTracker.h"

#include "replay/Tiles.h"

namespace zuvex::replay {

void HandTracker::start(const ReplayState& state) {
    for (std::size_t s = 0; s < hands_.size(); ++s) {
        hands_[s] = state.Tehai[s];
        melds_[s] = state.Furo[s];
    }
}

KanKind HandTracker::play(const Move& m) {
    if (m.seat < 1 || m.seat > 4 || m.listEnd)
        return KanKind::None;
    std::string& hand = hands_[static_cast<std::size_t>(m.seat)];
    std::string& melds = melds_[static_cast<std::size_t>(m.seat)];
    switch (m.action) {
    case MoveAction::Draw:
        if (m.tile.size() == 2)
            hand += m.tile;
        break;
    case MoveAction::Discard:
        if (const std::size_t p = handTilePos(hand, m.tile, false))
            hand.erase(p - 1, 2);
        sortHand(hand);
        break;
    case MoveAction::DiscardDrawn:
        // The drawn tile stands last.
        if (hand.size() >= 2)
            hand.erase(hand.size() - 2);
        break;
    case MoveAction::Pon:
        playPon(m, hand, melds);
        break;
    case MoveAction::Chi:
        playChi(m, hand, melds);
        break;
    case MoveAction::Kan:
        return playKan(m, hand, melds);
    default:
        break;
    }
    return KanKind::None;
}

void HandTracker::playPon(const Move& m, std::string& hand, std::string& melds) {
    if (!m.takesDiscard())
        return;
    rest_ = hand;
    taken_.clear();
    if (!takeFromHand(rest_, m.shortForm ? m.calledTile : m.tile, m.shortForm, taken_) ||
        !takeFromHand(rest_, m.shortForm ? m.calledTile : m.tile2, m.shortForm, taken_))
        return;
    // The called tile lies at the side of the seat it came from.
    const char r = static_cast<char>('0' + MjponCalc(m.seat, m.fromSeat));
    melds.insert(0, ponMeld(r, m.calledTile, taken_));
    hand.swap(rest_);
}

void HandTracker::playChi(const Move& m, std::string& hand, std::string& melds) {
    if (!m.takesDiscard())
        return;
    rest_ = hand;
    taken_.clear();
    if (!takeFromHand(rest_, m.tile, false, taken_) || !takeFromHand(rest_, m.tile2, false, taken_))
        return;
    meld_.assign(1, '1');
    meld_ += m.calledTile;
    meld_ += taken_;
    melds.insert(0, meld_);
    hand.swap(rest_);
}

KanKind HandTracker::playKan(const Move& m, std::string& hand, std::string& melds) {
    rest_ = hand;
    taken_.clear();
    int count = 0;
    for (int k = 0; k < 4; ++k)
        count += takeFromHand(rest_, m.tile, true, taken_) ? 1 : 0;
    // The hand decides the kind: one tile is added to a pon, three take the discard before it,
    // four are a closed kan.
    KanKind kind = KanKind::None;
    if (count == 1) {
        const std::size_t p = meldTilePos(melds, m.tile, true);
        if (p == 0)
            return KanKind::None;
        melds.insert(p - 2, "X" + m.tile);
        kind = KanKind::Added;
    } else if (count == 3) {
        if (!m.takesDiscard())
            return KanKind::None;
        const char r = static_cast<char>('0' + MjponCalc(m.seat, m.fromSeat));
        melds.insert(0, openKanMeld(r, m.tile, taken_));
        kind = KanKind::Open;
    } else if (count == 4) {
        melds.insert(0, taken_);
        kind = KanKind::Closed;
    } else {
        return KanKind::None; // two tiles or none: no kan can be made
    }
    sortHand(rest_);
    hand.swap(rest_);
    return kind;
}

} // namespace zuvex::replay
