#include "GuiApp.h"

#include <QGuiApplication>

#include <cstdlib>

namespace zuvex::fuzz {

void GuiApp::ensure() {
    static int argc = 1;
    static char name[] = "zuvex-fuzz";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() != nullptr)
        return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Lives for the whole process: libFuzzer never returns to a point where it could go.
    new QGuiApplication(argc, argv);
}

} // namespace zuvex::fuzz
