/*
 * Loads the Japanese catalogue from Qt's translations folder and installs it on the application,
 * which owns the translator and so keeps it alive while it is in use.
 */
#include "app/QtJapanese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zuvex::app {

bool installQtJapanese(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    // "qt_ja" gathers the modules' catalogues (qtbase_ja, qtmultimedia_ja).
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qt"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // As a child of app, the unused translator would otherwise stay until the application
        // ends.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace zuvex::app
