#pragma once
// A hand as an animated GIF: every position of its trace, one frame per move, each painted from
// the scene of its position (frame k is the table after k forward ticks).
#include "render/LabelData.h"
#include "render/RenderOptions.h"
#include "render/TileSheet.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace zuvex::render {

struct HandGif {
    std::vector<std::string> record; // the hand view's lines (CP932)
    int front = 0;                   // front seat index
    bool sannin = false;             // three players
    LabelData labels;
    RenderOptions options;
    std::array<bool, 4> hideBoxes{}; // hidden hands, as the table's boxes give them
    TileSheet sheet;
    int delayMs = 500;      // each position
    int lastDelayMs = 2000; // the last position
    double scale = 1.0;     // frame size against the table's (nearest pixel, no new colours)

    // Writes the animation to path (whole or not at all). False, with error set (UTF-8), when
    // the move list cannot be built (nothing is written) or the file cannot be written. Needs a
    // QGuiApplication (the labels' font).
    bool write(const std::filesystem::path& path, std::string& error) const;
};

} // namespace zuvex::render
