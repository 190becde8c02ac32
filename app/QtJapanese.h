#pragma once
// Qt's own texts (file dialogs, Yes / No buttons, context menus of edits) in Japanese, like the
// rest of the program, from the translations Debian ships with Qt (qt6-translations-l10n).
class QCoreApplication;

namespace zuvex::app {

// Loads Qt's Japanese translations into app; false when they are not installed (Qt's texts then
// stay English).
bool installQtJapanese(QCoreApplication& app);

} // namespace zuvex::app
