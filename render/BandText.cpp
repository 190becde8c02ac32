#include "render/BandText.h"

#include "codec/SjisCodec.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zuvex::render {

namespace {

// Kept texts before the store is emptied and filled anew (the band shows a few hundred different
// pieces over a file; a text is some hundred bytes of spans).
constexpr std::size_t kCacheSize = 1024;
// How far around its box a text's ink is looked for: farther than any glyph of a 12-pixel face
// reaches over its box.
constexpr int kReach = 16;

constexpr Qt::Alignment kAlign = Qt::AlignLeft | Qt::AlignVCenter;

// Where a line ends in a number after a blank ("... 残り 12", "... +8000"): the place after the
// blank; npos when it does not.
std::size_t numberTail(std::string_view sjis) {
    std::size_t at = sjis.size();
    while (at > 0 && ((sjis[at - 1] >= '0' && sjis[at - 1] <= '9') || sjis[at - 1] == '+' ||
                      sjis[at - 1] == '-'))
        --at;
    // A blank as the line's first byte leaves no part before the number worth keeping apart.
    if (at == sjis.size() || at < 2 || sjis[at - 1] != ' ')
        return std::string_view::npos;
    // The blank must be a character of its own, not the second byte of a double-byte one: the
    // part before it is then whole characters, as a second byte is never a blank (0x40..0xFC).
    return at;
}

} // namespace

std::size_t BandText::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    for (const auto v : {k.x, k.y, k.w, k.h, static_cast<int>(k.colour)})
        h = h * 1000003u ^ static_cast<std::size_t>(static_cast<unsigned>(v));
    return h;
}

BandText::BandText(const QString& family) : font_(family) {
    font_.setPixelSize(12);
    // Whole pixels only: the picture must be the same on every run and in every build.
    font_.setStyleStrategy(QFont::NoAntialias);
    face_ = QRawFont::fromFont(font_);
}

void BandText::drawDirect(TableCanvas& canvas, const QRect& box, QRgb colour,
                          std::string_view sjis) const {
    QImage image(reinterpret_cast<uchar*>(canvas.writable()), TableCanvas::kWidth, canvas.height(),
                 TableCanvas::kWidth * 4, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setClipRect(QRect(QPoint(canvas.clipLeft(), canvas.clipTop()),
                              QPoint(canvas.clipRight() - 1, canvas.clipBottom() - 1)));
    painter.setFont(font_);
    painter.setPen(QColor::fromRgb(colour));
    painter.drawText(box, kAlign, codec::fromSjis(sjis));
}

std::optional<BandText::Pieces> BandText::pieces(std::string_view sjis, const QRect& box,
                                                 QRgb colour) {
    const std::size_t tail = numberTail(sjis);
    if (tail == std::string_view::npos)
        return std::nullopt;
    const Ink& head = ink(sjis.substr(0, tail), box, colour, true);
    const double advance = head.advance;
    if (!head.exact || !head.inFace || advance != std::floor(advance) || advance >= box.width())
        return std::nullopt;
    // The number laid out at the box's start, moved by the part's width: glyphs lie on whole
    // pixels, so a number's pixels move with its start, as long as it stays inside the box (its
    // layout's bounds then fit the box both where it is kept and where it is drawn).
    const Ink& number = ink(sjis.substr(tail), box, colour, false);
    const int shift = static_cast<int>(advance);
    if (!number.exact || !number.inFace || number.boundsRight + shift > box.right())
        return std::nullopt;
    return Pieces{&head, &number, shift};
}

void BandText::draw(TableCanvas& canvas, const QRect& box, QRgb colour, std::string_view sjis) {
    if (sjis.empty())
        return;
    if (cache_.size() >= kCacheSize) {
        cache_.clear();
        lastPieces_.reset();
    }
    if (const auto p = pieces(sjis, box, colour)) {
        set(canvas, *p->head, 0);
        set(canvas, *p->number, p->shift);
        return;
    }
    const Ink& whole = ink(sjis, box, colour, false);
    if (whole.exact)
        set(canvas, whole, 0);
    else
        drawDirect(canvas, box, colour, sjis);
}

QRect BandText::changedPart(const QRect& box, QRgb colour, std::string_view before,
                            std::string_view after) {
    if (cache_.size() >= kCacheSize) {
        cache_.clear();
        lastPieces_.reset();
    }
    // Pieces of the same text: both kept pieces stay in the store until the line is drawn. A
    // trace asks for each status line twice, as the one after and then as the one before: the
    // pieces of the last one after are taken again.
    const bool again =
        lastPieces_ && lastText_ == before && lastBox_ == box && lastColour_ == colour;
    const auto was = again ? lastPieces_ : pieces(before, box, colour);
    if (!was)
        return {};
    const Pieces wasPieces = *was;
    const auto now = pieces(after, box, colour);
    lastPieces_ = now;
    lastText_.assign(after);
    lastBox_ = box;
    lastColour_ = colour;
    if (!now || now->head != wasPieces.head)
        return {};
    return wasPieces.number->bounds.translated(wasPieces.shift, 0) |
           now->number->bounds.translated(now->shift, 0);
}

const BandText::Ink& BandText::ink(std::string_view sjis, const QRect& box, QRgb colour,
                                   bool advance) {
    lookup_.text.assign(sjis);
    lookup_.x = box.x();
    lookup_.y = box.y();
    lookup_.w = box.width();
    lookup_.h = box.height();
    lookup_.colour = colour;
    if (auto it = cache_.find(lookup_); it != cache_.end())
        return it->second;
    return cache_.emplace(lookup_, render(codec::fromSjis(sjis), box, colour, advance))
        .first->second;
}

bool BandText::allInFace(const QString& text) const {
    for (const char32_t c : text.toUcs4())
        if (!face_.supportsCharacter(c))
            return false;
    return true;
}

BandText::Ink BandText::render(const QString& text, const QRect& box, QRgb colour, bool advance) {
    Ink ink;
    if (advance)
        ink.advance = QFontMetricsF(font_).horizontalAdvance(text);
    ink.inFace = allInFace(text);
    const int height = std::max(box.bottom() + 1 + kReach, TableCanvas::kHeight);
    if (scratch_.isNull() || scratch_.height() < height) {
        scratch_ = QImage(TableCanvas::kWidth, height, QImage::Format_RGB32);
        scratch_.fill(0);
    }
    // The text where it lies on the picture (the same pixel grid, so the same rounding), on a
    // ground of the ink's opposite colour, looked for in its box and a margin round it.
    const QRect region =
        box.adjusted(-kReach, -kReach, kReach, kReach).intersected(scratch_.rect());
    if (region.isEmpty())
        return ink;
    const QRgb ground = 0xFF000000u | (~colour & 0x00FFFFFFu);
    {
        // The first row set pixel by pixel, the others copied from it (a copy runs many pixels at
        // a time).
        auto* const bits = reinterpret_cast<QRgb*>(scratch_.bits());
        const auto stride = static_cast<std::ptrdiff_t>(scratch_.bytesPerLine() / 4);
        QRgb* const first = bits + region.top() * stride + region.left();
        std::fill(first, first + region.width(), ground);
        const std::size_t bytes = sizeof(QRgb) * static_cast<std::size_t>(region.width());
        for (int y = region.top() + 1; y <= region.bottom(); ++y)
            std::memcpy(bits + y * stride + region.left(), first, bytes);
    }
    QRect laidOut;
    {
        QPainter painter(&scratch_);
        painter.setClipRect(region);
        painter.setFont(font_);
        painter.setPen(QColor::fromRgb(colour));
        painter.drawText(box, kAlign, text, &laidOut);
    }
    ink.boundsRight = laidOut.right();
    // Ink lies within the layout's bounds and a glyph's reach over them.
    const QRect look = laidOut.adjusted(-kReach, -kReach, kReach, kReach).intersected(region);
    bool haveValue = false;
    // Most rows hold no ink: a row equal to the ground is passed over whole.
    groundRow_.assign(static_cast<std::size_t>(std::max(look.width(), 0)), ground);
    const std::size_t rowBytes = groundRow_.size() * sizeof(QRgb);
    int inkLeft = look.right() + 1, inkRight = look.left() - 1;
    int inkTop = look.bottom() + 1, inkBottom = look.top() - 1;
    for (int y = look.top(); y <= look.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch_.constScanLine(y));
        if (std::memcmp(row + look.left(), groundRow_.data(), rowBytes) == 0)
            continue;
        for (int x = look.left(); x <= look.right();) {
            if (row[x] == ground) {
                ++x;
                continue;
            }
            if (!haveValue) {
                ink.value = row[x];
                haveValue = true;
            }
            const int from = x;
            while (x <= look.right() && row[x] == ink.value)
                ++x;
            if (x == from) {
                // A pixel of neither the ink nor the ground: the text is blended, not set.
                ink.exact = false;
                return ink;
            }
            ink.spans.push_back({y, from, x});
            inkLeft = std::min(inkLeft, from);
            inkRight = std::max(inkRight, x - 1);
            inkTop = std::min(inkTop, y);
            inkBottom = std::max(inkBottom, y);
        }
    }
    if (!ink.spans.empty())
        ink.bounds = QRect(QPoint(inkLeft, inkTop), QPoint(inkRight, inkBottom));
    return ink;
}

void BandText::set(TableCanvas& canvas, const Ink& ink, int shift) const {
    const QRect clip(QPoint(canvas.clipLeft(), canvas.clipTop()),
                     QPoint(canvas.clipRight() - 1, canvas.clipBottom() - 1));
    if (!ink.bounds.translated(shift, 0).intersects(clip))
        return;
    QRgb* px = canvas.writable();
    for (const Span& s : ink.spans) {
        if (s.y < canvas.clipTop() || s.y >= canvas.clipBottom())
            continue;
        const int from = std::max(s.from + shift, canvas.clipLeft());
        const int to = std::min(s.to + shift, canvas.clipRight());
        if (from < to)
            std::fill(px + s.y * TableCanvas::kWidth + from, px + s.y * TableCanvas::kWidth + to,
                      ink.value);
    }
}

} // namespace zuvex::render
