#include "render/ScenePainter.h"

#include "codec/SjisCodec.h"
#include "render/NameLabel.h"
#include "score/SjisText.h"
#include "table/ResultLayout.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <climits>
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

// Whether item sets every pixel of its box to a value of its own, whatever lay there: a rectangle
// filled without XOR, a tile copied whole from the sheet.
bool coversBox(const table::DrawItem& item, const TileSheet& sheet) {
    switch (item.kind) {
    case table::DrawKind::Rect:
        return item.filled && !item.xorMode && item.w > 0 && item.h > 0;
    case table::DrawKind::Copy:
        return item.w > 0 && item.h > 0 && sheet.contains(item.sx, item.sy, item.w, item.h);
    case table::DrawKind::Line:
    case table::DrawKind::Text:
        break;
    }
    return false;
}

// Whether the two items paint the same pixels. A sheet copy (most items) reads only its source,
// size and place, so two copies that agree there are the same whatever their other fields hold;
// this walk compares a few hundred items a step.
inline bool paintsSame(const table::DrawItem& p, const table::DrawItem& q) {
    if (p.kind != q.kind || p.x != q.x || p.y != q.y || p.w != q.w || p.h != q.h)
        return false;
    if (p.kind == table::DrawKind::Copy)
        return p.sx == q.sx && p.sy == q.sy;
    return p == q;
}

// How far ahead the walk over the two lists looks for an item to meet again.
constexpr std::size_t kLookAhead = 48;

} // namespace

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

const QImage& ScenePainter::paint(const table::DrawParts& parts, const TileSheet& sheet) {
    canvas_.clearClip();
    for (std::size_t i = 0; i < table::part::kCount; ++i) {
        measure(parts, i);
        for (const table::DrawItem& item : parts.lists[i])
            paintItem(item, sheet);
    }
    canvas_.setNormal();
    return canvas_.image();
}

void ScenePainter::compare(const table::DrawList& previous, const table::DrawList& next) {
    // Walk both lists in order. An item met again a little further on in the other list marks
    // what lies before it there as added or taken away.
    std::vector<QRect>& damage = damage_;
    // On the items' storage with the counts held: the walk meets every item of both lists.
    const table::DrawItem* const was = previous.data();
    const table::DrawItem* const now = next.data();
    const std::size_t wasCount = previous.size();
    const std::size_t nowCount = next.size();
    std::size_t a = 0, b = 0;
    const auto find = [](const table::DrawItem* in, std::size_t count, std::size_t from,
                         const table::DrawItem& item) {
        const std::size_t to = std::min(count, from + kLookAhead);
        for (std::size_t k = from; k < to; ++k)
            if (paintsSame(in[k], item))
                return k;
        return count;
    };
    while (a < wasCount && b < nowCount) {
        if (paintsSame(was[a], now[b])) {
            ++a;
            ++b;
            continue;
        }
        // One item put in another's place (the walk meets the two lists again right after it) is
        // the commonest change: no need to look further for either.
        const bool replaced =
            a + 1 < wasCount && b + 1 < nowCount && paintsSame(was[a + 1], now[b + 1]);
        // was[a..again) went; now[b..comes) came.
        const std::size_t again = replaced ? wasCount : find(was, wasCount, a + 1, now[b]);
        const std::size_t comes = replaced ? nowCount : find(now, nowCount, b + 1, was[a]);
        if (again < wasCount && (comes == nowCount || again - a <= comes - b)) {
            for (; a < again; ++a)
                damage.push_back(itemBox(was[a]));
        } else if (comes < nowCount) {
            for (; b < comes; ++b)
                damage.push_back(itemBox(now[b]));
        } else {
            const table::DrawItem& before = was[a++];
            const table::DrawItem& after = now[b++];
            // A band line that only changed its number (the tiles left) changes only there.
            if (before.kind == table::DrawKind::Text && after.kind == table::DrawKind::Text &&
                before.style == table::TextStyle::Line && after.style == table::TextStyle::Line &&
                before.x == after.x && before.y == after.y && before.w == after.w &&
                before.h == after.h && before.colour == after.colour) {
                const QRect part =
                    bandText().changedPart(QRect(before.x, before.y, before.w, before.h),
                                           before.colour, before.text, after.text);
                if (!part.isEmpty()) {
                    damage.push_back(part);
                    continue;
                }
            }
            damage.push_back(itemBox(before));
            damage.push_back(itemBox(after));
        }
    }
    for (; a < wasCount; ++a)
        damage.push_back(itemBox(was[a]));
    for (; b < nowCount; ++b)
        damage.push_back(itemBox(now[b]));
}

void ScenePainter::measure(const table::DrawParts& parts, std::size_t i) {
    const table::DrawList& list = parts.lists[i];
    std::vector<QRect>& boxes = boxes_[i];
    boxes.resize(list.size());
    // The union by hand, inline: QRect's own is a call for every item.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const table::DrawItem& item = list[k];
        // Most items are copies and rectangles, whose box is their own.
        const QRect& b = boxes[k] =
            item.kind == table::DrawKind::Copy || item.kind == table::DrawKind::Rect
                ? QRect(item.x, item.y, item.w, item.h)
                : itemBox(item);
        if (b.isEmpty())
            continue;
        left = std::min(left, b.left());
        top = std::min(top, b.top());
        right = std::max(right, b.right());
        bottom = std::max(bottom, b.bottom());
    }
    bounds_[i] = left <= right ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect();
}

const QImage&
ScenePainter::paintChanges(const table::DrawParts& parts,
                           const std::array<table::DrawList, table::part::kCount>& was,
                           const TileSheet& sheet) {
    // A part left as it was paints what it painted: only the parts made again are compared.
    std::vector<QRect>& damage = damage_;
    damage.clear();
    for (std::size_t i = 0; i < table::part::kCount; ++i)
        if (parts.changed[i])
            compare(was[i], parts.lists[i]);
    if (damage.size() > 96)
        return paint(parts, sheet);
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
    for (std::size_t i = 0; i < table::part::kCount; ++i)
        if (parts.changed[i])
            measure(parts, i);
    for (const QRect& r : damage)
        paintClipped(parts, sheet,
                     r.intersected(QRect(0, 0, TableCanvas::kWidth, canvas_.height())));
    canvas_.clearClip();
    canvas_.setNormal();
    return canvas_.image();
}

void ScenePainter::paintClipped(const table::DrawParts& parts, const TileSheet& sheet,
                                const QRect& clip) {
    if (clip.isEmpty())
        return;
    const int left = clip.left();
    const int top = clip.top();
    const int right = clip.right() + 1;
    const int bottom = clip.bottom() + 1;
    canvas_.setClip(left, top, right, bottom);
    // What an opaque item covering the whole clip lies over is never seen: start from the last
    // such item (a hand's area fill, a tile), not from the fill of the whole table. Such an item
    // lies in a part whose bounds hold the clip.
    std::size_t firstPart = 0;
    std::size_t firstItem = 0;
    for (std::size_t i = table::part::kCount; i-- > 0;) {
        const QRect& bounds = bounds_[i];
        if (bounds.isEmpty() || bounds.left() > left || bounds.right() < right - 1 ||
            bounds.top() > top || bounds.bottom() < bottom - 1)
            continue;
        const table::DrawList& list = parts.lists[i];
        const std::vector<QRect>& boxes = boxes_[i];
        std::size_t k = list.size();
        while (k > 0) {
            --k;
            const QRect& b = boxes[k];
            if (b.left() <= left && b.right() >= right - 1 && b.top() <= top &&
                b.bottom() >= bottom - 1 && coversBox(list[k], sheet)) {
                firstPart = i;
                firstItem = k;
                i = 0; // found: leave the search
                break;
            }
        }
    }
    for (std::size_t i = firstPart; i < table::part::kCount; ++i) {
        const QRect& bounds = bounds_[i];
        // The test of QRect::intersects, inline: this runs for every part and item of every place.
        if (!(bounds.left() < right && bounds.right() >= left && bounds.top() < bottom &&
              bounds.bottom() >= top && !bounds.isEmpty()))
            continue;
        const table::DrawList& list = parts.lists[i];
        const std::vector<QRect>& boxes = boxes_[i];
        for (std::size_t k = i == firstPart ? firstItem : 0; k < list.size(); ++k) {
            const QRect& b = boxes[k];
            if (b.left() < right && b.right() >= left && b.top() < bottom && b.bottom() >= top &&
                !b.isEmpty())
                paintItem(list[k], sheet);
        }
    }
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
            bandText().draw(canvas_, QRect(item.x, item.y, item.w, item.h), item.colour, item.text);
        }
        return;
    }
}

BandText& ScenePainter::bandText() {
    if (!bandText_)
        bandText_.emplace(font_.family());
    return *bandText_;
}

QImage paintScene(const table::Scene& scene, const TileSheet& sheet, const RenderOptions& options,
                  const LabelData& labels) {
    ScenePainter painter;
    return painter.paint(scene, sheet, options, labels);
}

} // namespace zuvex::render
