// zuvex-tiles OUT.bmp: writes the program's own tile sheet (four orientation copies of the 9 x 5
// grid of 20 x 28 tile pictures) as a 24-bit BMP. Runs at build time, without a display.
#include "tools/tiles/SheetLayout.h"
#include "tools/tiles/TilePainter.h"

#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: zuvex-tiles OUT.bmp\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const zuvex::tiles::TilePainter painter;
    const QImage sheet = zuvex::tiles::SheetLayout::toBmpFormat(
        zuvex::tiles::SheetLayout::assemble(painter.uprightGrid()));
    QImageWriter writer(QString::fromLocal8Bit(argv[1]), "bmp");
    if (!writer.write(sheet)) {
        std::fprintf(stderr, "zuvex-tiles: %s: %s\n", argv[1],
                     writer.errorString().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
