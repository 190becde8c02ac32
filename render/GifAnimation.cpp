#include "render/GifAnimation.h"

#include "score/OutputFile.h"

#include <gif_lib.h>

#include <QRect>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace zuvex::render {

namespace {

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

// The changed pixels of a rectangle of a picture as palette indexes, and the palette that gives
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

// The colours of the changed pixels of r, each with how many pixels have it.
std::unordered_map<std::uint32_t, std::uint32_t>
changedColours(const QImage& image, const QImage& before, const QRect& r) {
    std::unordered_map<std::uint32_t, std::uint32_t> counts;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* p = row(image, y);
        const auto* q = row(before, y);
        for (int x = r.left(); x <= r.right(); ++x)
            if (differs(p, q, x))
                ++counts[p[x] & 0xFFFFFFu];
    }
    return counts;
}

int channel(std::uint32_t rgb, int c) {
    return static_cast<int>((rgb >> (16 - 8 * c)) & 0xFFu);
}

// Median cut: the colours, weighted by their pixel counts, into at most `size` boxes; every colour
// maps to the mean colour of its box. The box cut next is the one with the widest channel, cut at
// the median pixel along that channel.
std::unordered_map<std::uint32_t, std::uint32_t>
reducedColours(const std::unordered_map<std::uint32_t, std::uint32_t>& counts, std::size_t size) {
    struct Entry {
        std::uint32_t rgb;
        std::uint32_t count;
    };
    std::vector<Entry> entries;
    entries.reserve(counts.size());
    for (const auto& [rgb, n] : counts)
        entries.push_back({rgb, n});
    struct Box {
        std::size_t begin, end; // into entries
        int widest = 0;         // channel of the widest range
        int range = 0;
    };
    const auto measure = [&](Box& b) {
        int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
        for (std::size_t i = b.begin; i < b.end; ++i)
            for (int c = 0; c < 3; ++c) {
                low[c] = std::min(low[c], channel(entries[i].rgb, c));
                high[c] = std::max(high[c], channel(entries[i].rgb, c));
            }
        b.range = -1;
        for (int c = 0; c < 3; ++c)
            if (high[c] - low[c] > b.range) {
                b.range = high[c] - low[c];
                b.widest = c;
            }
    };
    std::vector<Box> boxes{{0, entries.size()}};
    measure(boxes[0]);
    while (boxes.size() < size) {
        auto it = std::max_element(boxes.begin(), boxes.end(),
                                   [](const Box& a, const Box& b) { return a.range < b.range; });
        if (it->range <= 0)
            break;
        Box box = *it;
        const int c = box.widest;
        std::sort(
            entries.begin() + static_cast<std::ptrdiff_t>(box.begin),
            entries.begin() + static_cast<std::ptrdiff_t>(box.end),
            [c](const Entry& a, const Entry& b) { return channel(a.rgb, c) < channel(b.rgb, c); });
        std::uint64_t total = 0;
        for (std::size_t i = box.begin; i < box.end; ++i)
            total += entries[i].count;
        std::uint64_t seen = 0;
        std::size_t cut = box.begin + 1;
        for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
            seen += entries[i].count;
            cut = i + 1;
            if (2 * seen >= total)
                break;
        }
        Box lower{box.begin, cut};
        Box upper{cut, box.end};
        measure(lower);
        measure(upper);
        *it = lower;
        boxes.push_back(upper);
    }
    std::unordered_map<std::uint32_t, std::uint32_t> to;
    for (const Box& b : boxes) {
        std::uint64_t sum[3] = {0, 0, 0}, n = 0;
        for (std::size_t i = b.begin; i < b.end; ++i) {
            for (int c = 0; c < 3; ++c)
                sum[c] += static_cast<std::uint64_t>(channel(entries[i].rgb, c)) * entries[i].count;
            n += entries[i].count;
        }
        std::uint32_t mean = 0;
        for (int c = 0; c < 3; ++c)
            mean = (mean << 8) | static_cast<std::uint32_t>((sum[c] + n / 2) / n);
        for (std::size_t i = b.begin; i < b.end; ++i)
            to[entries[i].rgb] = mean;
    }
    return to;
}

// The changed pixels of r as palette indexes, with their palette: their own colours when there
// are at most 255 of them (one index stays free for "unchanged"), else the colours the median cut
// reduces them to. Pixels that did not change get the transparent index (when there are any), so
// that the frame shows the picture before it through them. shown gets the colours as written.
IndexedRect indexRect(const QImage& image, const QImage& before, const QRect& r, QImage& shown) {
    const auto counts = changedColours(image, before, r);
    std::unordered_map<std::uint32_t, std::uint32_t> to;
    if (counts.size() > 255)
        to = reducedColours(counts, 255);
    IndexedRect out;
    out.rect = r;
    out.pixels.resize(static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height()));
    std::unordered_map<std::uint32_t, GifByteType> index;
    std::size_t at = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* p = row(image, y);
        const auto* q = row(before, y);
        auto* s = reinterpret_cast<std::uint32_t*>(shown.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            if (!differs(p, q, x)) {
                if (out.transparent == NO_TRANSPARENT_COLOR)
                    out.transparent = 255;
                out.pixels[at++] = 255;
                continue;
            }
            const std::uint32_t rgb = to.empty() ? p[x] & 0xFFFFFFu : to.at(p[x] & 0xFFFFFFu);
            s[x] = 0xFF000000u | rgb;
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
    exact_ = QImage();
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
    } else if (exact_.isNull()) {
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
    // Changes are found against the exact picture before, so a colour the median cut moved stays
    // as written until its pixel changes again.
    QRect r = exact_.isNull() ? pending_.rect() : changedRect(exact_, pending_);
    if (r.isEmpty())
        r = QRect(0, 0, 1, 1); // nothing changed: one pixel still carries the delay
    if (shown_.isNull())
        shown_ = QImage(pending_.size(), QImage::Format_RGB32);
    const IndexedRect indexed = indexRect(pending_, exact_, r, shown_);
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = (std::max(delayMs, 0) + 5) / 10;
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
    const bool described =
        EGifPutImageDesc(gif_, b.left(), b.top(), b.width(), b.height(), false, map) != GIF_ERROR;
    GifFreeMapObject(map);
    if (!described)
        return fail(gifError(gif_->Error));
    for (int y = 0; y < b.height(); ++y) {
        auto* line = const_cast<GifByteType*>(indexed.pixels.data()) +
                     static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width());
        if (EGifPutLine(gif_, line, b.width()) == GIF_ERROR)
            return fail(gifError(gif_->Error));
    }
    exact_ = pending_;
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
