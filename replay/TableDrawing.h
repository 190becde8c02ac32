#pragma once
// What the replay steps ask of the table drawing and of the program around it. The renderer
// implements the drawing on a table image; tests implement it by recording the calls. Every call
// happens synchronously, in the order the steps make them.
//
// The drawing keeps no records and reads no state: the engine works out every rectangle and
// place (TableLayout, DiscardRows) and passes what is to be drawn.
#include "replay/DiscardRows.h"
#include "replay/Rect.h"
#include "replay/TraceEvents.h"

#include <array>
#include <string>

namespace zuvex::replay {

// The seat labels of a hand that has ended, or that end taken back.
enum class SeatLabels {
    WithResult,    // names with the hand's result
    WithoutResult, // the start labels again, padded with blanks over the result
};

class TableDrawing {
public:
    virtual ~TableDrawing() = default;

    // The bare table: the start of a hand's starting table.
    virtual void clearTable() = 0;
    // The start label of seat 1..4. False when the seat has no place at this table (no player
    // line, or seat 4 of three players): then its hand is not drawn either.
    virtual bool drawStartLabel(int seat) = 0;

    // A seat's hand (hidden when its hide box is on) / its melds (a meld text, oldest unit drawn
    // first), each up to the first code that has no picture (TableLayout). A seat outside 1..4
    // draws nothing; the picture is shown at once either way.
    virtual void drawHand(int seat, const std::string& hand) = 0;
    virtual void drawMelds(int seat, const std::string& melds) = 0;

    // A discard where DiscardRows placed it; drawnTile: it was the tile just drawn (the
    // tsumogiri mark, where the drawing shows one). tile: its code (may be no tile code at all).
    virtual void drawDiscard(const DiscardPlacement& place, const std::string& tile,
                             bool drawnTile) = 0;
    // The claim mark on a discard, leaving its face readable: drawn again, it is gone.
    virtual void toggleClaimMark(const Rect& discard) = 0;
    // Paints a discard taken back out of its row.
    virtual void eraseDiscard(const Rect& discard) = 0;

    // The dora boxes: count indicators face up, or every one when open (a won hand's end).
    virtual void drawDora(int count, const std::string& dora, const std::string& ura,
                          bool open) = 0;
    virtual void drawSeatLabels(SeatLabels labels) = 0;
    // The current-player marker: red beside seat, table green beside clearSeat (0: none). A seat
    // outside 1..4 gets no marker.
    virtual void markTurn(int seat, int clearSeat) = 0;
    // The 2-pixel frame of a winning tile: r and r moved in by one pixel, outlines only, in red
    // (win shown) or in table green (win taken back).
    virtual void frameWinningTile(const Rect& r, bool shown) = 0;
    // Show the image now (end of a hand).
    virtual void showNow() = 0;

    // The four hide boxes beside the seats (index 0..3 = seats 1..4).
    virtual std::array<bool, 4> hideBoxes() const = 0;
    virtual void setHideBoxes(const std::array<bool, 4>& boxes) = 0;
};

} // namespace zuvex::replay
