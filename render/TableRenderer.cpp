/*
 * Paints a mahjong table onto one canvas by copying tile pictures from the sheet and drawing
 * frames, marks and labels on a green ground. Layout functions turn a hand or meld string into
 * tile places, tileCell finds the picture for a code, and copyFrom moves the pixels. Pen and brush
 * are state shared between calls: drawHand, drawMelds and eraseDiscard clear with whatever is set,
 * so they count on green having been left behind. Options, hide boxes and labels are read at the
 * moment of drawing, so a change shows only with the next call that uses it.
 */
#include "render/TableRenderer.h"

#include "codec/SjisCodec.h"
#include "render/DrawingTables.h"
#include "render/NameLabel.h"
#include "render/ResultPanel.h"
#include "replay/TableLayout.h"
#include "replay/Tiles.h"

#include <algorithm>

namespace zuvex::render {

namespace {

using replay::Rect;

constexpr int kW = TableCanvas::kWidth;
constexpr int kH = TableCanvas::kHeight;

// Four face-down tiles: the dora boxes' places not yet open.
const std::string& fourBacks() {
    static const std::string s = [] {
        std::string b;
        for (int i = 0; i < 4; ++i)
            b += replay::kTileBack;
        return b;
    }();
    return s;
}

// The part of a cell that a copy of w x h takes: the whole cell, or for a hidden tile the half
// toward the top of the tile (the far end of the cell for orientations 3 and 4).
QPoint partOrigin(int orientation, QPoint cell, int w, int h) {
    // An upside-down tile has its top at the bottom of the cell, so a shorter copy starts kCellH -
    // h further down; orientation 4 does the same along x. With the full cell size the offset is
    // zero, which lets face-up hands take this path too.
    if (orientation == 3)
        return {cell.x(), cell.y() + kCellH - h};
    if (orientation == 4)
        return {cell.x() + kCellH - w, cell.y()};
    return cell;
}

} // namespace

TableRenderer::TableRenderer() = default;

QString TableRenderer::defaultSheetPath(const QString& executablePath) {
    // The extension is replaced when the file name has one, as the settings' ".ini" and ".tmp"
    // paths are made.
    const qsizetype slash = executablePath.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = executablePath.lastIndexOf(QLatin1Char('.'));
    // A dot inside a directory name does not count: "/opt/a.b/prog" has its last dot at 6 and its
    // last slash at 8, so it becomes "/opt/a.b/prog.bmp".
    const QString stem = dot > slash ? executablePath.left(dot) : executablePath;
    return stem + QStringLiteral(".bmp");
}

void TableRenderer::fillGreen(int x1, int y1, int x2, int y2) {
    canvas_.setNormal();
    canvas_.rectangle(x1, y1, x2, y2);
}

int TableRenderer::seatCount() const {
    return labels_.threePlayer ? 3 : 4;
}

void TableRenderer::DispFont(int escapement, int x, int y, std::string_view text) {
    font_.draw(canvas_, escapement, x, y, text);
}

// ---------------------------------------------------------------- hands and melds

void TableRenderer::drawHand(int seat, const std::string& hand) {
    if (seat >= 1 && seat <= 4) {
        // The area is cleared first, or a hand that got shorter would leave old tiles standing at
        // its end. Areas 1 to 4 belong to the hands; drawMelds uses 5 to 8, so seat 2 has its
        // melds in area 6.
        const Rect r = replay::areaClearRect(seat);
        canvas_.rectangle(r.left, r.top, r.right, r.bottom);
        const bool hidden = hide_[static_cast<std::size_t>(seat - 1)];
        for (const replay::TilePlacement& t : replay::handLayout(seat, hand, hidden)) {
            auto cell = tileCell(t.code);
            if (!cell)
                break; // the layout ends before such a code
            // Each tile of a hidden hand gets the same picture, but its real code is still looked
            // up first, so an unknown code ends the row here as well.
            if (hidden)
                cell = TileCell{8, 3};
            if (!cell->inGrid())
                continue;
            const QPoint src = partOrigin(
                t.orientation, TileSheet::cellOrigin(t.orientation, cell->column, cell->row),
                t.width, t.height);
            canvas_.copyFrom(sheet_, src.x(), src.y(), t.width, t.height, t.x, t.y);
        }
    }
    showNow();
}

void TableRenderer::drawMelds(int seat, const std::string& melds) {
    if (seat >= 1 && seat <= 4) {
        const Rect r = replay::areaClearRect(seat + 4);
        canvas_.rectangle(r.left, r.top, r.right, r.bottom);
        for (const replay::TilePlacement& t : replay::meldLayout(seat + 4, melds)) {
            const auto cell = tileCell(t.code);
            if (!cell)
                break; // the layout ends before such a code
            if (!cell->inGrid())
                continue;
            const QPoint src = TileSheet::cellOrigin(t.orientation, cell->column, cell->row);
            canvas_.copyFrom(sheet_, src.x(), src.y(), t.width, t.height, t.x, t.y);
        }
    }
    showNow();
}

// ---------------------------------------------------------------- discards

void TableRenderer::drawDiscard(const replay::DiscardPlacement& place, const std::string& tile,
                                bool drawnTile) {
    // A code without a cell leaves its place empty; the place stays taken all the same.
    const auto cell = tileCell(tile);
    if (cell && cell->inGrid()) {
        const QPoint src = TileSheet::cellOrigin(place.orientation, cell->column, cell->row);
        canvas_.copyFrom(sheet_, src.x(), src.y(), place.width, place.height, place.x, place.y);
    }
    // The mark lies outside the tile's face, so it does not depend on a picture having been
    // copied.
    if (drawnTile)
        drawTsumogiriMark(place.markCorner);
}

void TableRenderer::drawTsumogiriMark(const Rect& m) {
    if (!options_.tsumogiriMark)
        return;
    // White is needed for this strip alone; green is put back because later clears paint with the
    // current colours. For seats 3 and 4 the corners arrive reversed along one axis, so rectangle
    // must accept them in either order.
    canvas_.setPen(kWhite);
    canvas_.setBrush(kWhite);
    canvas_.rectangle(m.left, m.top, m.right, m.bottom);
    canvas_.setPen(kGreen);
    canvas_.setBrush(kGreen);
}

// An XOR frame round the tile and a small block in its top-left corner, inside the frame so the
// two never cross: the face stays readable, and toggling again restores every pixel.
void TableRenderer::toggleClaimMark(const Rect& r) {
    canvas_.setPenMode(PenMode::Xor);
    canvas_.setPen(kClaim);
    canvas_.setBrush(kClaim);
    // With a solid brush the frame would also invert the whole face inside it.
    canvas_.setBrushStyle(BrushStyle::Clear);
    canvas_.rectangle(r.left, r.top, r.right, r.bottom);
    // The smaller coordinate is the near edge whichever way the corners are given, and the added 1
    // steps off the frame's line: left 100 and top 200 start the block at 101, 201.
    const int left = std::min(r.left, r.right) + 1;
    const int top = std::min(r.top, r.bottom) + 1;
    canvas_.setBrushStyle(BrushStyle::Solid);
    canvas_.rectangle(left, top, left + kClaimCorner, top + kClaimCorner);
    // If XOR mode stayed on, the next clear would invert pixels instead of painting them green.
    canvas_.setNormal();
}

// The rectangles recorded by DiscardRows reach over the mark strip, so this one fill removes the
// tile and its mark together.
void TableRenderer::eraseDiscard(const Rect& r) {
    canvas_.rectangle(r.left, r.top, r.right, r.bottom);
}

// ---------------------------------------------------------------- dora boxes

void TableRenderer::drawDoraRow(int x, std::string codes, int count, bool open) {
    // The padding keeps all four two-character reads inside the string however few codes were
    // given, and fills the remaining places with backs.
    codes += fourBacks();
    for (int i = 1; i <= 4; ++i) {
        const std::string_view code = std::string_view(codes).substr(2 * (i - 1), 2);
        const std::string_view indicator = replay::doraIndicator(code);
        if (indicator.empty())
            continue; // not a dora code: the next one moves up into this place
        // With count 1 and open false, place 1 shows its indicator and places 2 to 4 show backs;
        // open turns them all up.
        const std::string_view tile = (i > count && !open) ? replay::kTileBack : indicator;
        int sx = 0;
        int sy = 0;
        if (tileOrigin(tile, sx, sy))
            canvas_.copyFrom(sheet_, sx, sy, kCellW, kCellH, x, kH / 2);
        // The place is used up even when the sheet has no picture for the tile.
        x += kCellW;
    }
}

void TableRenderer::drawDora(int count, const std::string& dora, const std::string& ura,
                             bool open) {
    const int w2 = kW / 2;
    const int h2 = kH / 2;
    canvas_.setPen(kWhite);
    canvas_.setBrushStyle(BrushStyle::Clear);
    // On the 623 x 433 canvas w2 is 311 and h2 is 216: the left box spans x 220 to 301, the right
    // one 301 to 383. The line at y 215 parts the captions from the tiles, which start at y 216
    // and, on the left, at x 221, just inside the frame.
    canvas_.rectangle(w2 - 10, h2 + 29, w2 - 91, h2 - 20);
    canvas_.rectangle(w2 - 10, h2 + 29, w2 + 72, h2 - 20);
    canvas_.line(w2 - 91, h2 - 1, w2 + 72, h2 - 1);
    static const std::string dora_caption = codec::toSjis(QStringLiteral("ドラ"));
    static const std::string ura_caption = codec::toSjis(QStringLiteral("裏ドラ"));
    DispFont(0, w2 - 71, h2 - 18, dora_caption);
    DispFont(0, w2 + 5, h2 - 18, ura_caption);

    canvas_.setBrush(kGreen);
    canvas_.setBrushStyle(BrushStyle::Solid);
    // Raising count to 4 turns up every indicator in both rows, not only those revealed so far.
    if (options_.kanDoraFromStart)
        count = 4;
    drawDoraRow(w2 - 90, dora, count, open);
    // Until the hand is open the ura codes are replaced by backs altogether, unless the option
    // shows them early; even then places beyond count stay face down.
    drawDoraRow(w2 - 9, (!options_.uraDoraFromStart && !open) ? fourBacks() : ura, count, open);
}

// ---------------------------------------------------------------- labels and marker

void TableRenderer::clearTable() {
    // The normal state comes first so that the fill is green whatever pen or brush the previous
    // drawing left.
    canvas_.setNormal();
    canvas_.rectangle(0, 0, kW, kH);
}

bool TableRenderer::drawStartLabel(int seat) {
    if (seat < 1 || seat > seatCount())
        return false;
    canvas_.setPen(kWhite);
    const std::string label = nameLabel(labels_, seat, LabelKind::Start);
    if (label.empty())
        return false; // no seat line: neither label nor hand
    DispFont(NameEsc[seat], NameX[seat], NameY[seat], label);
    canvas_.setPen(kGreen);
    return true;
}

void TableRenderer::drawSeatLabels(replay::SeatLabels kind) {
    canvas_.setPen(kGreen);
    canvas_.setBrush(kGreen);
    for (int i = 1; i <= seatCount(); ++i) {
        // White is set anew for each label because the end of the loop body returns the pen to
        // green.
        canvas_.setPen(kWhite);
        const std::string label = nameLabel(
            labels_, i,
            kind == replay::SeatLabels::WithResult ? LabelKind::End : LabelKind::EndUndone);
        if (label.empty())
            continue;
        DispFont(NameEsc[i], NameX[i], NameY[i], label);
        canvas_.setPen(kGreen);
    }
    if (kind == replay::SeatLabels::WithResult)
        ResultPanel::draw(canvas_, font_.family(), labels_);
    else
        ResultPanel::erase(canvas_);
}

void TableRenderer::drawMarker(int seat) {
    if (seat < 1 || seat > 4)
        return;
    canvas_.rectangle(GenzaiX[seat], GenzaiY[seat], GenzaiX[seat] + GenzaiW[seat],
                      GenzaiY[seat] + GenzaiH[seat]);
}

// Red is drawn before green, so if both arguments name the same seat its marker ends up green. A
// clearSeat outside 1 to 4 clears nothing.
void TableRenderer::markTurn(int seat, int clearSeat) {
    canvas_.setPen(kRed);
    canvas_.setBrush(kRed);
    drawMarker(seat);
    canvas_.setPen(kGreen);
    canvas_.setBrush(kGreen);
    drawMarker(clearSeat);
}

// ---------------------------------------------------------------- win frame, repaint

void TableRenderer::frameWinningTile(const Rect& r, bool shown) {
    canvas_.setPen(shown ? kRed : kGreen);
    canvas_.setBrushStyle(BrushStyle::Clear);
    canvas_.rectangle(r.left, r.top, r.right, r.bottom);
    canvas_.rectangle(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    canvas_.setNormal();
}

void TableRenderer::showNow() {
    // The hook is optional, and calling an empty std::function would throw.
    if (repaint_)
        repaint_();
}

} // namespace zuvex::render
