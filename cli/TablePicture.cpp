#include "cli/TablePicture.h"

#include "render/TileSheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace zuvex::cli {

namespace {

QtMessageHandler qtHandler = nullptr;

// Qt warns when XDG_RUNTIME_DIR is unset (a cron job, a container, a plain su shell), though
// offscreen drawing never uses that folder; the warning is dropped, every other message passes.
void dropRuntimeDirWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QStringLiteral("QStandardPaths: ")) &&
        text.contains(QStringLiteral("XDG_RUNTIME_DIR")))
        return;
    if (qtHandler != nullptr)
        qtHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

void ensureGuiApplication() {
    // Fonts need the Gui application; zuvex-cli has no display.
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zuvex-cli";
    static char* argv[] = {name, nullptr};
    qtHandler = qInstallMessageHandler(dropRuntimeDirWarning);
    static QGuiApplication app(argc, argv);
}

QString defaultSheet() {
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString beside = render::TileSheet::defaultPath(bin.filePath("zuvex"));
    if (QFileInfo::exists(beside))
        return beside;
    return bin.filePath(QStringLiteral("../share/zuvex/zuvex.bmp"));
}

} // namespace zuvex::cli
