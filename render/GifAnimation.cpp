#include "render/GifAnimation.h"

#include "score/OutputFile.h"

#include <gif_lib.h>

#include <QRect>

#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zuvex::render {

namespace {

// Hundredths of a second a partial image of a position is shown: browsers show a delay below 2
// as 10.
constexpr int kBandDelayCs = 2;

// The smallest rectangle holding every pixel where a and b differ (both RGB32, same size).
QRect changedRect(const QImage& a, const QImage& b) {
    int top = -1, bottom = -1, left = a.width(), right = -1;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const std::uint32_t*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const std::uint32_t*>(b.constScanLine(y));
        if (std::memcmp(pa, pb, static_cast<std::size_t>(a.width()) * 4) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int x = 0;
        while (pa[x] == pb[x])
            ++x;
        left = std::min(left, x);
        x = a.width() - 1;
        while (pa[x] == pb[x])
            --x;
        right = std::max(right, x);
    }
    if (top < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The changed pixels of a band of rows of a picture as palette indexes, and the palette that gives
// their colours back. Pixels that did not change get the transparent index (when there are any),
// so that the frame shows the picture before it through them.
struct IndexedRect {
    QRect rect;
    std::vector<GifByteType> pixels;
    std::vector<GifColorType> palette;
    int transparent = NO_TRANSPARENT_COLOR;
};

// True when pixel x of row p differs from the same pixel of row q (q null: everything differs).
bool differs(const std::uint32_t* p, const std::uint32_t* q, int x) {
    return !q || p[x] != q[x];
}

const std::uint32_t* row(const QImage& image, int y) {
    return image.isNull() ? nullptr
                          : reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
}

// Splits the rows of r into bands whose changed pixels hold at most 255 colours (one index stays
// free for "unchanged"), each cut to the columns where something changed. A row of more colours
// on its own is cut into pieces of columns instead.
std::vector<QRect> colourBands(const QImage& image, const QImage& before, const QRect& r) {
    std::vector<QRect> bands;
    std::unordered_set<std::uint32_t> colours;
    int top = r.top(), left = r.right() + 1, right = r.left() - 1;
    const auto close = [&](int bottom) {
        if (right >= left)
            bands.emplace_back(QPoint(left, top), QPoint(right, bottom));
        left = r.right() + 1;
        right = r.left() - 1;
        colours.clear();
    };
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* p = row(image, y);
        const auto* q = row(before, y);
        std::unordered_set<std::uint32_t> rowColours;
        int rowLeft = r.right() + 1, rowRight = r.left() - 1;
        for (int x = r.left(); x <= r.right(); ++x) {
            if (!differs(p, q, x))
                continue;
            rowLeft = std::min(rowLeft, x);
            rowRight = x;
            rowColours.insert(p[x] & 0xFFFFFFu);
        }
        std::size_t added = 0;
        for (const auto c : rowColours)
            added += colours.count(c) == 0 ? 1 : 0;
        if (colours.size() + added > 255) {
            close(y - 1);
            top = y;
        }
        if (rowColours.size() > 255) {
            // Pieces of this row alone, each of at most 255 colours.
            std::unordered_set<std::uint32_t> piece;
            int from = rowLeft;
            for (int x = rowLeft; x <= rowRight; ++x) {
                if (!differs(p, q, x))
                    continue;
                if (piece.insert(p[x] & 0xFFFFFFu).second && piece.size() > 255) {
                    bands.emplace_back(from, y, x - from, 1);
                    piece = {p[x] & 0xFFFFFFu};
                    from = x;
                }
            }
            bands.emplace_back(from, y, rowRight - from + 1, 1);
            top = y + 1;
            continue;
        }
        colours.merge(rowColours);
        left = std::min(left, rowLeft);
        right = std::max(right, rowRight);
    }
    close(r.bottom());
    return bands;
}

// r must hold at most 255 colours among its changed pixels, as the bands of colourBands do.
IndexedRect indexRect(const QImage& image, const QImage& before, const QRect& r) {
    IndexedRect out;
    out.rect = r;
    out.pixels.resize(static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height()));
    std::unordered_map<std::uint32_t, GifByteType> index;
    std::size_t at = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* p = row(image, y);
        const auto* q = row(before, y);
        for (int x = r.left(); x <= r.right(); ++x) {
            if (!differs(p, q, x)) {
                if (out.transparent == NO_TRANSPARENT_COLOR)
                    out.transparent = 255;
                out.pixels[at++] = 255;
                continue;
            }
            const std::uint32_t rgb = p[x] & 0xFFFFFFu;
            auto it = index.find(rgb);
            if (it == index.end()) {
                assert(index.size() < 255);
                it = index.emplace(rgb, static_cast<GifByteType>(index.size())).first;
                out.palette.push_back({static_cast<GifByteType>(rgb >> 16),
                                       static_cast<GifByteType>(rgb >> 8),
                                       static_cast<GifByteType>(rgb)});
            }
            out.pixels[at++] = it->second;
        }
    }
    if (out.transparent != NO_TRANSPARENT_COLOR)
        out.palette.resize(256, GifColorType{0, 0, 0});
    return out;
}

std::string gifError(int code) {
    const char* text = GifErrorString(code);
    return text ? text : "GIF error " + std::to_string(code);
}

// giflib's output: every byte goes through the output file.
int writeToOutput(GifFileType* gif, const GifByteType* bytes, int size) {
    auto* out = static_cast<score::OutputFile*>(gif->UserData);
    return out->write(std::string_view(reinterpret_cast<const char*>(bytes),
                                       static_cast<std::size_t>(size)))
               ? size
               : 0;
}

} // namespace

GifAnimation::~GifAnimation() {
    abandon();
}

bool GifAnimation::open(const std::filesystem::path& path, std::string* error) {
    abandon();
    std::string opened;
    if (!out_.open(path, opened)) {
        if (error)
            *error = opened;
        return false;
    }
    int code = 0;
    gif_ = EGifOpen(&out_, writeToOutput, &code);
    if (!gif_) {
        out_.abandon();
        if (error)
            *error = gifError(code);
        return false;
    }
    EGifSetGifVersion(gif_, true); // delays and the loop need GIF89a
    shown_ = QImage();
    pending_ = QImage();
    frames_ = 0;
    error_.clear();
    return true;
}

bool GifAnimation::fail(std::string message) {
    // giflib says only that a write failed; the file knows why.
    if (error_.empty())
        error_ = out_.failure() != 0 ? std::strerror(out_.failure()) : std::move(message);
    abandon();
    return false;
}

void GifAnimation::abandon() {
    if (gif_) {
        int code = 0;
        EGifCloseFile(gif_, &code);
        gif_ = nullptr;
    }
    out_.abandon();
}

bool GifAnimation::addFrame(const QImage& image, int delayMs) {
    if (!gif_)
        return false;
    QImage frame = image.convertToFormat(QImage::Format_RGB32);
    if (!pending_.isNull()) {
        if (frame.size() != pending_.size())
            return false;
        if (!writePending(pendingDelay_))
            return false;
    } else if (shown_.isNull()) {
        if (frame.isNull())
            return false;
        if (EGifPutScreenDesc(gif_, frame.width(), frame.height(), 8, 0, nullptr) == GIF_ERROR)
            return fail(gifError(gif_->Error));
        // Loop forever (the NETSCAPE2.0 application extension).
        static const GifByteType loop[3] = {1, 0, 0};
        if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
            EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_ERROR ||
            EGifPutExtensionBlock(gif_, 3, loop) == GIF_ERROR ||
            EGifPutExtensionTrailer(gif_) == GIF_ERROR)
            return fail(gifError(gif_->Error));
    }
    pending_ = std::move(frame);
    pendingDelay_ = delayMs;
    return true;
}

bool GifAnimation::writePending(int delayMs) {
    QRect r = shown_.isNull() ? pending_.rect() : changedRect(shown_, pending_);
    std::vector<QRect> bands;
    if (r.isEmpty())
        bands.emplace_back(0, 0, 1, 1); // nothing changed: one pixel still carries the delay
    else
        bands = colourBands(pending_, shown_, r);
    // Every band but the last is shown for the shortest delay browsers honour; the last gets
    // what is left of the position's delay.
    const int delay = (std::max(delayMs, 0) + 5) / 10;
    const int bandDelay = kBandDelayCs;
    const int lastDelay =
        std::max(delay - bandDelay * static_cast<int>(bands.size() - 1), bandDelay);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const IndexedRect indexed = indexRect(pending_, shown_, bands[i]);
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_DO_NOT;
        gcb.UserInputFlag = false;
        gcb.DelayTime = i + 1 < bands.size() ? bandDelay : lastDelay;
        gcb.TransparentColor = indexed.transparent;
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_ERROR)
            return fail(gifError(gif_->Error));

        const int bits = GifBitSize(static_cast<int>(indexed.palette.size()));
        ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
        if (!map)
            return fail("out of memory");
        std::copy(indexed.palette.begin(), indexed.palette.end(), map->Colors);
        const QRect& b = indexed.rect;
        const bool described = EGifPutImageDesc(gif_, b.left(), b.top(), b.width(), b.height(),
                                                false, map) != GIF_ERROR;
        GifFreeMapObject(map);
        if (!described)
            return fail(gifError(gif_->Error));
        for (int y = 0; y < b.height(); ++y) {
            auto* line = const_cast<GifByteType*>(indexed.pixels.data()) +
                         static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width());
            if (EGifPutLine(gif_, line, b.width()) == GIF_ERROR)
                return fail(gifError(gif_->Error));
        }
    }
    shown_ = pending_;
    ++frames_;
    return true;
}

bool GifAnimation::finish(int lastDelayMs, std::string* error) {
    bool ok = gif_ && !pending_.isNull();
    if (gif_ && pending_.isNull())
        fail("no frame to write");
    if (ok)
        ok = writePending(lastDelayMs);
    if (ok) {
        int code = 0;
        const int closed = EGifCloseFile(gif_, &code);
        gif_ = nullptr;
        if (closed == GIF_ERROR)
            ok = fail(gifError(code));
    }
    if (ok) {
        std::string committed;
        if (!out_.commit(committed))
            ok = fail(committed);
    }
    if (!ok && error)
        *error = error_.empty() ? "the animation was not started" : error_;
    pending_ = QImage();
    return ok;
}

} // namespace zuvex::render
