#pragma once
// The draw list of a position in parts: the table's fill, each seat's label and hand, each seat's
// melds, the dora boxes, each seat's discards, the marks of the turn and the end, the riichi
// sticks and the band below the table. Their items one after another are buildDrawList's list.
// A trace keeps the parts of the picture it shows and makes again only those that the scene's
// changes reach (SceneBuilder.h), so that a step builds and compares a few dozen items, not the
// whole list.
#include "table/DrawList.h"
#include "table/SceneBuilder.h"

#include <array>
#include <cstddef>

namespace zuvex::table {

// The parts in paint order.
namespace part {
constexpr std::size_t kGround = 0; // the fill of the whole table
// The label and hand of display seat 1..4.
constexpr std::size_t seat(int displaySeat) {
    return static_cast<std::size_t>(displaySeat);
}
// The melds of display seat 1..4.
constexpr std::size_t melds(int displaySeat) {
    return 4 + static_cast<std::size_t>(displaySeat);
}
constexpr std::size_t kDora = 9;
// The discards of the game's seat s (0-based), as the scene lists them.
constexpr std::size_t row(std::size_t s) {
    return 10 + s;
}
constexpr std::size_t kMarks = 14; // the winning tile's frame, the turn marker, the end's labels
constexpr std::size_t kSticks = 15;
constexpr std::size_t kBand = 16;
constexpr std::size_t kCount = 17;
} // namespace part

struct DrawParts {
    std::array<DrawList, part::kCount> lists;
    // The parts the last update made again.
    std::array<bool, part::kCount> changed{};
    DrawOptions options; // what the parts were made with
    bool built = false;
};

// Makes again the parts of scene (built by buildScene, which gave changes) that changes reach,
// and every part when parts was never made or made with other options; the others are kept. The
// lists the remade parts held go to was, whose lists at those places are taken for storage.
void updateDrawParts(const Scene& scene, const DrawOptions& options, const SceneChanges& changes,
                     DrawParts& parts, std::array<DrawList, part::kCount>& was);

// Every part's items in order, written over out.
void flatten(const DrawParts& parts, DrawList& out);

} // namespace zuvex::table
