// zuvex: the window program. "zuvex [FILE]" opens FILE at start-up as the open command would.
#include "app/AppPaths.h"
#include "app/MainWindow.h"
#include "app/QtJapanese.h"
#include "app/QtUserDialogs.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zuvex::app::installQtJapanese(app);
    QCoreApplication::setApplicationName(QStringLiteral("zuvex"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.33"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Zuvex"));
    QGuiApplication::setDesktopFileName(QStringLiteral("zuvex"));
    // The installed icon, when there is one (an uninstalled build has none).
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("zuvex")));

    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() > 1 || (args.size() == 1 && args.first().startsWith(QLatin1Char('-')) &&
                            args.first() != QLatin1String("-"))) {
        std::fputs("usage: zuvex [FILE]\n", stderr);
        return 2;
    }

    zuvex::app::QtUserDialogs dialogs;
    zuvex::app::MainWindow window(zuvex::app::AppPaths::forThisProgram(), dialogs);
    // A session that ends without closing the window (logout) still writes the settings.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, [&window] { window.close(); });
    window.show();
    if (!args.isEmpty())
        window.openAtStart(args.first());
    return app.exec();
}
