#pragma once
// What the commands of zuvex-cli-png that draw the table share: the Gui application the fonts
// need and the default tile set.
#include <QString>

namespace zuvex::cli {

// Creates the QGuiApplication once (offscreen unless QT_QPA_PLATFORM says otherwise).
void ensureGuiApplication();

// The tile set drawn at build time: zuvex.bmp beside the program, or where it is installed.
QString defaultSheet();

} // namespace zuvex::cli
