#pragma once
// The text of a seat's name label: "　[wind]name", then the score before the hand and, at the end
// of the hand, the gain. Shift-JIS bytes; the label opens with a full-width space, the cell on
// which the current-player marker is painted.
#include "render/LabelData.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zuvex::render {

enum class LabelKind {
    Start,     // start of the hand: score before it
    End,       // end of the hand: score before it and the gain in brackets
    EndUndone, // end stepped back: the start text with blanks over where the gain stood
};

// What the labels of display seat 1..4 tell of its player: the player's entry in the player list
// and the point table (0-based), the seat wind of the starting-hand line ("[1東]"), the points
// before the hand and the change over it. nullopt when the seat's starting-hand line has no "[".
struct SeatEntry {
    std::size_t item = 0;
    std::string wind;
    std::int64_t before = 0;
    std::int64_t gain = 0;
};
std::optional<SeatEntry> seatEntry(const LabelData& data, int seat);

// The label of display seat 1..4, or an empty text when the seat's starting-hand line has no "["
// (such a seat gets no label).
std::string nameLabel(const LabelData& data, int seat, LabelKind kind);

} // namespace zuvex::render
