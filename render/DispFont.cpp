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
#include <cstring>

namespace zuvex::render {

namespace {

constexpr std::size_t kMaxBytes = 255;
constexpr std::size_t kCacheSize = 64;
constexpr int kGlyphPad = 2 * kFontColumnWidth;

// Premultiplied s over d.
QRgb overPremultiplied(QRgb s, QRgb d) {
    const int keep = 255 - qAlpha(s);
    const auto part = [&](int sv, int dv) { return sv + (dv * keep + 127) / 255; };
    return qRgba(part(qRed(s), qRed(d)), part(qGreen(s), qGreen(d)), part(qBlue(s), qBlue(d)),
                 part(qAlpha(s), qAlpha(d)));
}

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

const DispFont::Glyph& DispFont::glyph(std::string_view ch) const {
    const std::uint32_t key =
        ch.size() == 1 ? static_cast<unsigned char>(ch[0])
                       : (static_cast<std::uint32_t>(static_cast<unsigned char>(ch[0])) << 8) |
                             static_cast<unsigned char>(ch[1]);
    if (auto it = glyphs_.find(key); it != glyphs_.end())
        return it->second;
    // Room on either side of the character's columns for ink that reaches over them.
    QImage image(static_cast<int>(ch.size()) * kFontColumnWidth + 2 * kGlyphPad, kFontCellHeight,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QString text = codec::fromSjis(ch);
    if (!text.contains(QChar::ReplacementCharacter) && text.size() >= 1 &&
        text.at(0).unicode() > 0x20) {
        QPainter p(&image);
        p.setFont(font_);
        p.setPen(QColor(255, 255, 255));
        p.drawText(kGlyphPad, baseline_, text);
    }
    Glyph g;
    g.inkFrom = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int u = 0; u < image.width(); ++u)
            if (qAlpha(row[u]) != 0) {
                g.inkFrom = std::min(g.inkFrom, u);
                g.inkTo = std::max(g.inkTo, u + 1);
            }
    }
    g.image = std::move(image);
    return glyphs_.emplace(key, std::move(g)).first->second;
}

const QImage& DispFont::rendered(std::string_view sjis) const {
    if (auto it = cache_.find(sjis); it != cache_.end())
        return it->second;
    if (cache_.size() >= kCacheSize)
        cache_.clear();
    QImage text(static_cast<int>(sjis.size()) * kFontColumnWidth, kFontCellHeight,
                QImage::Format_ARGB32_Premultiplied);
    text.fill(Qt::transparent);
    // Each character at its byte column, so the text keeps the fixed pitch whatever the face:
    // its picture laid over the text's as a painter would draw it there (source over).
    const int width = text.width();
    // Rows by pointer: scanLine checks for sharing on every call.
    auto* const textBits = reinterpret_cast<QRgb*>(text.bits());
    const auto textStride = static_cast<std::ptrdiff_t>(text.bytesPerLine() / 4);
    for (std::size_t i = 0; i < sjis.size();) {
        const std::size_t n = score::charLength(sjis, i);
        const Glyph& g = glyph(sjis.substr(i, n));
        const int at = static_cast<int>(i) * kFontColumnWidth - kGlyphPad;
        const int from = std::max(g.inkFrom, -at);
        const int to = std::min(g.inkTo, width - at);
        const auto* const glyphBits = reinterpret_cast<const QRgb*>(g.image.constBits());
        const auto glyphStride = static_cast<std::ptrdiff_t>(g.image.bytesPerLine() / 4);
        for (int y = 0; y < kFontCellHeight; ++y) {
            const QRgb* src = glyphBits + y * glyphStride;
            QRgb* dst = textBits + y * textStride;
            for (int u = from; u < to; ++u) {
                const QRgb s = src[u];
                const int a = qAlpha(s);
                if (a == 0)
                    continue;
                QRgb& d = dst[at + u];
                d = a == 255 ? s : overPremultiplied(s, d);
            }
        }
        i += n;
    }
    return cache_.emplace(std::string(sjis), std::move(text)).first->second;
}

namespace {

// Where the unrotated w x h picture of a text with its top-left corner at (x, y) lands, turned
// counter-clockwise by escapement tenths of a degree (the nearest quarter turn) on the image (y
// grows downward): the unrotated pixel (u, v) lands at (x + u, y + v), turned 1: (x + v,
// y - 1 - u), 2: (x - 1 - u, y - 1 - v), 3: (x - 1 - v, y + u).
struct TurnedBox {
    int turn = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

TurnedBox turnedBox(int escapement, int x, int y, int width, int height) {
    TurnedBox b;
    b.turn = ((escapement % 3600) + 3600) % 3600;
    b.turn = ((b.turn + 450) / 900) % 4;
    const bool across = b.turn == 1 || b.turn == 3;
    b.w = across ? height : width;
    b.h = across ? width : height;
    b.x = b.turn == 0 || b.turn == 1 ? x : x - b.w;
    b.y = b.turn == 0 || b.turn == 3 ? y : y - b.h;
    return b;
}

// Sets the pixels (X, Y), left <= X < right and top <= Y < bottom, of the text picture turned
// by turn about (x, y) (see TurnedBox): white where ink, back elsewhere when opaque. Pixel (X, Y)
// is out[(Y - originY) * outStride + X - originX]. The pixels are walked and mapped back.
void setTurned(const QImage& text, int turn, int x, int y, int left, int top, int right, int bottom,
               QRgb* out, std::ptrdiff_t outStride, int originX, int originY, bool opaque,
               QRgb back) {
    const auto* bits = reinterpret_cast<const QRgb*>(text.constBits());
    const auto stride = static_cast<std::ptrdiff_t>(text.bytesPerLine() / 4);
    // (u, v) moves by a fixed step along a row of the canvas: walk the text's pixels by offset.
    const std::ptrdiff_t stepU[4] = {1, 0, -1, 0};
    const std::ptrdiff_t stepV[4] = {0, 1, 0, -1};
    const std::ptrdiff_t step = stepV[turn] * stride + stepU[turn];
    for (int Y = top; Y < bottom; ++Y) {
        QRgb* row = out + static_cast<std::ptrdiff_t>(Y - originY) * outStride - originX;
        int u = 0;
        int v = 0;
        switch (turn) {
        case 1:
            u = y - 1 - Y;
            v = left - x;
            break;
        case 2:
            u = x - 1 - left;
            v = y - 1 - Y;
            break;
        case 3:
            u = Y - y;
            v = x - 1 - left;
            break;
        default:
            u = left - x;
            v = Y - y;
            break;
        }
        std::ptrdiff_t at = v * stride + u;
        for (int X = left; X < right; ++X, at += step) {
            if (qAlpha(bits[at]) >= 128)
                row[X] = kWhite;
            else if (opaque)
                row[X] = back;
        }
    }
}

} // namespace

const QImage& DispFont::face(std::string_view sjis, int turn, int x, int y, QRgb back) const {
    // The key: the text's bytes, then the turn and the ground's four bytes.
    faceKey_.assign(sjis);
    faceKey_.push_back(static_cast<char>(turn));
    for (int k = 0; k < 4; ++k)
        faceKey_.push_back(static_cast<char>((back >> (8 * k)) & 0xFF));
    if (auto it = faces_.find(faceKey_); it != faces_.end())
        return it->second;
    if (faces_.size() >= kCacheSize)
        faces_.clear();
    const TurnedBox box = turnedBox(
        900 * turn, x, y, static_cast<int>(sjis.size()) * kFontColumnWidth, kFontCellHeight);
    QImage image(box.w, box.h, QImage::Format_RGB32);
    setTurned(rendered(sjis), turn, x, y, box.x, box.y, box.x + box.w, box.y + box.h,
              reinterpret_cast<QRgb*>(image.bits()),
              static_cast<std::ptrdiff_t>(image.bytesPerLine() / 4), box.x, box.y, true, back);
    return faces_.emplace(faceKey_, std::move(image)).first->second;
}

void DispFont::draw(TableCanvas& canvas, int escapement, int x, int y,
                    std::string_view sjis) const {
    if (sjis.size() > kMaxBytes)
        sjis = sjis.substr(0, kMaxBytes);
    if (sjis.empty())
        return;
    // The size rendered() gives the text, known before it is looked up: a text wholly outside
    // the clip costs nothing.
    const TurnedBox box = turnedBox(
        escapement, x, y, static_cast<int>(sjis.size()) * kFontColumnWidth, kFontCellHeight);
    const int left = std::max(box.x, canvas.clipLeft());
    const int right = std::min(box.x + box.w, canvas.clipRight());
    const int top = std::max(box.y, canvas.clipTop());
    const int bottom = std::min(box.y + box.h, canvas.clipBottom());
    if (left >= right || top >= bottom)
        return;
    QRgb* px = canvas.writable();
    if (canvas.brushStyle() == BrushStyle::Solid) {
        // Every pixel of an opaque text's box is its own: its turned picture, made once (the
        // labels come back on every step of a hand), is copied row by row.
        const QImage& turned = face(sjis, box.turn, x, y, canvas.brush());
        const auto* bits = reinterpret_cast<const QRgb*>(turned.constBits());
        const auto stride = static_cast<std::ptrdiff_t>(turned.bytesPerLine() / 4);
        const std::size_t bytes = sizeof(QRgb) * static_cast<std::size_t>(right - left);
        for (int Y = top; Y < bottom; ++Y)
            std::memcpy(px + static_cast<std::ptrdiff_t>(Y) * TableCanvas::kWidth + left,
                        bits + static_cast<std::ptrdiff_t>(Y - box.y) * stride + (left - box.x),
                        bytes);
        return;
    }
    setTurned(rendered(sjis), box.turn, x, y, left, top, right, bottom, px, TableCanvas::kWidth, 0,
              0, false, 0);
}

} // namespace zuvex::render
