#pragma once
// The faces of the window and the options dialog: the designed Japanese faces where installed,
// else the IPA Gothic faces Debian provides, 12 pixels high.
#include <QFont>

namespace zuvex::app {

class UiFonts {
public:
    // "ＭＳ ゴシック" (fixed pitch) for the main window.
    static QFont mainFont();
    // "ＭＳ Ｐゴシック" (proportional) for the options dialog.
    static QFont dialogFont();
};

} // namespace zuvex::app
