#pragma once
// The display options the drawing reads (the options dialog's check boxes); the program around the
// table sets them and they take effect at the next drawing call.

namespace zuvex::render {

struct RenderOptions {
    bool tsumogiriMark = true;     // つも切り: mark a discard of the tile just drawn
    bool uraDoraFromStart = false; // 裏ドラ: show the ura-dora indicators from the start
    bool kanDoraFromStart = false; // カンドラ: show the kan-dora indicators from the start

    friend bool operator==(const RenderOptions&, const RenderOptions&) = default;
};

} // namespace zuvex::render
