#include "render/TableRenderer.h"

#include "render/DrawingTables.h"
#include "render/NameLabel.h"
#include "render/SjisCodec.h"
#include "replay/MoveList.h"
#include "replay/ReplayState.h"
#include "replay/TableLayout.h"

namespace zuvex::render {

namespace {

using replay::Rect;

constexpr int kW = TableCanvas::kWidth;
constexpr int kH = TableCanvas::kHeight;

// The dora order and the order of their indicators, in the score text's encoding: entry i of
// indicators() indicates entry i of successors(). Both are lists of two-byte entries.
const std::string& successors() {
    static const std::string s = toSjis(
        QStringLiteral("2m3m4m5m6m7m8m9m1m2p3p4p5p6p7p8p9p1p2s3s4s5s6s7s8s9s1s南西北東発中白裏立"));
    return s;
}
const std::string& indicators() {
    static const std::string s = toSjis(
        QStringLiteral("1m2m3m4m5m6m7m8m9m1p2p3p4p5p6p7p8p9p1s2s3s4s5s6s7s8s9s東南西北白発中裏立"));
    return s;
}
const std::string& back() {
    static const std::string s = toSjis(QStringLiteral("裏"));
    return s;
}
const std::string& fourBacks() {
    static const std::string s = back() + back() + back() + back();
    return s;
}

// Entry index of a two-byte code in an order table, or -1.
int entryOf(std::string_view order, std::string_view code) {
    if (code.size() != 2)
        return -1;
    for (std::size_t i = 0; i + 2 <= order.size(); i += 2)
        if (order.substr(i, 2) == code)
            return static_cast<int>(i / 2);
    return -1;
}

// The part of a cell that a copy of w x h takes: the whole cell, or for a hidden tile the half
// toward the top of the tile (the far end of the cell for orientations 3 and 4).
QPoint partOrigin(int orientation, QPoint cell, int w, int h) {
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
    const QString stem = dot > slash ? executablePath.left(dot) : executablePath;
    return stem + QStringLiteral(".bmp");
}

void TableRenderer::fillGreen(int x1, int y1, int x2, int y2) {
    canvas_.setNormal();
    canvas_.rectangle(x1, y1, x2, y2);
}

void TableRenderer::attach(const replay::MoveList* moves, replay::ReplayState* state) {
    moves_ = moves;
    state_ = state;
}

int TableRenderer::seatCount() const {
    return labels_.SanninFlag ? 3 : 4;
}

int TableRenderer::seatDigit(int moveIndex) const {
    if (!moves_)
        return 0;
    const std::string& l = moves_->line(moveIndex);
    return (!l.empty() && l[0] >= '0' && l[0] <= '9') ? l[0] - '0' : 0;
}

void TableRenderer::DispFont(int escapement, int x, int y, std::string_view text) {
    font_.draw(canvas_, escapement, x, y, text);
}

// ---------------------------------------------------------------- hands and melds

void TableRenderer::HaiDisp(int area, const std::string& text) {
    if (area >= 1 && area <= 8) {
        const Rect r = replay::areaClearRect(area);
        canvas_.rectangle(r.left, r.top, r.right, r.bottom);
        if (area <= 4)
            drawHand(area, text);
        else
            drawMelds(area, text);
    }
    Repaint();
}

void TableRenderer::drawHand(int area, const std::string& text) {
    const bool hidden = hide_[static_cast<std::size_t>(area - 1)];
    for (const replay::TilePlacement& t : replay::handLayout(area, text, hidden)) {
        auto cell = tileCell(t.code);
        if (!cell)
            return; // a code without a cell ends the drawing; what is drawn stays
        if (hidden)
            cell = TileCell{8, 3};
        if (cell->inGrid()) {
            const QPoint src = partOrigin(
                t.orientation, TileSheet::cellOrigin(t.orientation, cell->column, cell->row),
                t.width, t.height);
            canvas_.copyFrom(sheet_, src.x(), src.y(), t.width, t.height, t.x, t.y);
        }
        if (state_)
            state_->TumoRect = t.full;
    }
}

void TableRenderer::drawMelds(int area, const std::string& text) {
    for (const replay::TilePlacement& t : replay::meldLayout(area, text)) {
        const auto cell = tileCell(t.code);
        if (!cell)
            return;
        if (cell->inGrid()) {
            const QPoint src = TileSheet::cellOrigin(t.orientation, cell->column, cell->row);
            canvas_.copyFrom(sheet_, src.x(), src.y(), t.width, t.height, t.x, t.y);
        }
        if (state_ && t.unit == state_->KanPos)
            state_->KanRect = t.full;
    }
}

// ---------------------------------------------------------------- discards

void TableRenderer::SuteHaiDisp(int seat, int count, int moveIndex, const std::string& token) {
    if (!state_ || !moves_)
        return;
    const std::string& before = moves_->line(moveIndex - 1);
    const bool sideways = before.size() >= 2 && before[1] == 'R';
    const auto placed = state_->rows.place(seat, count, sideways);
    if (!placed)
        return;
    // The discard is recorded even when its code has no cell, so that taking it back stays in
    // step with the discard count; only the picture is missing then.
    const auto cell = tileCell(token.size() >= 4 ? std::string_view(token).substr(2, 2) : "");
    if (cell && cell->inGrid()) {
        const QPoint src = TileSheet::cellOrigin(placed->orientation, cell->column, cell->row);
        canvas_.copyFrom(sheet_, src.x(), src.y(), placed->width, placed->height, placed->x,
                         placed->y);
    }
    const Rect& m = placed->markCorner;
    Tumogiri(m.left, m.top, m.right, m.bottom, moveIndex);
}

void TableRenderer::Tumogiri(int x1, int y1, int x2, int y2, int moveIndex) {
    if (!options_.tsumogiriMark || !moves_)
        return;
    const std::string& l = moves_->line(moveIndex);
    if (l.size() < 2 || l[1] != 'D')
        return;
    canvas_.setPen(kWhite);
    canvas_.setBrush(kWhite);
    canvas_.rectangle(x1, y1, x2, y2);
    canvas_.setPen(kGreen);
    canvas_.setBrush(kGreen);
}

void TableRenderer::drawClaimMark(const Rect& r) {
    canvas_.setPenMode(PenMode::Xor);
    canvas_.setBrushStyle(BrushStyle::DiagCross);
    canvas_.setPen(kClaim);
    canvas_.setBrush(kClaim);
    canvas_.rectangle(r.left, r.top, r.right, r.bottom);
    canvas_.setNormal();
}

void TableRenderer::SuteHaiPon(int /*seat*/, int moveIndex) {
    if (!state_)
        return;
    if (const auto r = state_->rows.newest(seatDigit(moveIndex - 1)))
        drawClaimMark(*r);
}

void TableRenderer::SuteRev(int mode, int moveIndex) {
    if (!state_)
        return;
    const int s = seatDigit(moveIndex - 1);
    if (mode == 1) {
        if (const auto r = state_->rows.newest(s))
            drawClaimMark(*r);
    } else if (mode == 0) {
        if (const auto r = state_->rows.takeBack(s))
            canvas_.rectangle(r->left, r->top, r->right, r->bottom);
    }
}

// ---------------------------------------------------------------- dora boxes

void TableRenderer::drawDoraRow(int x, std::string codes, int count) {
    const int open = state_ ? state_->DoraOpen : -1;
    codes += fourBacks();
    for (int i = 1; i <= 4; ++i) {
        const std::string_view code = std::string_view(codes).substr(2 * (i - 1), 2);
        const int e = entryOf(successors(), code);
        if (e < 0)
            continue; // not a dora code: the next one moves up into this place
        const std::string_view tile =
            (i > count && open == -1)
                ? std::string_view(back())
                : std::string_view(indicators()).substr(2 * static_cast<std::size_t>(e), 2);
        int sx = 0;
        int sy = 0;
        if (HaiCalc(tile, sx, sy))
            canvas_.copyFrom(sheet_, sx, sy, kCellW, kCellH, x, kH / 2);
        x += kCellW;
    }
}

void TableRenderer::DoraDisp(int count, const std::string& dora, const std::string& ura) {
    const int w2 = kW / 2;
    const int h2 = kH / 2;
    canvas_.setPen(kWhite);
    canvas_.setBrushStyle(BrushStyle::Clear);
    canvas_.rectangle(w2 - 10, h2 + 29, w2 - 91, h2 - 20);
    canvas_.rectangle(w2 - 10, h2 + 29, w2 + 72, h2 - 20);
    canvas_.line(w2 - 91, h2 - 1, w2 + 72, h2 - 1);
    static const std::string dora_caption = toSjis(QStringLiteral("ドラ"));
    static const std::string ura_caption = toSjis(QStringLiteral("裏ドラ"));
    DispFont(0, w2 - 71, h2 - 18, dora_caption);
    DispFont(0, w2 + 5, h2 - 18, ura_caption);

    canvas_.setBrush(kGreen);
    canvas_.setBrushStyle(BrushStyle::Solid);
    if (options_.kanDoraFromStart)
        count = 4;
    const bool open = state_ && state_->DoraOpen != -1;
    drawDoraRow(w2 - 90, dora, count);
    drawDoraRow(w2 - 9, (!options_.uraDoraFromStart && !open) ? fourBacks() : ura, count);
    if (state_)
        state_->DoraOpen = -1;
}

// ---------------------------------------------------------------- labels and marker

void TableRenderer::TakuDisp() {
    canvas_.setNormal();
    canvas_.rectangle(0, 0, kW, kH);
    if (!state_)
        return;
    for (int i = 1; i <= seatCount(); ++i) {
        canvas_.setPen(kWhite);
        const std::string label = nameLabel(labels_, i, LabelKind::Start);
        if (label.empty())
            continue; // no seat line: neither label nor hand
        DispFont(NameEsc[i], NameX[i], NameY[i], label);
        canvas_.setPen(kGreen);
        HaiDisp(i, state_->Tehai[static_cast<std::size_t>(i)]);
    }
    DoraDisp(state_->DoraCount, state_->DoraText, state_->UraText);
}

void TableRenderer::TokutenDisp(int mode) {
    canvas_.setPen(kGreen);
    canvas_.setBrush(kGreen);
    for (int i = 1; i <= seatCount(); ++i) {
        canvas_.setPen(kWhite);
        const std::string label =
            nameLabel(labels_, i, mode == 0 ? LabelKind::End : LabelKind::EndUndone);
        if (label.empty())
            continue;
        DispFont(NameEsc[i], NameX[i], NameY[i], label);
        canvas_.setPen(kGreen);
    }
}

void TableRenderer::drawMarker(int seat) {
    if (seat < 1 || seat > 4)
        return;
    canvas_.rectangle(GenzaiX[seat], GenzaiY[seat], GenzaiX[seat] + GenzaiW[seat],
                      GenzaiY[seat] + GenzaiH[seat]);
}

void TableRenderer::GenzaiDisp(int moveIndex) {
    if (!moves_ || moves_->line(moveIndex) == "0E")
        return;
    const int s = seatDigit(moveIndex);
    const int prev = moveIndex != 0 ? seatDigit(moveIndex - 1) : s;
    canvas_.setPen(kRed);
    canvas_.setBrush(kRed);
    drawMarker(s);
    canvas_.setPen(kGreen);
    canvas_.setBrush(kGreen);
    if (moveIndex != 0 && prev != s)
        drawMarker(prev);
}

void TableRenderer::GenzaiRevDisp(int moveIndex) {
    if (!moves_ || moves_->line(moveIndex) == "0E")
        return;
    const int s = seatDigit(moveIndex);
    const bool hasNext = moveIndex <= moves_->count() - 3;
    const int next = hasNext ? seatDigit(moveIndex + 1) : s;
    canvas_.setPen(kRed);
    canvas_.setBrush(kRed);
    drawMarker(s);
    canvas_.setPen(kGreen);
    canvas_.setBrush(kGreen);
    if (hasNext && next != s && next != 0)
        drawMarker(next);
}

// ---------------------------------------------------------------- win frame, repaint

void TableRenderer::FrameWin(const Rect& r, bool red) {
    canvas_.setPen(red ? kRed : kGreen);
    canvas_.setBrushStyle(BrushStyle::Clear);
    canvas_.rectangle(r.left, r.top, r.right, r.bottom);
    canvas_.rectangle(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    canvas_.setNormal();
}

void TableRenderer::Repaint() {
    if (repaint_)
        repaint_();
}

} // namespace zuvex::render
