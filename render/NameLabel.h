#pragma once
// The text of a seat's name label: "　[wind]name", then the score before the hand and, at the end
// of the hand, the gain. Shift-JIS bytes; the label opens with a full-width space, the cell on
// which the current-player marker is painted.
#include "render/LabelData.h"

#include <string>

namespace zuvex::render {

enum class LabelKind {
    Start,     // start of the hand: score before it
    End,       // end of the hand: score before it and the gain in brackets
    EndUndone, // end stepped back: the start text with blanks over where the gain stood
};

// The label of display seat 1..4, or an empty text when the seat's starting-hand line has no "["
// (such a seat gets no label).
std::string nameLabel(const LabelData& data, int seat, LabelKind kind);

} // namespace zuvex::render
