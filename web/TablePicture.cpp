#include "web/TablePicture.h"

#include "replay/TableLayout.h"
#include "replay/Tiles.h"
#include "score/SjisText.h"

#include <algorithm>

namespace zuvex::web {

namespace {

using replay::Rect;

constexpr std::int32_t kGreen = 0x008000;
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kRed = 0xFF0000;
constexpr std::int32_t kClaim = 0xFF7FFF; // the claim mark's XOR colour
constexpr int kClaimCorner = 5;
constexpr int kCellW = 20;
constexpr int kCellH = 28;
constexpr int kW = replay::kTableWidth;
constexpr int kH = replay::kTableHeight;
constexpr int kFontCell = 15;
constexpr int kResultTop = 406; // the result strip: rows 406..432

// The table's fixed places, by display seat (index 0 unused).
constexpr std::array<int, 5> NameX{0, 171, 524, 452, 102};
constexpr std::array<int, 5> NameY{0, 352, 353, 84, 74};
constexpr std::array<int, 5> NameEsc{0, 0, 900, 1800, 2700};
constexpr std::array<int, 5> MarkerW{0, 15, 15, -15, -15};
constexpr std::array<int, 5> MarkerH{0, 15, -15, -15, 15};
// Each orientation's copy of the grid is addressed from these corners.
constexpr std::array<int, 5> SheetX{0, 0, 140, 360, 140};
constexpr std::array<int, 5> SheetY{0, 0, 320, 140, 140};

// Rectangles as the table draws them: corners in any order, the larger coordinates excluded.
struct Box {
    int x, y, w, h;
};
Box box(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
}
Box box(const Rect& r) {
    return box(r.left, r.top, r.right, r.bottom);
}

class Painter {
public:
    explicit Painter(std::vector<std::int32_t>& ops) : ops_(ops) {}
    void fill(std::int32_t rgb, Box b) { put(kFill, rgb, b); }
    void frame(std::int32_t rgb, Box b) { put(kFrame, rgb, b); }
    // The outline XORed once per pixel: the sides without the corners the rows took.
    void xorFrame(std::int32_t rgb, Box b) {
        put(kXor, rgb, {b.x, b.y, b.w, 1});
        if (b.h > 1)
            put(kXor, rgb, {b.x, b.y + b.h - 1, b.w, 1});
        if (b.h > 2) {
            put(kXor, rgb, {b.x, b.y + 1, 1, b.h - 2});
            if (b.w > 1)
                put(kXor, rgb, {b.x + b.w - 1, b.y + 1, 1, b.h - 2});
        }
    }
    void xorFill(std::int32_t rgb, Box b) { put(kXor, rgb, b); }
    void tile(int sx, int sy, int w, int h, int dx, int dy) {
        ops_.insert(ops_.end(), {kTile, sx, sy, w, h, dx, dy});
    }

private:
    void put(Op op, std::int32_t rgb, Box b) {
        if (b.w > 0 && b.h > 0)
            ops_.insert(ops_.end(), {op, rgb, b.x, b.y, b.w, b.h});
    }
    std::vector<std::int32_t>& ops_;
};

// The part of a cell a hidden tile takes: its half toward the top of the tile (the far end of
// the cell for orientations 3 and 4).
std::array<int, 2> partOrigin(int orientation, std::array<int, 2> cell, int w, int h) {
    if (orientation == 3)
        return {cell[0], cell[1] + kCellH - h};
    if (orientation == 4)
        return {cell[0] + kCellH - w, cell[1]};
    return cell;
}

void paintPlacements(Painter& p, const std::vector<replay::TilePlacement>& tiles, bool hidden) {
    for (const replay::TilePlacement& t : tiles) {
        SheetCell cell;
        if (!sheetCell(t.code, false, cell))
            break; // the layout ends before such a code
        if (hidden)
            cell = {8, 3}; // the hidden-tile picture
        if (!cell.inGrid())
            continue;
        auto src = cellOrigin(t.orientation, cell.column, cell.row);
        if (hidden)
            src = partOrigin(t.orientation, src, t.width, t.height);
        p.tile(src[0], src[1], t.width, t.height, t.x, t.y);
    }
}

// One dora row: four places from x, each indicator face up up to count (every one when open).
void paintDoraRow(Painter& p, int x, std::string codes, int count, bool open) {
    for (int i = 0; i < 4; ++i)
        codes += replay::kTileBack;
    for (int i = 1; i <= 4; ++i) {
        const std::string_view code = std::string_view(codes).substr(2 * (i - 1), 2);
        const std::string_view indicator = replay::doraIndicator(code);
        if (indicator.empty())
            continue; // not a dora code: the next one moves up into this place
        const std::string_view shown = (i > count && !open) ? replay::kTileBack : indicator;
        SheetCell cell;
        if (sheetCell(shown, true, cell))
            p.tile(kCellW * cell.column, kCellH * cell.row, kCellW, kCellH, x, kH / 2);
        x += kCellW;
    }
}

TableText label(int seat, const std::string& text, std::int32_t background) {
    TableText t;
    t.x = NameX[static_cast<std::size_t>(seat)];
    t.y = NameY[static_cast<std::size_t>(seat)];
    t.escapement = NameEsc[static_cast<std::size_t>(seat)];
    t.background = background;
    t.text = text;
    return t;
}

} // namespace

bool sheetCell(std::string_view code, bool withBacks, SheetCell& cell) {
    if (code.size() < 2)
        return false;
    code = code.substr(0, 2);
    const std::string_view honours = withBacks ? replay::kHonoursWithBacks : replay::kHonours;
    if (const std::size_t p = score::sjisPos(honours, code); p != 0) {
        cell = {static_cast<int>((p - 1) / 2), 3};
        return true;
    }
    const char digit = code[0];
    if (digit < '0' || digit > '9')
        return false;
    constexpr std::string_view suits = "mpsMPS";
    const std::size_t k = suits.find(code[1]) + 1; // 0 when absent: row -1, outside the grid
    if (k >= 4)
        cell = {static_cast<int>(k) - 4, 4};
    else
        cell = {digit - '1', static_cast<int>(k) - 1};
    return true;
}

std::array<int, 2> cellOrigin(int o, int c, int r) {
    switch (o) {
    case 1:
        return {SheetX[1] + kCellW * c, SheetY[1] + kCellH * r};
    case 2:
        return {SheetX[2] + kCellH * r, SheetY[2] - kCellW * c - kCellW};
    case 3:
        return {SheetX[3] - kCellW * c - kCellW, SheetY[3] - kCellH * r - kCellH};
    case 4:
        return {SheetX[4] - kCellH * r - kCellH, SheetY[4] + kCellW * c};
    default:
        return {-1000, -1000};
    }
}

TablePicture paintScene(const table::Scene& scene, const PictureOptions& options,
                        const std::array<std::string, 5>& labels,
                        const std::array<std::string, 2>& result) {
    TablePicture picture;
    Painter p(picture.ops);
    p.fill(kGreen, {0, 0, kW, kH});

    // The seat labels, opaque on the table green as the start labels are drawn.
    for (int seat = 1; seat <= 4; ++seat)
        if (!labels[static_cast<std::size_t>(seat)].empty())
            picture.texts.push_back(label(seat, labels[static_cast<std::size_t>(seat)], kGreen));

    // The dora boxes and their captions.
    const int w2 = kW / 2;
    const int h2 = kH / 2;
    p.frame(kWhite, box(w2 - 10, h2 + 29, w2 - 91, h2 - 20));
    p.frame(kWhite, box(w2 - 10, h2 + 29, w2 + 72, h2 - 20));
    p.fill(kWhite, {w2 - 91, h2 - 1, 163, 1});
    picture.texts.push_back({w2 - 71, h2 - 18, 0, 0xFFFFFF, -1, kFontCell, "\x83\x68\x83\x89"});
    picture.texts.push_back(
        {w2 + 5, h2 - 18, 0, 0xFFFFFF, -1, kFontCell, "\x97\xA0\x83\x68\x83\x89"});
    const int count = options.kanDoraFromStart ? 4 : scene.doraShown;
    paintDoraRow(p, w2 - 90, scene.dora, count, scene.doraOpen);
    std::string backs;
    for (int i = 0; i < 4; ++i)
        backs += replay::kTileBack;
    paintDoraRow(p, w2 - 9, (!options.uraDoraFromStart && !scene.doraOpen) ? backs : scene.ura,
                 count, scene.doraOpen);

    for (int seat = 1; seat <= 4; ++seat) {
        const auto s = static_cast<std::size_t>(seat);
        paintPlacements(p, scene.hands[s], scene.hidden[s]);
        paintPlacements(p, scene.melds[s], false);
    }
    for (const table::SceneDiscard& d : scene.discards) {
        SheetCell cell;
        if (sheetCell(d.code, false, cell) && cell.inGrid()) {
            const auto src = cellOrigin(d.place.orientation, cell.column, cell.row);
            p.tile(src[0], src[1], d.place.width, d.place.height, d.place.x, d.place.y);
        }
        if (d.drawn && options.tsumogiriMark)
            p.fill(kWhite, box(d.place.markCorner));
        if (d.claimed) {
            const Box r = box(d.place.record);
            p.xorFrame(kClaim, r);
            p.xorFill(kClaim, {r.x + 1, r.y + 1, kClaimCorner, kClaimCorner});
        }
    }
    // The turn marker on the first cell of its label; a hand that ended without a win has its
    // result labels over it.
    if (scene.turn >= 1 && scene.turn <= 4 && (!scene.ended || scene.won)) {
        const auto s = static_cast<std::size_t>(scene.turn);
        p.fill(kRed, box(NameX[s], NameY[s], NameX[s] + MarkerW[s], NameY[s] + MarkerH[s]));
    }
    // The result strip below the front hand covers what reaches into it (a left seat's long
    // melds) from the end of the hand on.
    if (scene.ended)
        p.fill(kGreen, {0, kResultTop, kW, kH - kResultTop});
    if (scene.winFrame) {
        const Rect& r = *scene.winFrame;
        p.frame(kRed, box(r));
        p.frame(kRed, box(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1));
    }
    for (std::size_t i = 0; i < result.size(); ++i)
        if (!result[i].empty())
            picture.texts.push_back(
                {6, kResultTop + static_cast<int>(i) * 13, 0, 0xFFFFFF, -1, 12, result[i]});
    return picture;
}

} // namespace zuvex::web
