#pragma once
// One player's tiles during a generated hand: the concealed tiles, the melds and the meld text.
//
// Every operation changes the concealed tiles exactly as the replay changes its hand text for the
// matching move token (append on a draw, first match on a discard followed by sorting, no sorting
// after a call, and so on). So the generator knows which of two look-alike tiles (a red five and a
// plain five) a token moves, and its final hands and meld texts are the replay's. Sorting puts a
// red five right before the plain fives of its suit, as the replay's hand order does.
#include "tools/gen/HandShape.h"
#include "tools/gen/Tiles.h"

#include <array>
#include <string>

namespace zuvex::gen {

enum class MeldKind : std::uint8_t { Chi, Pon, OpenKan, ClosedKan, AddedKan };

struct Meld {
    MeldKind kind;
    int tileKind; // the lowest kind of a chi
};

class PlayerHand {
public:
    // The 13 starting tiles, sorted.
    void deal(const Tile* tiles, int count);

    // Draw ("G"): the tile goes last.
    void draw(Tile t);
    // Discard of the drawn tile ("D"): the last tile leaves. Returns it.
    Tile discardDrawn();
    // Discard ("d"): the first tile with t's code leaves, then the tiles are sorted.
    void discard(Tile t);

    // Pon of the called tile c, taken from the discarder's direction digit ('1' left, '2'
    // opposite, '3' right). Short form: the first two tiles of c's kind (red or not); long form:
    // the first tile coded a, then the first coded b. Returns the two tiles taken.
    std::array<Tile, 2> ponShort(Tile c, char direction);
    void ponLong(Tile c, Tile a, Tile b, char direction);
    // Chi of c from the left with the tiles coded a and b.
    void chi(Tile c, Tile a, Tile b);
    // Kan of the kind ("K"): how many tiles of that kind are held decides it. 1 adds the tile to
    // the pon of that kind, 3 calls the discarder's tile (direction digit), 4 is a closed kan.
    // The tiles are sorted afterwards. Returns the number of tiles that were held.
    int kan(int kind, char direction);

    const Tile* tiles() const { return tiles_.data(); }
    int size() const { return size_; }
    // The last tile: the drawn one right after a draw.
    Tile last() const { return tiles_[size_ - 1]; }
    bool holds(Tile t) const;
    // The n-th (0-based) tile of the kind in the order held; the kind must be held n+1 times.
    Tile nthOfKind(int kind, int n) const;
    const HandShape& shape() const { return shape_; }
    HandShape& shape() { return shape_; }

    int meldCount() const { return meldCount_; }
    const Meld& meld(int i) const { return melds_[i]; }
    bool hasPon(int kind) const;
    // No melds other than closed kans.
    bool closed() const { return closed_; }
    // Red fives that went into melds.
    int redInMelds() const { return redInMelds_; }
    const std::string& meldText() const { return meldText_; }

    bool riichi = false;
    int discards = 0;

private:
    void removeAt(int i);
    int findCode(Tile t) const;
    int findKind(int kind) const;
    void sort();

    void addMeld(MeldKind kind, int tileKind);
    // Prepends a meld's units to the meld text.
    void prependUnits(const std::string& units) { meldText_.insert(0, units); }
    static void appendUnit(std::string& out, char marker, Tile t);

    std::array<Tile, 14> tiles_{};
    int size_ = 0;
    HandShape shape_;
    std::array<Meld, 4> melds_{};
    int meldCount_ = 0;
    bool closed_ = true;
    int redInMelds_ = 0;
    std::string meldText_;
};

} // namespace zuvex::gen
