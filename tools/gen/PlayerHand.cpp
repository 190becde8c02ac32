/*
 * Carries out a player's moves on the concealed tiles, the melds and the meld text together.
 * Removals go through removeAt, which keeps the tile list and the HandShape counts in step. A call
 * first takes its tiles out, then builds its text units and puts them in front of the older melds,
 * then records the meld. Whether a move sorts the tiles matters, because later searches take the
 * first match and last() must be the drawn tile.
 */
#include "tools/gen/PlayerHand.h"

#include <cassert>

namespace zuvex::gen {

// Assigning a fresh object clears what the previous hand left, including melds, riichi and the
// discard count.
void PlayerHand::deal(const Tile* tiles, int count) {
    *this = PlayerHand();
    for (int i = 0; i < count; ++i) {
        tiles_[i] = tiles[i];
        shape_.add(kindOf(tiles[i]));
    }
    size_ = count;
    sort();
}

void PlayerHand::draw(Tile t) {
    assert(size_ < 14);
    tiles_[size_++] = t;
    shape_.add(kindOf(t));
}

// No sort is needed, as removing the last tile leaves the others in order.
Tile PlayerHand::discardDrawn() {
    const Tile t = tiles_[size_ - 1];
    removeAt(size_ - 1);
    ++discards;
    return t;
}

void PlayerHand::discard(Tile t) {
    const int i = findCode(t);
    assert(i >= 0);
    removeAt(i);
    sort();
    ++discards;
}

// The place of the called tile among the units shows whom it came from: first for '1', second for
// '2', last for '3'. With '2' the markers read 0, 2, 0. For other digits the called tile gets no
// unit.
std::array<Tile, 2> PlayerHand::ponShort(Tile c, char direction) {
    std::array<Tile, 2> taken{};
    for (auto& t : taken) {
        const int i = findKind(kindOf(c));
        assert(i >= 0);
        t = tiles_[i];
        removeAt(i);
    }
    std::string units;
    if (direction == '1')
        appendUnit(units, direction, c);
    appendUnit(units, '0', taken[0]);
    if (direction == '2')
        appendUnit(units, direction, c);
    appendUnit(units, '0', taken[1]);
    if (direction == '3')
        appendUnit(units, direction, c);
    prependUnits(units);
    redInMelds_ += isRed(c) + isRed(taken[0]) + isRed(taken[1]);
    addMeld(MeldKind::Pon, kindOf(c));
    return taken;
}

void PlayerHand::ponLong(Tile c, Tile a, Tile b, char direction) {
    for (const Tile t : {a, b}) {
        // The search runs again after the first removal, so two equal codes take two different
        // tiles.
        const int i = findCode(t);
        assert(i >= 0);
        removeAt(i);
    }
    std::string units;
    if (direction == '1')
        appendUnit(units, direction, c);
    appendUnit(units, '0', a);
    if (direction == '2')
        appendUnit(units, direction, c);
    appendUnit(units, '0', b);
    if (direction == '3')
        appendUnit(units, direction, c);
    prependUnits(units);
    redInMelds_ += isRed(c) + isRed(a) + isRed(b);
    addMeld(MeldKind::Pon, kindOf(c));
}

void PlayerHand::chi(Tile c, Tile a, Tile b) {
    for (const Tile t : {a, b}) {
        const int i = findCode(t);
        assert(i >= 0);
        removeAt(i);
    }
    std::string units;
    // The called tile always comes first with marker '1', since a chi is made only from the left.
    appendUnit(units, '1', c);
    appendUnit(units, '0', a);
    appendUnit(units, '0', b);
    prependUnits(units);
    redInMelds_ += isRed(c) + isRed(a) + isRed(b);
    // The called tile may be the middle or the highest one: a 5 called with 4 and 6 is stored
    // under the 4.
    int low = kindOf(c);
    for (const Tile t : {a, b})
        if (kindOf(t) < low)
            low = kindOf(t);
    addMeld(MeldKind::Chi, low);
}

int PlayerHand::kan(int kind, char direction) {
    std::array<Tile, 4> taken{};
    int n = 0;
    // Each removal shifts the later tiles down, so the search starts again from the front. It
    // stops at four tiles or when none is left, and that number chooses the case below.
    for (int i; n < 4 && (i = findKind(kind)) >= 0;) {
        taken[n++] = tiles_[i];
        removeAt(i);
    }
    const Tile named = makeTile(kind); // the token names the kind in lower case
    std::string units;
    switch (n) {
    case 1: {
        // Added kan: "X" goes in front of the first unit of that tile, the pon's.
        std::size_t at = 0;
        // A unit is a marker and a two-character code, so the steps are 3 and the code starts at
        // offset 1. The pon and the held tile use up all four copies, so no chi can contain this
        // kind and be found first.
        while (at < meldText_.size() && kindOfCode(meldText_.data() + at + 1) != kind)
            at += 3;
        std::string unit;
        appendUnit(unit, 'X', named);
        meldText_.insert(at, unit);
        redInMelds_ += isRed(taken[0]);
        // The pon is changed in place, so the meld count stays the same and hasPon no longer finds
        // it.
        for (int m = 0; m < meldCount_; ++m)
            if (melds_[m].kind == MeldKind::Pon && melds_[m].tileKind == kind)
                melds_[m].kind = MeldKind::AddedKan;
        break;
    }
    case 3:
        // The called tile stands second when it comes from opposite, and fourth when it comes from
        // the right.
        if (direction == '2') {
            appendUnit(units, '0', taken[0]);
            appendUnit(units, direction, named);
            appendUnit(units, '0', taken[1]);
            appendUnit(units, '0', taken[2]);
        } else {
            if (direction == '1')
                appendUnit(units, direction, named);
            for (int i = 0; i < 3; ++i)
                appendUnit(units, '0', taken[i]);
            if (direction == '3')
                appendUnit(units, direction, named);
        }
        prependUnits(units);
        redInMelds_ += isRed(taken[0]) + isRed(taken[1]) + isRed(taken[2]);
        addMeld(MeldKind::OpenKan, kind);
        break;
    // All four units carry '0' as nothing was called, and the direction is not used.
    case 4:
        for (int i = 0; i < 4; ++i)
            appendUnit(units, '0', taken[i]);
        prependUnits(units);
        redInMelds_ += isRed(taken[0]) + isRed(taken[1]) + isRed(taken[2]) + isRed(taken[3]);
        addMeld(MeldKind::ClosedKan, kind);
        break;
    default:
        assert(false && "kan without its tiles");
    }
    sort();
    return n;
}

bool PlayerHand::holds(Tile t) const {
    return findCode(t) >= 0;
}

Tile PlayerHand::nthOfKind(int kind, int n) const {
    // The counter goes down only on tiles of the right kind, because the second test is not
    // evaluated for others. With n = 1 the first match lowers it to 0 and the second is returned.
    for (int i = 0; i < size_; ++i)
        if (kindOf(tiles_[i]) == kind && n-- == 0)
            return tiles_[i];
    assert(false && "kind not held");
    return 0;
}

bool PlayerHand::hasPon(int kind) const {
    for (int m = 0; m < meldCount_; ++m)
        if (melds_[m].kind == MeldKind::Pon && melds_[m].tileKind == kind)
            return true;
    return false;
}

void PlayerHand::removeAt(int i) {
    // The shape is updated first, while the slot still holds the tile that leaves.
    shape_.remove(kindOf(tiles_[i]));
    for (int j = i + 1; j < size_; ++j)
        tiles_[j - 1] = tiles_[j];
    --size_;
}

// Matches the exact tile, so a red five and a plain five differ here, while findKind accepts
// either.
int PlayerHand::findCode(Tile t) const {
    for (int i = 0; i < size_; ++i)
        if (tiles_[i] == t)
            return i;
    return -1;
}

int PlayerHand::findKind(int kind) const {
    for (int i = 0; i < size_; ++i)
        if (kindOf(tiles_[i]) == kind)
            return i;
    return -1;
}

void PlayerHand::sort() {
    // Insertion sort (hands hold at most 14 tiles); tile values compare in hand order.
    for (int i = 1; i < size_; ++i) {
        const Tile t = tiles_[i];
        int j = i;
        for (; j > 0 && tiles_[j - 1] > t; --j)
            tiles_[j] = tiles_[j - 1];
        tiles_[j] = t;
    }
}

void PlayerHand::addMeld(MeldKind kind, int tileKind) {
    melds_[meldCount_++] = Meld{kind, tileKind};
    // A closed kan leaves the hand closed, which still allows riichi and seven-pairs tests to
    // treat it so.
    if (kind != MeldKind::ClosedKan)
        closed_ = false;
}

void PlayerHand::appendUnit(std::string& out, char marker, Tile t) {
    out.push_back(marker);
    appendTileCode(out, t);
}

} // namespace zuvex::gen
