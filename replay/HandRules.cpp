#include "replay/HandRules.h"

#include "replay/Tiles.h"

#include <string_view>

namespace zuvex::replay {

namespace {

// The tile codes of the "0" units of a meld text: the tiles that came from the hand.
std::string handTilesOf(std::string_view meld) {
    std::string tiles;
    for (std::size_t u = 0; u + 3 <= meld.size(); u += 3)
        if (meld[u] == '0')
            tiles.append(meld.substr(u + 1, 2));
    return tiles;
}

void playDiscard(const Move& m, SeatTiles& t, HandChange& c) {
    if (m.action == MoveAction::Discard) {
        if (const std::size_t p = handTilePos(t.hand, m.tile, false)) {
            t.hand.erase(p - 1, 2);
            c.changed = true;
        }
        sortHand(t.hand);
    } else if (t.hand.size() >= 2) {
        // The drawn tile stands last; a broken record may name another tile, the last one goes.
        c.handTaken = t.hand.substr(t.hand.size() - 2);
        t.hand.erase(t.hand.size() - 2);
        c.changed = true;
    }
}

// The new meld goes in front of the melds; the tiles it took leave the hand.
void makeMeld(SeatTiles& t, std::string& rest, std::string meld, std::string_view taken,
              HandChange& c) {
    t.hand.swap(rest);
    c.changed = true;
    c.handTaken = handTilesOf(taken);
    t.melds.insert(0, meld);
    c.meldMade = std::move(meld);
}

void playPon(const Move& m, SeatTiles& t, HandChange& c) {
    if (!m.takesDiscard())
        return;
    std::string rest = t.hand, taken;
    if (!takeFromHand(rest, m.shortForm ? m.calledTile : m.tile, m.shortForm, taken) ||
        !takeFromHand(rest, m.shortForm ? m.calledTile : m.tile2, m.shortForm, taken))
        return;
    // The called tile lies at the side of the seat it came from.
    c.calledSide = calledSide(m.seat, m.fromSeat);
    makeMeld(t, rest, ponMeld(static_cast<char>('0' + c.calledSide), m.calledTile, taken), taken,
             c);
}

void playChi(const Move& m, SeatTiles& t, HandChange& c) {
    if (!m.takesDiscard())
        return;
    std::string rest = t.hand, taken;
    if (!takeFromHand(rest, m.tile, false, taken) || !takeFromHand(rest, m.tile2, false, taken))
        return;
    makeMeld(t, rest, "1" + m.calledTile + taken, taken, c);
}

void playKan(const Move& m, SeatTiles& t, HandChange& c) {
    std::string rest = t.hand, taken;
    int count = 0;
    for (int k = 0; k < 4; ++k)
        count += takeFromHand(rest, m.tile, true, taken) ? 1 : 0;
    // The hand decides the kind: one tile is added to a pon, three take the discard before it,
    // four are a closed kan.
    if (count == 1) {
        const std::size_t p = meldTilePos(t.melds, m.tile, true);
        if (p == 0)
            return; // no pon of that tile to add to
        c.addedAt = p - 2;
        t.melds.insert(c.addedAt, "X" + m.tile);
        c.kan = KanKind::Added;
        c.changed = true;
        c.handTaken = handTilesOf(taken);
        sortHand(rest);
        t.hand.swap(rest);
        return;
    }
    std::string meld;
    if (count == 3) {
        if (!m.takesDiscard())
            return;
        c.calledSide = calledSide(m.seat, m.fromSeat);
        meld = openKanMeld(static_cast<char>('0' + c.calledSide), m.tile, taken);
        c.kan = KanKind::Open;
    } else if (count == 4) {
        meld = taken;
        c.kan = KanKind::Closed;
    } else {
        return; // two tiles or none: no kan can be made
    }
    sortHand(rest);
    makeMeld(t, rest, std::move(meld), taken, c);
}

} // namespace

HandChange playOnTiles(const Move& m, SeatTiles& t) {
    HandChange c;
    switch (m.action) {
    case MoveAction::Draw:
        if (m.tile.size() == 2) {
            t.hand += m.tile;
            c.changed = true;
        }
        break;
    case MoveAction::Discard:
    case MoveAction::DiscardDrawn:
        playDiscard(m, t, c);
        break;
    case MoveAction::Pon:
        playPon(m, t, c);
        break;
    case MoveAction::Chi:
        playChi(m, t, c);
        break;
    case MoveAction::Kan:
        playKan(m, t, c);
        break;
    default:
        break;
    }
    return c;
}

bool undoOnTiles(const Move& m, SeatTiles& t, const HandChange& c) {
    if (!c.changed)
        return false;
    switch (m.action) {
    case MoveAction::Draw:
        if (const std::size_t p = handTilePos(t.hand, m.tile, false))
            t.hand.erase(p - 1, 2);
        sortHand(t.hand);
        return true;
    case MoveAction::Discard:
        t.hand = sortedHand(t.hand + m.tile);
        return true;
    case MoveAction::DiscardDrawn:
        // Gives back the tile it really took, at the end of the hand.
        t.hand += c.handTaken;
        return true;
    case MoveAction::Kan:
        if (c.kan == KanKind::Added) {
            if (c.addedAt + 3 > t.melds.size() || t.melds[c.addedAt] != 'X')
                return false;
            t.melds.erase(c.addedAt, 3);
            t.hand += c.handTaken;
            sortHand(t.hand);
            return true;
        }
        [[fallthrough]];
    case MoveAction::Pon:
    case MoveAction::Chi:
        // The meld this move made stands first in the meld text: later melds were taken back
        // before it.
        if (t.melds.compare(0, c.meldMade.size(), c.meldMade) != 0)
            return false;
        t.melds.erase(0, c.meldMade.size());
        t.hand += c.handTaken;
        sortHand(t.hand);
        return true;
    default:
        return false;
    }
}

} // namespace zuvex::replay
