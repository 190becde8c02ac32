#include "render/DispFont.h"

#include "codec/SjisCodec.h"
#include "render/DrawingTables.h"
#include "render/TableCanvas.h"
#include "score/SjisText.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zuvex::render {

namespace {

constexpr std::size_t kMaxBytes = 255;
constexpr std::size_t kCacheSize = 64;

QString pickFamily() {
    const QStringList families = QFontDatabase::families();
    for (const char* name : {"ＭＳ ゴシック", "MS Gothic", "IPAGothic", "IPAゴシック"}) {
        const QString f = QString::fromUtf8(name);
        if (families.contains(f))
            return f;
    }
    return QStringLiteral("IPAGothic"); // let the font matcher find the nearest face
}

} // namespace

DispFont::DispFont() {
    font_.setFamily(pickFamily());
    font_.setStyleHint(QFont::TypeWriter);
    font_.setFixedPitch(true);
    font_.setWeight(QFont::Normal);
    // Binary pixels: text drawn twice in the same place gives the same picture.
    font_.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    font_.setHintingPreference(QFont::PreferFullHinting);
    // A 15-pixel cell is ascent plus descent, as the platform counts a font's cell height.
    font_.setPixelSize(kFontCellHeight);
    QFontMetricsF m(font_);
    const double cell = m.ascent() + m.descent();
    if (cell > kFontCellHeight) {
        font_.setPixelSize(
            std::max(1, static_cast<int>(std::floor(kFontCellHeight * kFontCellHeight / cell))));
        m = QFontMetricsF(font_);
    }
    const double spare = std::max(0.0, kFontCellHeight - (m.ascent() + m.descent()));
    baseline_ = static_cast<int>(std::lround(spare / 2 + m.ascent()));
}

const QImage& DispFont::rendered(std::string_view sjis) const {
    if (auto it = cache_.find(std::string(sjis)); it != cache_.end())
        return it->second;
    if (cache_.size() >= kCacheSize)
        cache_.clear();
    QImage text(static_cast<int>(sjis.size()) * kFontColumnWidth, kFontCellHeight,
                QImage::Format_ARGB32_Premultiplied);
    text.fill(Qt::transparent);
    {
        QPainter p(&text);
        p.setFont(font_);
        p.setPen(QColor(255, 255, 255));
        // Each character at its byte column, so the text keeps the fixed pitch whatever the face.
        for (std::size_t i = 0; i < sjis.size();) {
            const std::size_t n = score::charLength(sjis, i);
            const QString ch = codec::fromSjis(sjis.substr(i, n));
            if (!ch.contains(QChar::ReplacementCharacter) && ch.size() >= 1 &&
                ch.at(0).unicode() > 0x20)
                p.drawText(static_cast<int>(i) * kFontColumnWidth, baseline_, ch);
            i += n;
        }
    }
    return cache_.emplace(std::string(sjis), std::move(text)).first->second;
}

void DispFont::draw(TableCanvas& canvas, int escapement, int x, int y,
                    std::string_view sjis) const {
    if (sjis.size() > kMaxBytes)
        sjis = sjis.substr(0, kMaxBytes);
    if (sjis.empty())
        return;
    const QImage& text = rendered(sjis);
    const int width = text.width();
    const int height = text.height();

    // Quarter turns counter-clockwise on the image (y grows downward): the unrotated pixel
    // (u, v) lands at these coordinates.
    int turn = ((escapement % 3600) + 3600) % 3600;
    turn = ((turn + 450) / 900) % 4;
    auto place = [&](int u, int v) -> QPoint {
        switch (turn) {
        case 1:
            return {x + v, y - 1 - u};
        case 2:
            return {x - 1 - u, y - 1 - v};
        case 3:
            return {x - 1 - v, y + u};
        default:
            return {x + u, y + v};
        }
    };
    const bool opaque = canvas.brushStyle() == BrushStyle::Solid;
    const QRgb back = canvas.brush();
    QRgb* px = canvas.writable();
    for (int v = 0; v < height; ++v) {
        const QRgb* row = reinterpret_cast<const QRgb*>(text.constScanLine(v));
        for (int u = 0; u < width; ++u) {
            const bool ink = qAlpha(row[u]) >= 128;
            if (!ink && !opaque)
                continue;
            const QPoint at = place(u, v);
            if (at.x() >= 0 && at.y() >= 0 && at.x() < TableCanvas::kWidth &&
                at.y() < canvas.height())
                px[at.y() * TableCanvas::kWidth + at.x()] = ink ? kWhite : back;
        }
    }
}

} // namespace zuvex::render
