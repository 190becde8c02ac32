/*
 * Flattens a draw list into the int32 array, one run per item in list order, so that later items
 * paint over earlier ones. Texts go to a side list and leave only their index in the array.
 */
#include "web/TablePicture.h"

#include <algorithm>

namespace zuvex::web {

namespace {

std::int32_t rgb(table::Colour c) {
    // Dropping the top byte keeps every colour at 0 or above, so -1 stays free to mean no
    // background.
    return static_cast<std::int32_t>(c & 0xFFFFFF);
}

} // namespace

TablePicture pack(const table::DrawList& list) {
    TablePicture p;
    p.items.reserve(list.size() * 7);
    for (const table::DrawItem& i : list) {
        switch (i.kind) {
        case table::DrawKind::Copy:
            p.items.insert(p.items.end(), {kCopy, i.sx, i.sy, i.w, i.h, i.x, i.y});
            break;
        case table::DrawKind::Rect:
            p.items.insert(p.items.end(),
                           {kRect, rgb(i.colour), rgb(i.fill),
                            (i.filled ? kFilled : 0) | (i.xorMode ? kXor : 0), i.x, i.y, i.w, i.h});
            break;
        case table::DrawKind::Line:
            p.items.insert(p.items.end(), {kLine, rgb(i.colour), i.x, i.y, i.x2, i.y2});
            break;
        case table::DrawKind::Text: {
            PictureText t;
            t.lineStyle = i.style == table::TextStyle::Line;
            t.x = i.x;
            t.y = i.y;
            t.escapement = i.escapement;
            // Cell text is cut to 255 bytes before its width is taken: 300 bytes at 8 pixels each
            // give 2040, not 2400.
            t.text = t.lineStyle ? i.text : i.text.substr(0, 255);
            t.w = t.lineStyle ? i.w : static_cast<int>(t.text.size()) * table::kFontColumnWidth;
            t.h = t.lineStyle ? i.h : table::kFontCellHeight;
            t.colour = rgb(i.colour);
            t.background = i.opaque ? rgb(i.fill) : -1;
            // The size is read before the push, so it is this text's index.
            p.items.insert(p.items.end(), {kText, static_cast<std::int32_t>(p.texts.size())});
            p.texts.push_back(std::move(t));
            break;
        }
        }
    }
    return p;
}

} // namespace zuvex::web
