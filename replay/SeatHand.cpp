#include "replay/SeatHand.h"

#include "replay/Tiles.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zuvex::replay {

TileMove tileMoveOf(const Move& m) {
    TileMove t;
    t.action = m.action;
    t.seat = m.seat;
    t.fromSeat = m.fromSeat;
    t.tile = tileOrNone(m.tile);
    t.tile2 = tileOrNone(m.tile2);
    t.calledTile = tileOrNone(m.calledTile);
    t.shortForm = m.shortForm;
    return t;
}

bool SeatHand::start(const Tile* tiles, std::size_t count) {
    // Only the counts: what lies past them is never read (a new meld is written whole), and the
    // export starts four hands for every hand of a file.
    handSize_ = 0;
    inOrder_ = 0;
    meldCount_ = 0;
    if (count > kHandRoom)
        return false;
    std::copy(tiles, tiles + count, hand_.begin());
    handSize_ = static_cast<std::uint8_t>(count);
    // Score text writes starting hands in order: the first discard then needs no sort.
    std::size_t inOrder = count == 0 ? 0 : 1;
    while (inOrder < count && !(tiles[inOrder] < tiles[inOrder - 1]))
        ++inOrder;
    inOrder_ = static_cast<std::uint8_t>(inOrder);
    return true;
}

bool operator==(const SeatHand& a, const SeatHand& b) {
    return a.handSize_ == b.handSize_ && a.meldCount_ == b.meldCount_ &&
           std::equal(a.hand_.begin(), a.hand_.begin() + a.handSize_, b.hand_.begin()) &&
           std::equal(a.melds_.begin(), a.melds_.begin() + a.meldCount_, b.melds_.begin());
}

struct SeatHandRules {
    // Tiles taken out of a hand for a call or kan, and the hand left.
    struct Taking {
        std::array<Tile, kHandRoom> rest{};
        std::size_t restSize = 0;
        std::array<Tile, 4> taken{};
        std::size_t takenCount = 0;
    };

    static bool sameKind(Tile a, Tile b) { return a.kind == b.kind; }

    // The hand order (Tile's operator<) as one number: by kind, the variant first.
    static unsigned orderKey(Tile t) {
        return (static_cast<unsigned>(t.kind) << 8) | (t.red ? 0u : 1u);
    }

    // Of the first n tiles of a hand, in order: the first equal to t (n when none is) into i, and
    // the place of the drawn tile among them (how many come before it in the order, or equal it)
    // into at.
    static void placesInOrder(const Tile* tiles, std::size_t n, Tile t, Tile drawn, std::size_t& i,
                              std::size_t& at) {
#if defined(__SSE2__)
        if (n <= 16) {
            // Sixteen tiles at once, two bytes each (kind, red), read from the hand's room, which
            // holds more. A tile's order key is its two bytes swapped, red flipped; the top bit is
            // flipped too, for the signed compare.
            static_assert(sizeof(Tile) == 2 && kHandRoom >= 16);
            const auto keys = [](__m128i v) {
                return _mm_xor_si128(_mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8)),
                                     _mm_set1_epi16(static_cast<short>(0x8001)));
            };
            const auto lanes = [](__m128i low, __m128i high) {
                return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
            };
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tiles));
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tiles + 8));
            const auto pairOf = [](Tile x) {
                return _mm_set1_epi16(static_cast<short>(x.kind | (x.red ? 0x100 : 0)));
            };
            const __m128i tv = pairOf(t), dk = keys(pairOf(drawn));
            const unsigned within = (1u << n) - 1;
            const unsigned equal =
                lanes(_mm_cmpeq_epi16(low, tv), _mm_cmpeq_epi16(high, tv)) & within;
            // In order, the tiles after the drawn one's place are the last ones.
            const unsigned after =
                lanes(_mm_cmpgt_epi16(keys(low), dk), _mm_cmpgt_epi16(keys(high), dk)) & within;
            i = equal != 0 ? static_cast<std::size_t>(__builtin_ctz(equal)) : n;
            at = after != 0 ? static_cast<std::size_t>(__builtin_ctz(after)) : n;
            return;
        }
#endif
        i = 0;
        while (i < n && !(tiles[i] == t))
            ++i;
        const unsigned key = orderKey(drawn);
        at = 0;
        while (at < n && orderKey(tiles[at]) <= key)
            ++at;
    }

    // Tiles equal in the order are the same tile, so any sort gives the same hand. An insertion
    // sort from the first tile not known to be in order (inOrder): it keeps the largest key seen,
    // compares each tile once with it when the hand is in order, and moves only the tiles that
    // are not (after a discard, the drawn tile).
    static void sortTiles(Tile* tiles, std::size_t n, std::size_t inOrder = 0) {
        if (n < 2)
            return;
        std::size_t i = inOrder < 1 ? 1 : inOrder;
        unsigned largest = orderKey(tiles[i - 1]);
        for (; i < n; ++i) {
            const Tile t = tiles[i];
            const unsigned key = orderKey(t);
            if (key >= largest) {
                largest = key;
                continue;
            }
            std::size_t j = i;
            do {
                tiles[j] = tiles[j - 1];
                --j;
            } while (j > 0 && key < orderKey(tiles[j - 1]));
            tiles[j] = t;
        }
    }

    static bool discardTile(SeatHand& h, Tile t) {
        const std::size_t n = h.handSize_;
        if (n >= 2 && h.inOrder_ + 1u == n) {
            // The usual hand: in order but for the tile drawn last. Taking out tile i and putting
            // the drawn tile after the tiles of its key or less is the sort of what is left, and
            // moves only the tiles between the two places.
            Tile* tiles = h.hand_.data();
            const Tile drawn = tiles[n - 1];
            std::size_t i = 0, at = 0;
            placesInOrder(tiles, n - 1, t, drawn, i, at);
            if (i < n - 1) {
                if (at <= i) {
                    for (std::size_t k = i; k > at; --k)
                        tiles[k] = tiles[k - 1];
                    tiles[at] = drawn;
                } else {
                    for (std::size_t k = i; k + 1 < at; ++k)
                        tiles[k] = tiles[k + 1];
                    tiles[at - 1] = drawn;
                }
                --h.handSize_;
                h.inOrder_ = h.handSize_;
                return true;
            }
        }
        std::size_t i = 0;
        while (i < n && !(h.hand_[i] == t))
            ++i;
        const bool found = i < n;
        if (found) {
            // A few tiles to move: a loop, not a call.
            for (std::size_t k = i + 1; k < n; ++k)
                h.hand_[k - 1] = h.hand_[k];
            --h.handSize_;
            // Taking a tile out of the tiles in order leaves them in order.
            if (i < h.inOrder_)
                --h.inOrder_;
        }
        sortTiles(h.hand_.data(), h.handSize_, h.inOrder_);
        h.inOrder_ = h.handSize_;
        return found;
    }

    // Takes the first tile of the rest matching t (by kind when anyRed, else exactly).
    static bool take(Taking& k, Tile t, bool anyRed) {
        for (std::size_t i = 0; i < k.restSize; ++i)
            if (anyRed ? sameKind(k.rest[i], t) : k.rest[i] == t) {
                k.taken[k.takenCount++] = k.rest[i];
                std::copy(k.rest.begin() + static_cast<std::ptrdiff_t>(i + 1),
                          k.rest.begin() + static_cast<std::ptrdiff_t>(k.restSize),
                          k.rest.begin() + static_cast<std::ptrdiff_t>(i));
                --k.restSize;
                return true;
            }
        return false;
    }

    static Taking takingFrom(const SeatHand& h) {
        Taking k;
        std::copy(h.hand_.begin(), h.hand_.begin() + h.handSize_, k.rest.begin());
        k.restSize = h.handSize_;
        return k;
    }

    // sorted: the rest was sorted.
    static void keepRest(SeatHand& h, const Taking& k, bool sorted = false) {
        std::copy(k.rest.begin(), k.rest.begin() + static_cast<std::ptrdiff_t>(k.restSize),
                  h.hand_.begin());
        h.handSize_ = static_cast<std::uint8_t>(k.restSize);
        h.inOrder_ = sorted ? h.handSize_ : 0;
    }

    static void putMeldFirst(SeatHand& h, const HandMeld& meld) {
        std::copy_backward(h.melds_.begin(), h.melds_.begin() + h.meldCount_,
                           h.melds_.begin() + h.meldCount_ + 1);
        h.melds_[0] = meld;
        ++h.meldCount_;
    }

    static void add(HandMeld& meld, Tile t, MeldTile::From from) {
        meld.tiles[meld.size++] = {t, from};
    }

    // The hand's tiles (taken in order) with the called tile placed at side (1: before them,
    // 2: after the first, 3: after the second; a pon leaves out any other side).
    static HandMeld calledMeld(MeldKind kind, int side, Tile called, const Taking& k) {
        HandMeld meld;
        meld.kind = kind;
        meld.side = static_cast<std::uint8_t>(side);
        for (std::size_t i = 0; i <= k.takenCount; ++i) {
            const bool calledHere = kind == MeldKind::Pon      ? static_cast<int>(i) + 1 == side
                                    : (side == 1 || side == 2) ? static_cast<int>(i) + 1 == side
                                                               : i == k.takenCount;
            if (calledHere)
                add(meld, called, MeldTile::From::Called);
            if (i < k.takenCount)
                add(meld, k.taken[i], MeldTile::From::Hand);
        }
        return meld;
    }

    static void discard(const TileMove& m, SeatHand& h, TileChange& c) {
        c.changed = m.action == MoveAction::Discard ? discardTile(h, m.tile) : h.discardDrawn();
    }

    static void call(const TileMove& m, SeatHand& h, TileChange& c) {
        if (m.fromSeat == 0 || m.calledTile == kNoTile || h.meldCount_ == kMeldsRoom)
            return;
        Taking k = takingFrom(h);
        const bool pon = m.action == MoveAction::Pon;
        const Tile first = pon && m.shortForm ? m.calledTile : m.tile;
        const Tile second = pon && m.shortForm ? m.calledTile : m.tile2;
        if (!take(k, first, pon && m.shortForm) || !take(k, second, pon && m.shortForm))
            return;
        HandMeld meld;
        if (pon) {
            c.calledSide = static_cast<std::uint8_t>(calledSide(m.seat, m.fromSeat));
            meld = calledMeld(MeldKind::Pon, c.calledSide, m.calledTile, k);
        } else {
            meld = calledMeld(MeldKind::Chi, 1, m.calledTile, k);
        }
        meld.from = static_cast<std::uint8_t>(m.fromSeat);
        // Tiles taken out of a hand in order leave it in order.
        keepRest(h, k, h.inOrder_ >= h.handSize_);
        putMeldFirst(h, meld);
        c.changed = true;
        c.madeMeld = true;
    }

    static void kan(const TileMove& m, SeatHand& h, TileChange& c) {
        Taking k = takingFrom(h);
        while (k.takenCount < 4 && take(k, m.tile, true)) {
        }
        if (k.takenCount == 1) {
            // Added to the first meld tile of its kind, newest meld first.
            for (std::size_t j = 0; j < h.meldCount_; ++j) {
                HandMeld& meld = h.melds_[j];
                for (std::size_t i = 0; i < meld.size; ++i) {
                    if (!sameKind(meld.tiles[i].tile, m.tile))
                        continue;
                    if (meld.size == kMeldRoom)
                        return;
                    std::copy_backward(meld.tiles.begin() + static_cast<std::ptrdiff_t>(i),
                                       meld.tiles.begin() + meld.size,
                                       meld.tiles.begin() + meld.size + 1);
                    meld.tiles[i] = {m.tile, MeldTile::From::Added};
                    ++meld.size;
                    c.addedTo = meld.kind;
                    meld.kind = MeldKind::AddedKan;
                    c.addedMeld = static_cast<std::uint8_t>(j);
                    c.addedAt = static_cast<std::uint8_t>(i);
                    c.kan = KanKind::Added;
                    c.changed = true;
                    sortTiles(k.rest.data(), k.restSize);
                    keepRest(h, k, true);
                    return;
                }
            }
            return; // no meld tile of that kind to add to
        }
        if (h.meldCount_ == kMeldsRoom)
            return;
        HandMeld meld;
        if (k.takenCount == 3) {
            if (m.fromSeat == 0)
                return;
            c.calledSide = static_cast<std::uint8_t>(calledSide(m.seat, m.fromSeat));
            // The called tile is written as the kan names it.
            meld = calledMeld(MeldKind::OpenKan, c.calledSide, m.tile, k);
            meld.from = static_cast<std::uint8_t>(m.fromSeat);
            c.kan = KanKind::Open;
        } else if (k.takenCount == 4) {
            meld.kind = MeldKind::ClosedKan;
            for (std::size_t i = 0; i < 4; ++i)
                add(meld, k.taken[i], MeldTile::From::Hand);
            c.kan = KanKind::Closed;
        } else {
            return; // two tiles or none: no kan can be made
        }
        sortTiles(k.rest.data(), k.restSize);
        keepRest(h, k, true);
        putMeldFirst(h, meld);
        c.changed = true;
        c.madeMeld = true;
    }

    static bool undoMeld(SeatHand& h, const TileChange& c) {
        if (c.kan == KanKind::Added) {
            if (c.addedMeld >= h.meldCount_)
                return false;
            HandMeld& meld = h.melds_[c.addedMeld];
            if (c.addedAt >= meld.size || meld.tiles[c.addedAt].from != MeldTile::From::Added)
                return false;
            std::copy(meld.tiles.begin() + c.addedAt + 1, meld.tiles.begin() + meld.size,
                      meld.tiles.begin() + c.addedAt);
            --meld.size;
            meld.kind = c.addedTo;
            return true;
        }
        if (c.madeMeld) {
            if (h.meldCount_ == 0)
                return false;
            std::copy(h.melds_.begin() + 1, h.melds_.begin() + h.meldCount_, h.melds_.begin());
            --h.meldCount_;
        }
        return true;
    }
    static TileChange play(const TileMove& m, SeatHand& h) {
        TileChange c;
        c.sizeBefore = h.handSize_;
        switch (m.action) {
        case MoveAction::Draw:
            // Taken back by dropping the last tile again.
            c.kept = TileChange::Kept::Size;
            c.changed = h.draw(m.tile);
            break;
        case MoveAction::DiscardDrawn:
            // Taken back by putting the last tile back.
            c.kept = TileChange::Kept::Size;
            if (h.handSize_ > 0)
                c.handBefore[0] = h.hand_[h.handSize_ - 1];
            discard(m, h, c);
            break;
        case MoveAction::Discard:
        case MoveAction::Pon:
        case MoveAction::Chi:
        case MoveAction::Kan:
            // These can sort the hand or take tiles from anywhere in it: the whole hand is kept.
            c.kept = TileChange::Kept::Whole;
            // The whole room at once (a fixed copy); the undo reads sizeBefore tiles of it.
            c.handBefore = h.hand_;
            if (m.action == MoveAction::Discard)
                discard(m, h, c);
            else if (m.action == MoveAction::Kan)
                kan(m, h, c);
            else
                call(m, h, c);
            break;
        default:
            break;
        }
        return c;
    }

    static bool undo(SeatHand& h, const TileChange& c) {
        if (c.changed && !undoMeld(h, c))
            return false;
        if (c.kept == TileChange::Kept::Whole)
            std::copy(c.handBefore.begin(), c.handBefore.begin() + c.sizeBefore, h.hand_.begin());
        else if (c.kept == TileChange::Kept::Size && c.sizeBefore > h.handSize_)
            h.hand_[c.sizeBefore - 1] = c.handBefore[0];
        if (c.kept != TileChange::Kept::None) {
            h.handSize_ = c.sizeBefore;
            h.inOrder_ = 0; // the order of the hand before is not known
        }
        return true;
    }
};

bool SeatHand::discard(Tile t) {
    return SeatHandRules::discardTile(*this, t);
}

TileChange playOnHand(const TileMove& m, SeatHand& h) {
    return SeatHandRules::play(m, h);
}

bool undoOnHand(SeatHand& h, const TileChange& c) {
    return SeatHandRules::undo(h, c);
}

} // namespace zuvex::replay
