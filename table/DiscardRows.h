#pragma once
// Bookkeeping of the discard rows: where each seat's next discard goes, and the record of every
// discard placed so far. No pixels here: the scene asks where each discard lies and which one a win
// on a discard frames, so both share this one copy of the row rules.
#include "table/Rect.h"

#include <array>
#include <optional>

namespace zuvex::table {

// Where one discard lands on the table image.
struct DiscardPlacement {
    int orientation = 1; // tile-sheet copy to take the cell from (1..4)
    int x = 0;           // top-left corner of the copied cell
    int y = 0;
    int width = 0; // copied size
    int height = 0;
    Rect record;     // tile plus the 2-pixel mark margin, as recorded for the discard
    Rect markCorner; // tsumogiri bar: two corners as given, not normalised
};

class DiscardRows {
public:
    static constexpr int kMaxDiscards = 33; // room per seat
    static constexpr int kPerRow = 9;
    static constexpr int kRowPitch = 32;

    static constexpr std::array<int, 5> kNextStart{0, 214, 313, 409, 115};
    static constexpr std::array<int, 5> kRowStart{0, 254, 422, 189, 201};
    static constexpr std::array<int, 5> kRowDir{0, 1, 1, -1, -1};
    static constexpr std::array<int, 2> kCellW{20, 28};
    static constexpr std::array<int, 2> kCellH{28, 20};
    static constexpr int kMarkDepth = 30;

    // Row state, indexed by display seat 1..4 (index 0 unused).
    std::array<int, 5> cellInRow{};
    std::array<int, 5> rowNumber{};
    std::array<int, 5> discardCount{};
    // Discard tables, [seat 1..4][discard 1..33] (index 0 unused).
    using Table = std::array<std::array<int, kMaxDiscards + 1>, 5>;
    Table rightEdge{}, bottomEdge{}, leftEdge{}, topEdge{}, cellBefore{}, rowBefore{};

    // Everything to zero, as a trace start does.
    void reset();

    // Places the seat's discard number count (1-based ordinal, which decides the row), sideways
    // after a riichi declaration; records it as entry discardCount+1 and advances the cursor.
    // Returns nothing, and changes nothing, for a seat outside 1..4 or a seat whose 33 records are
    // used up: such a discard is not drawn.
    std::optional<DiscardPlacement> place(int seat, int count, bool sideways);

    // Rectangle of the seat's newest discard; nothing when the seat has none (or is not 1..4).
    std::optional<Rect> newest(int seat) const;

    // Takes the seat's newest discard back: returns its rectangle (to paint out) and moves the
    // cursor and count back. Nothing when the seat has no discard.
    std::optional<Rect> takeBack(int seat);

    friend bool operator==(const DiscardRows&, const DiscardRows&) = default;
};

} // namespace zuvex::table
