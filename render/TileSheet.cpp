#include "render/TileSheet.h"

#include "render/DrawingTables.h"

#include <QFile>
#include <QImageReader>

#include <cstdint>

namespace zuvex::render {

namespace {

std::uint32_t le(const QByteArray& b, int at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

// True when path is a BMP file shorter than its header says. Qt's reader stops at the end of
// such a file and hands back the picture with the missing rows never written: memory the file
// never filled would be drawn as tiles.
bool bmpIsShort(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false; // the reader tells why
    const QByteArray h = f.read(54);
    if (h.size() < 26 || h[0] != 'B' || h[1] != 'M')
        return false; // not a bitmap, or too short for the reader to take: its own error
    const qint64 size = f.size();
    const std::uint32_t dataAt = le(h, 10, 4);
    const std::uint32_t infoSize = le(h, 14, 4);
    std::int64_t width = 0, height = 0, bits = 0, compression = 0, dataSize = 0;
    if (infoSize == 12) { // the old OS/2 header: 16-bit sizes, no compression
        width = le(h, 18, 2);
        height = le(h, 20, 2);
        bits = le(h, 24, 2);
    } else if (h.size() >= 38) {
        width = static_cast<std::int32_t>(le(h, 18, 4));
        height = static_cast<std::int32_t>(le(h, 22, 4)); // negative: rows top down
        bits = le(h, 28, 2);
        compression = le(h, 30, 4);
        dataSize = le(h, 34, 4);
    } else {
        return true;
    }
    if (height < 0)
        height = -height;
    if (width <= 0 || height <= 0 || bits <= 0)
        return false; // the reader refuses these itself
    std::int64_t need = 0;
    switch (compression) {
    case 0:   // plain rows
    case 3:   // bit fields
    case 6: { // alpha bit fields
        // width < 2^31 and bits < 2^16: a row's size fits; the product may not, and then no file
        // holds it.
        const std::int64_t row = (width * bits + 31) / 32 * 4;
        if (__builtin_mul_overflow(row, height, &need))
            return true;
        break;
    }
    case 1: // run lengths: only the header's data size tells (where a writer left it 0, the
    case 2: // reader decides alone)
        need = dataSize;
        break;
    default:
        return false; // not something this check knows; the reader decides
    }
    return need > size - static_cast<std::int64_t>(dataAt);
}

} // namespace

QString TileSheet::defaultPath(const QString& executablePath) {
    // The extension is replaced when the file name has one, as the settings' ".ini" and ".tmp"
    // paths are made.
    const qsizetype slash = executablePath.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = executablePath.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? executablePath.left(dot) : executablePath;
    return stem + QStringLiteral(".bmp");
}

TileSheet::TileSheet(const QImage& image) {
    if (!image.isNull())
        image_ = image.convertToFormat(QImage::Format_RGB32);
}

bool TileSheet::load(const QString& path, QString* error) {
    if (bmpIsShort(path)) {
        if (error)
            *error = QStringLiteral("The bitmap file is shorter than its header says");
        return false;
    }
    QImageReader reader(path);
    QImage img = reader.read();
    if (img.isNull()) {
        if (error)
            *error = reader.errorString();
        return false;
    }
    image_ = img.convertToFormat(QImage::Format_RGB32);
    return true;
}

bool TileSheet::isComplete() const {
    return image_.width() >= kSheetMinWidth && image_.height() >= kSheetMinHeight;
}

QPoint TileSheet::cellOrigin(int orientation, int c, int r) {
    const table::Point p = table::cellOrigin(orientation, c, r);
    return {p.x, p.y};
}

bool TileSheet::contains(int x, int y, int w, int h) const {
    return !image_.isNull() && x >= 0 && y >= 0 && w >= 0 && h >= 0 && x + w <= image_.width() &&
           y + h <= image_.height();
}

} // namespace zuvex::render
