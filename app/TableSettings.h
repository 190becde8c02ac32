#pragma once
// The table's settings as the window holds them: the tile sheet, the display options, the hide
// boxes and the labels of the hand being traced. The picture itself is painted elsewhere
// (render::HandPicture) from the position and these; the GIF export and the hand analysis read
// them too.
#include "render/LabelData.h"
#include "render/RenderOptions.h"
#include "render/TileSheet.h"

#include <array>

namespace zuvex::app {

struct TableSettings {
    render::TileSheet sheet;
    render::RenderOptions options;
    std::array<bool, 4> hideBoxes{}; // by display seat 1..4 (index 0: the front seat)
    render::LabelData labels;
};

} // namespace zuvex::app
