#include "render/ScenePainter.h"

#include "codec/SjisCodec.h"
#include "render/NameLabel.h"
#include "score/SjisText.h"
#include "table/ResultLayout.h"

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

const QImage& ScenePainter::paintChanges(const table::DrawList& previous,
                                         const table::DrawList& next, const TileSheet& sheet) {
    // Walk both lists in order: an item of both is left alone; an item of one list only, or two
    // that stand in each other's place, is damage. An item met again a little further on in the
    // other list marks what lies before it there as added or taken away.
    std::vector<QRect>& damage = damage_;
    damage.clear();
    std::size_t a = 0, b = 0;
    const auto find = [](const table::DrawList& in, std::size_t from, const table::DrawItem& item) {
        const std::size_t to = std::min(in.size(), from + kLookAhead);
        for (std::size_t k = from; k < to; ++k)
            if (in[k] == item)
                return k;
        return in.size();
    };
    while (a < previous.size() && b < next.size()) {
        if (previous[a] == next[b]) {
            ++a;
            ++b;
            continue;
        }
        const std::size_t again = find(previous, a + 1, next[b]); // previous[a..again) went
        const std::size_t comes = find(next, b + 1, previous[a]); // next[b..comes) came
        if (again < previous.size() && (comes == next.size() || again - a <= comes - b)) {
            for (; a < again; ++a)
                damage.push_back(itemBox(previous[a]));
        } else if (comes < next.size()) {
            for (; b < comes; ++b)
                damage.push_back(itemBox(next[b]));
        } else {
            const table::DrawItem& was = previous[a++];
            const table::DrawItem& now = next[b++];
            // A band line that only changed its number (the tiles left) changes only there.
            if (was.kind == table::DrawKind::Text && now.kind == table::DrawKind::Text &&
                was.style == table::TextStyle::Line && now.style == table::TextStyle::Line &&
                was.x == now.x && was.y == now.y && was.w == now.w && was.h == now.h &&
                was.colour == now.colour) {
                const QRect part = bandText().changedPart(QRect(was.x, was.y, was.w, was.h),
                                                          was.colour, was.text, now.text);
                if (!part.isEmpty()) {
                    damage.push_back(part);
                    continue;
                }
            }
            damage.push_back(itemBox(was));
            damage.push_back(itemBox(now));
        }
    }
    for (; a < previous.size(); ++a)
        damage.push_back(itemBox(previous[a]));
    for (; b < next.size(); ++b)
        damage.push_back(itemBox(next[b]));
    if (damage.size() > 96)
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
    boxes_.clear();
    for (const table::DrawItem& item : next)
        boxes_.push_back(itemBox(item));
    for (const QRect& r : damage)
        paintClipped(next, sheet,
                     r.intersected(QRect(0, 0, TableCanvas::kWidth, canvas_.height())));
    canvas_.clearClip();
    canvas_.setNormal();
    return canvas_.image();
}

void ScenePainter::paintClipped(const table::DrawList& list, const TileSheet& sheet,
                                const QRect& clip) {
    if (clip.isEmpty())
        return;
    const int left = clip.left();
    const int top = clip.top();
    const int right = clip.right() + 1;
    const int bottom = clip.bottom() + 1;
    canvas_.setClip(left, top, right, bottom);
    // What an opaque item covering the whole clip lies over is never seen: start from the last
    // such item (a hand's area fill, a tile), not from the fill of the whole table.
    std::size_t first = list.size();
    while (first > 0) {
        --first;
        const QRect& b = boxes_[first];
        if (b.left() <= left && b.right() >= right - 1 && b.top() <= top &&
            b.bottom() >= bottom - 1 && coversBox(list[first], sheet))
            break;
    }
    for (std::size_t i = first; i < list.size(); ++i) {
        const QRect& b = boxes_[i];
        // The test of QRect::intersects, inline: this runs for every item of every part.
        if (b.left() < right && b.right() >= left && b.top() < bottom && b.bottom() >= top &&
            !b.isEmpty())
            paintItem(list[i], sheet);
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
