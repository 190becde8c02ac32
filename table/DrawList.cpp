#include "table/DrawList.h"

#include "table/DrawParts.h"

#include "replay/Tiles.h"
#include "table/ResultLayout.h"
#include "table/TableInfo.h"
#include "table/TableLayout.h"

#include <algorithm>

namespace zuvex::table {

namespace {

using table::Rect;

// The captions of the dora boxes, ドラ and 裏ドラ.
constexpr std::string_view kDoraCaption = "\x83\x68\x83\x89";
constexpr std::string_view kUraCaption = "\x97\xA0\x83\x68\x83\x89";

// The centre of the table, which the dora boxes are placed from.
constexpr int kMidX = kTableW / 2;
constexpr int kMidY = kTableH / 2;

// The part of a cell that a copy of w x h takes: the whole cell, or for a hidden tile the half
// toward the top of the tile (the far end of the cell for orientations 3 and 4).
Point partOrigin(int orientation, Point cell, int w, int h) {
    if (orientation == 3)
        return {cell.x, cell.y + kCellH - h};
    if (orientation == 4)
        return {cell.x + kCellH - w, cell.y};
    return cell;
}

class Builder {
public:
    explicit Builder(DrawList& out) : out_(out) {}

    // Items are made in place in the list: a list of a hundred items or more is made for every
    // step of a trace.
    void copy(Point src, int w, int h, int x, int y) {
        DrawItem& i = out_.emplace_back();
        i.kind = DrawKind::Copy;
        i.sx = src.x;
        i.sy = src.y;
        i.w = w;
        i.h = h;
        i.x = x;
        i.y = y;
    }

    // The rectangle between two corners given in any order; an empty one draws nothing.
    DrawItem* rect(int x1, int y1, int x2, int y2, Colour colour) {
        if (x1 == x2 || y1 == y2)
            return nullptr;
        DrawItem& i = out_.emplace_back();
        i.kind = DrawKind::Rect;
        i.x = std::min(x1, x2);
        i.y = std::min(y1, y2);
        i.w = std::max(x1, x2) - i.x;
        i.h = std::max(y1, y2) - i.y;
        i.colour = colour;
        return &i;
    }
    void fill(int x1, int y1, int x2, int y2, Colour colour) {
        if (DrawItem* i = rect(x1, y1, x2, y2, colour)) {
            i->filled = true;
            i->fill = colour;
        }
    }
    void fill(const Rect& r, Colour colour) { fill(r.left, r.top, r.right, r.bottom, colour); }

    void line(int x1, int y1, int x2, int y2, Colour colour) {
        DrawItem& i = out_.emplace_back();
        i.kind = DrawKind::Line;
        i.x = x1;
        i.y = y1;
        i.x2 = x2;
        i.y2 = y2;
        i.colour = colour;
    }

    // Table-font text, white: opaque on the table green, or transparent.
    void cells(int escapement, int x, int y, std::string_view text, bool opaque) {
        if (text.empty())
            return;
        DrawItem& i = out_.emplace_back();
        i.kind = DrawKind::Text;
        i.x = x;
        i.y = y;
        i.escapement = escapement;
        i.text = text;
        i.colour = kWhite;
        i.fill = kGreen;
        i.opaque = opaque;
    }

private:
    DrawList& out_;
};

void hand(Builder& b, const Scene& scene, int seat) {
    const auto s = static_cast<std::size_t>(seat);
    b.fill(table::areaClearRect(seat), kGreen);
    for (const table::TilePlacement& t : scene.hands[s]) {
        auto cell = tileCell(t.code);
        if (!cell)
            break; // the layout ends before such a code
        if (scene.hidden[s])
            cell = TileCell{8, 3};
        if (!cell->inGrid())
            continue;
        const Point src = partOrigin(
            t.orientation, cellOrigin(t.orientation, cell->column, cell->row), t.width, t.height);
        b.copy(src, t.width, t.height, t.x, t.y);
    }
}

void melds(Builder& b, const Scene& scene, int seat) {
    b.fill(table::areaClearRect(seat + 4), kGreen);
    for (const table::TilePlacement& t : scene.melds[static_cast<std::size_t>(seat)]) {
        const auto cell = tileCell(t.code);
        if (!cell)
            break;
        if (!cell->inGrid())
            continue;
        b.copy(cellOrigin(t.orientation, cell->column, cell->row), t.width, t.height, t.x, t.y);
    }
}

// Four places from x: the indicators of codes (a code that is no dora code gives up its place to
// the next), face down from place count + 1 on unless open, then backs.
void doraRow(Builder& b, int x, std::string_view codes, int count, bool open) {
    // The first four places' bytes of codes followed by backs, without making a string of them.
    std::array<char, 8> head{};
    for (std::size_t j = 0; j < head.size(); ++j)
        head[j] = j < codes.size() ? codes[j] : replay::kTileBack[(j - codes.size()) % 2];
    for (int i = 1; i <= 4; ++i) {
        const std::string_view code(head.data() + 2 * (i - 1), 2);
        const std::string_view indicator = replay::doraIndicator(code);
        if (indicator.empty())
            continue;
        const std::string_view tile = (i > count && !open) ? replay::kTileBack : indicator;
        Point src;
        if (tileOrigin(tile, src.x, src.y))
            b.copy(src, kCellW, kCellH, x, kMidY);
        x += kCellW;
    }
}

void dora(Builder& b, const Scene& scene, const DrawOptions& options) {
    b.rect(kMidX - 10, kMidY + 29, kMidX - 91, kMidY - 20, kWhite);
    b.rect(kMidX - 10, kMidY + 29, kMidX + 72, kMidY - 20, kWhite);
    b.line(kMidX - 91, kMidY - 1, kMidX + 72, kMidY - 1, kWhite);
    b.cells(0, kMidX - 71, kMidY - 18, kDoraCaption, false);
    b.cells(0, kMidX + 5, kMidY - 18, kUraCaption, false);
    const int count = options.kanDoraFromStart ? 4 : scene.doraShown;
    doraRow(b, kMidX - 90, scene.dora, count, scene.doraOpen);
    const bool uraShown = options.uraDoraFromStart || scene.doraOpen;
    doraRow(b, kMidX - 9, uraShown ? std::string_view(scene.ura) : std::string_view(), count,
            scene.doraOpen);
}

void discard(Builder& b, const SceneDiscard& d, const DrawOptions& options) {
    // A code without a cell leaves its place empty; the place stays taken all the same.
    const auto cell = tileCell(d.code);
    const table::DiscardPlacement& p = d.place;
    if (cell && cell->inGrid())
        b.copy(cellOrigin(p.orientation, cell->column, cell->row), p.width, p.height, p.x, p.y);
    if (d.drawn && options.tsumogiriMark)
        b.fill(p.markCorner, kWhite);
    if (d.claimed) {
        // An XOR frame round the tile and a small block in its top-left corner, inside the frame
        // so the two never cross: the face stays readable.
        const Rect& r = p.record;
        if (DrawItem* frame = b.rect(r.left, r.top, r.right, r.bottom, kClaim))
            frame->xorMode = true;
        const int left = std::min(r.left, r.right) + 1;
        const int top = std::min(r.top, r.bottom) + 1;
        if (DrawItem* block = b.rect(left, top, left + kClaimCorner, top + kClaimCorner, kClaim)) {
            block->xorMode = true;
            block->filled = true;
            block->fill = kClaim;
        }
    }
}

void turnMarker(Builder& b, int seat) {
    if (seat < 1 || seat > 4)
        return;
    const auto s = static_cast<std::size_t>(seat);
    b.fill(GenzaiX[s], GenzaiY[s], GenzaiX[s] + GenzaiW[s], GenzaiY[s] + GenzaiH[s], kRed);
}

// The parts of the list (DrawParts.h gives their order), each appended to out.

void appendGround(DrawList& out) {
    Builder(out).fill(0, 0, kTableW, kTableH, kGreen);
}

// The seat's label and hand; nothing for a seat with no place at this table.
void appendSeat(DrawList& out, const Scene& scene, int seat) {
    const auto s = static_cast<std::size_t>(seat);
    if (seat > scene.seats || scene.texts.startLabels[s].empty())
        return;
    Builder b(out);
    b.cells(NameEsc[s], NameX[s], NameY[s], scene.texts.startLabels[s], true);
    hand(b, scene, seat);
}

void appendMelds(DrawList& out, const Scene& scene, int seat) {
    if (seat > scene.seats || scene.meldText[static_cast<std::size_t>(seat)].empty())
        return;
    Builder b(out);
    melds(b, scene, seat);
}

void appendDora(DrawList& out, const Scene& scene, const DrawOptions& options) {
    Builder b(out);
    dora(b, scene, options);
}

// The discards from..to of scene.discards.
void appendDiscards(DrawList& out, const Scene& scene, const DrawOptions& options, std::size_t from,
                    std::size_t to) {
    Builder b(out);
    for (std::size_t k = from; k < to && k < scene.discards.size(); ++k)
        discard(b, scene.discards[k], options);
}

// The winning tile's frame, the turn marker and the labels of the end.
void appendMarks(DrawList& out, const Scene& scene) {
    Builder b(out);
    if (scene.winFrame) {
        const Rect& r = *scene.winFrame;
        b.rect(r.left, r.top, r.right, r.bottom, kRed);
        b.rect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, kRed);
    }
    // The result labels of a drawn hand lie over the marker; a win shows it again.
    if (!scene.won)
        turnMarker(b, scene.turn);
    if (scene.ended) {
        for (int seat = 1; seat <= 4; ++seat) {
            const auto s = static_cast<std::size_t>(seat);
            b.cells(NameEsc[s], NameX[s], NameY[s], scene.texts.endLabels[s], true);
        }
    }
    if (scene.won)
        turnMarker(b, scene.turn);
}

constexpr std::size_t kFirstRow = part::row(0);

void appendPart(DrawList& out, const Scene& scene, const DrawOptions& options, std::size_t index) {
    if (index == part::kGround)
        appendGround(out);
    else if (index >= part::seat(1) && index <= part::seat(4))
        appendSeat(out, scene, static_cast<int>(index - part::seat(1)) + 1);
    else if (index >= part::melds(1) && index <= part::melds(4))
        appendMelds(out, scene, static_cast<int>(index - part::melds(1)) + 1);
    else if (index == part::kDora)
        appendDora(out, scene, options);
    else if (index >= kFirstRow && index < kFirstRow + 4) {
        // A scene made by buildScene says where each seat's run lies; another draws none.
        const std::size_t s = index - kFirstRow;
        if (static_cast<int>(s) < scene.seats)
            appendDiscards(out, scene, options, scene.discardRuns[s], scene.discardRuns[s + 1]);
    } else if (index == part::kMarks)
        appendMarks(out, scene);
    else if (index == part::kSticks)
        appendRiichiSticks(out, scene);
    else if (index == part::kBand)
        appendPanel(out, scene);
}

// The table's items (rows 0..kTableH-1), appended to out, in the order a trace lays the table
// out, so that what overlaps lies as it does there.
void appendTableItems(DrawList& out, const Scene& scene, const DrawOptions& options) {
    if (out.capacity() < 256)
        out.reserve(256);
    appendGround(out);
    for (int seat = 1; seat <= 4; ++seat)
        appendSeat(out, scene, seat);
    for (int seat = 1; seat <= 4; ++seat)
        appendMelds(out, scene, seat);
    appendDora(out, scene, options);
    appendDiscards(out, scene, options, 0, scene.discards.size());
    appendMarks(out, scene);
}

} // namespace

DrawList buildDrawList(const Scene& scene, const DrawOptions& options) {
    DrawList out;
    buildDrawList(scene, options, out);
    return out;
}

void buildDrawList(const Scene& scene, const DrawOptions& options, DrawList& out) {
    out.clear();
    appendTableItems(out, scene, options);
    appendRiichiSticks(out, scene);
    appendPanel(out, scene);
}

DrawList buildTableItems(const Scene& scene, const DrawOptions& options) {
    DrawList out;
    appendTableItems(out, scene, options);
    return out;
}

void updateDrawParts(const Scene& scene, const DrawOptions& options, const SceneChanges& changes,
                     DrawParts& parts, std::array<DrawList, part::kCount>& was) {
    auto& changed = parts.changed;
    if (!parts.built || !(parts.options == options)) {
        changed.fill(true);
    } else {
        changed.fill(false);
        for (int seat = 1; seat <= 4; ++seat) {
            const auto s = static_cast<std::size_t>(seat);
            changed[part::seat(seat)] = changes.hands[s] || changes.texts;
            changed[part::melds(seat)] = changes.melds[s];
        }
        changed[part::kDora] = changes.dora;
        for (std::size_t s = 0; s < changes.rows.size(); ++s)
            changed[part::row(s)] = changes.rows[s];
        changed[part::kMarks] = changes.marks || changes.texts;
        changed[part::kSticks] = changes.table;
        changed[part::kBand] = changes.texts || changes.table || changes.marks;
    }
    parts.options = options;
    parts.built = true;
    for (std::size_t i = 0; i < part::kCount; ++i) {
        if (!changed[i])
            continue;
        std::swap(parts.lists[i], was[i]);
        parts.lists[i].clear();
        appendPart(parts.lists[i], scene, options, i);
    }
}

void flatten(const DrawParts& parts, DrawList& out) {
    out.clear();
    for (const DrawList& list : parts.lists)
        out.insert(out.end(), list.begin(), list.end());
}

} // namespace zuvex::table
