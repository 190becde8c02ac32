/*
 * Picks each font by walking a list of family names in order of preference and taking the first
 * one installed.
 */
#include "app/UiFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace zuvex::app {

namespace {

QFont firstInstalled(const QStringList& families) {
    const QStringList installed = QFontDatabase::families();
    // With none installed the last name stays chosen and Qt substitutes a face for it; the list
    // must hold at least one name for back().
    QString chosen = families.back();
    for (const QString& f : families) {
        if (installed.contains(f, Qt::CaseInsensitive)) {
            chosen = f;
            break;
        }
    }
    QFont font(chosen);
    font.setPixelSize(12);
    return font;
}

} // namespace

QFont UiFonts::mainFont() {
    return firstInstalled({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                           QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック")});
}

QFont UiFonts::dialogFont() {
    return firstInstalled({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                           QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
}

} // namespace zuvex::app
