#pragma once
// The Qt application object the renderer and the bitmap loader need: one per fuzz process, on the
// offscreen platform, made before the first input.
namespace zuvex::fuzz {

class GuiApp {
public:
    // Creates the application on first call; later calls do nothing.
    static void ensure();
};

} // namespace zuvex::fuzz
