#include "render/ScenePainter.h"

#include "codec/SjisCodec.h"
#include "render/NameLabel.h"
#include "render/ResultPanel.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace zuvex::render {

namespace {

// The pixels an item can change: its box, a text's cells as turned, a line's end points'.
QRect itemBox(const table::DrawItem& item) {
    using table::DrawKind;
    switch (item.kind) {
    case DrawKind::Copy:
    case DrawKind::Rect:
        return {item.x, item.y, item.w, item.h};
    case DrawKind::Line:
        return QRect(QPoint(std::min(item.x, item.x2), std::min(item.y, item.y2)),
                     QPoint(std::max(item.x, item.x2), std::max(item.y, item.y2)));
    case DrawKind::Text:
        break;
    }
    if (item.style == table::TextStyle::Line)
        // The panel's face may reach a little over its line box: the whole strip.
        return {0, item.y - 3, TableCanvas::kWidth, item.h + 6};
    const int length =
        static_cast<int>(std::min<std::size_t>(item.text.size(), 255)) * kFontColumnWidth;
    const int height = kFontCellHeight;
    switch (((item.escapement % 3600 + 3600) % 3600 + 450) / 900 % 4) {
    case 1:
        return {item.x, item.y - length, height, length};
    case 2:
        return {item.x - length, item.y - height, length, height};
    case 3:
        return {item.x - height, item.y, height, length};
    default:
        return {item.x, item.y, length, height};
    }
}

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
    return h;
}

std::uint64_t itemHash(const table::DrawItem& i) {
    std::uint64_t h = static_cast<std::uint64_t>(i.kind);
    for (const int v : {i.x, i.y, i.w, i.h, i.sx, i.sy, i.x2, i.y2, i.escapement})
        h = mix(h, static_cast<std::uint32_t>(v));
    h = mix(h, (std::uint64_t{i.colour} << 32) | i.fill);
    h = mix(h, (i.filled ? 1U : 0U) | (i.xorMode ? 2U : 0U) | (i.opaque ? 4U : 0U) |
                   (static_cast<unsigned>(i.style) << 3));
    return mix(h, std::hash<std::string_view>{}(i.text));
}

// (hash, index) of every item, sorted: equal items of the two lists meet in the same order.
std::vector<std::pair<std::uint64_t, std::size_t>> sortedHashes(const table::DrawList& list) {
    std::vector<std::pair<std::uint64_t, std::size_t>> out;
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        out.emplace_back(itemHash(list[i]), i);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

table::SceneTexts sceneTexts(const LabelData& labels) {
    table::SceneTexts texts;
    const int seats = labels.threePlayer ? 3 : 4;
    for (int seat = 1; seat <= seats; ++seat) {
        const auto s = static_cast<std::size_t>(seat);
        texts.startLabels[s] = nameLabel(labels, seat, LabelKind::Start);
        texts.endLabels[s] = nameLabel(labels, seat, LabelKind::End);
    }
    texts.resultLines = ResultPanel::lines(labels);
    return texts;
}

table::DrawOptions drawOptions(const RenderOptions& options) {
    return {options.tsumogiriMark, options.uraDoraFromStart, options.kanDoraFromStart};
}

const QImage& ScenePainter::paint(const table::DrawList& list, const TileSheet& sheet) {
    canvas_.clearClip();
    for (const table::DrawItem& item : list)
        paintItem(item, sheet);
    canvas_.setNormal();
    return canvas_.image();
}

const QImage& ScenePainter::paintChanges(const table::DrawList& previous,
                                         const table::DrawList& next, const TileSheet& sheet) {
    const auto before = sortedHashes(previous);
    const auto after = sortedHashes(next);
    // Items of one list alone are damage; items of both must keep their order, else overlapping
    // ones could lie the other way round: then the whole picture is painted again.
    std::vector<QRect> damage;
    std::vector<std::size_t> matched(next.size(), previous.size()); // next -> previous
    std::size_t a = 0, b = 0;
    while (a < before.size() || b < after.size()) {
        if (b == after.size() || (a < before.size() && before[a].first < after[b].first)) {
            damage.push_back(itemBox(previous[before[a++].second]));
        } else if (a == before.size() || after[b].first < before[a].first) {
            damage.push_back(itemBox(next[after[b++].second]));
        } else if (previous[before[a].second] != next[after[b].second]) {
            damage.push_back(itemBox(previous[before[a++].second]));
            damage.push_back(itemBox(next[after[b++].second]));
        } else {
            matched[after[b++].second] = before[a++].second;
        }
    }
    std::size_t last = 0;
    bool ordered = true;
    for (const std::size_t m : matched) {
        if (m == previous.size())
            continue;
        if (m < last) {
            ordered = false;
            break;
        }
        last = m;
    }
    if (!ordered || damage.size() > 24)
        return paint(next, sheet);
    // Damage that touches or overlaps is painted as one.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < damage.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < damage.size(); ++j)
                if (damage[i].adjusted(-1, -1, 1, 1).intersects(damage[j])) {
                    damage[i] = damage[i].united(damage[j]);
                    damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
    }
    for (const QRect& r : damage)
        paintClipped(next, sheet,
                     r.intersected(QRect(0, 0, TableCanvas::kWidth, TableCanvas::kHeight)));
    canvas_.clearClip();
    canvas_.setNormal();
    return canvas_.image();
}

void ScenePainter::paintClipped(const table::DrawList& list, const TileSheet& sheet,
                                const QRect& clip) {
    if (clip.isEmpty())
        return;
    canvas_.setClip(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
    for (const table::DrawItem& item : list)
        if (itemBox(item).intersects(clip))
            paintItem(item, sheet);
}

const QImage& ScenePainter::paint(const table::Scene& scene, const TileSheet& sheet,
                                  const RenderOptions& options, const LabelData& labels) {
    table::Scene withTexts = scene;
    withTexts.texts = sceneTexts(labels);
    return paint(table::buildDrawList(withTexts, drawOptions(options)), sheet);
}

void ScenePainter::paintItem(const table::DrawItem& item, const TileSheet& sheet) {
    switch (item.kind) {
    case table::DrawKind::Copy:
        canvas_.copyFrom(sheet, item.sx, item.sy, item.w, item.h, item.x, item.y);
        return;
    case table::DrawKind::Rect:
        canvas_.setPen(item.colour);
        canvas_.setBrush(item.fill);
        canvas_.setBrushStyle(item.filled ? BrushStyle::Solid : BrushStyle::Clear);
        canvas_.setPenMode(item.xorMode ? PenMode::Xor : PenMode::Copy);
        canvas_.rectangle(item.x, item.y, item.x + item.w, item.y + item.h);
        return;
    case table::DrawKind::Line:
        canvas_.setPen(item.colour);
        canvas_.setPenMode(PenMode::Copy);
        canvas_.line(item.x, item.y, item.x2, item.y2);
        return;
    case table::DrawKind::Text:
        if (item.style == table::TextStyle::Cells) {
            canvas_.setBrush(item.fill);
            canvas_.setBrushStyle(item.opaque ? BrushStyle::Solid : BrushStyle::Clear);
            font_.draw(canvas_, item.escapement, item.x, item.y, item.text);
        } else {
            QImage image(reinterpret_cast<uchar*>(canvas_.writable()), TableCanvas::kWidth,
                         TableCanvas::kHeight, TableCanvas::kWidth * 4, QImage::Format_RGB32);
            QPainter painter(&image);
            painter.setClipRect(QRect(QPoint(canvas_.clipLeft(), canvas_.clipTop()),
                                      QPoint(canvas_.clipRight() - 1, canvas_.clipBottom() - 1)));
            QFont font(font_.family());
            font.setPixelSize(12);
            // Whole pixels only: the picture must be the same on every run and in every build.
            font.setStyleStrategy(QFont::NoAntialias);
            painter.setFont(font);
            painter.setPen(QColor::fromRgb(item.colour));
            painter.drawText(QRect(item.x, item.y, item.w, item.h),
                             Qt::AlignLeft | Qt::AlignVCenter, codec::fromSjis(item.text));
        }
        return;
    }
}

QImage paintScene(const table::Scene& scene, const TileSheet& sheet, const RenderOptions& options,
                  const LabelData& labels) {
    ScenePainter painter;
    return painter.paint(scene, sheet, options, labels);
}

} // namespace zuvex::render
