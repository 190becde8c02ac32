#include "cli/TablePicture.h"

#include "render/TableRenderer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace zuvex::cli {

void ensureGuiApplication() {
    // Fonts need the Gui application; zuvex-cli has no display.
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zuvex-cli";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

QString defaultSheet() {
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString beside = render::TableRenderer::defaultSheetPath(bin.filePath("zuvex"));
    if (QFileInfo::exists(beside))
        return beside;
    return bin.filePath(QStringLiteral("../share/zuvex/zuvex.bmp"));
}

} // namespace zuvex::cli
