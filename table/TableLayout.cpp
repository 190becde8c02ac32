/*
 * Computes where the tiles of hands and melds lie around the table, as rectangles and placements
 * without drawing anything. Areas 1 to 4 are the hands of the display seats and 5 to 8 the melds
 * of the same seats, so a meld area less 4 is its seat. Both layouts walk a packed tile text from
 * an anchor in HandX and HandY, moving X or Y on by one tile each step, and end at the first code
 * that has no tile picture.
 */
#include "table/TableLayout.h"

#include "replay/Tiles.h"

#include <algorithm>

namespace zuvex::table {

namespace {

using replay::honourIndex;

// Takes two opposite corners in either order: (542, 353) and (570, 73) give left 542, top 73,
// right 570, bottom 353.
Rect normalised(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

} // namespace

bool hasTileCell(std::string_view code) {
    return code.size() == 2 && (honourIndex(code) >= 0 || (code[0] >= '0' && code[0] <= '9'));
}

// The hand areas are 280 long and 28 deep, which is room for 14 tiles of 20 by 28. An unknown area
// gives an empty rectangle.
Rect areaClearRect(int area) {
    switch (area) {
    case 1:
        return normalised(171, 370, 451, 398);
    case 2:
        return normalised(542, 353, 570, 73);
    case 3:
        return normalised(452, 66, 172, 38);
    case 4:
        return normalised(81, 73, 53, 353);
    case 5:
        return normalised(30, 401, 622, 429);
    case 6:
        return normalised(594, 400, 622, 0);
    case 7:
        return normalised(0, 0, 593, 28);
    case 8:
        return normalised(28, 30, 0, 433);
    default:
        return {};
    }
}

// hand holds two bytes per tile, and an odd last byte is ignored. The row runs right for area 1,
// up for 2, left for 3 and down for 4.
std::vector<TilePlacement> handLayout(int area, std::string_view hand, bool hidden) {
    std::vector<TilePlacement> out;
    if (area < 1 || area > 4)
        return out;
    const int n = static_cast<int>(hand.size() / 2);
    // A hidden tile is drawn half as deep, but its full rectangle keeps the depth of 28.
    const int depth = hidden ? 14 : 28;
    int X = HandX[area];
    int Y = HandY[area];
    out.reserve(n);
    for (int k = 0; k < n; ++k) {
        TilePlacement t;
        t.unit = k;
        t.code = std::string(hand.substr(2 * k, 2));
        // Stops rather than skips, so unit always equals the tile's index in the text and the row
        // has no gaps.
        if (!hasTileCell(t.code))
            break;
        t.orientation = area;
        switch (area) {
        case 1:
            t.x = X, t.y = Y, t.width = 20, t.height = depth;
            t.full = {X, Y, X + 20, Y + 28};
            X += 20;
            break;
        case 2:
            t.x = X, t.y = Y - 20, t.width = depth, t.height = 20;
            t.full = {X, Y - 20, X + 28, Y};
            Y -= 20;
            break;
        case 3:
            // Areas 3 and 4 subtract depth, so a hidden tile keeps the edge at the anchor and gets
            // shorter on the other side.
            t.x = X - 20, t.y = Y - depth, t.width = 20, t.height = depth;
            t.full = {X - 20, Y - 28, X, Y};
            X -= 20;
            break;
        default:
            t.x = X - depth, t.y = Y, t.width = depth, t.height = 20;
            t.full = {X - 28, Y, X, Y + 20};
            Y += 20;
            break;
        }
        out.push_back(std::move(t));
    }
    return out;
}

// Gives directly the full rectangle handLayout reaches step by step for tile k, so the two must
// change together. k is not checked against the hand's length.
Rect handTileRect(int area, int k) {
    // An area outside 0..8 reads entry 0 to stay inside the arrays; the switch then returns an
    // empty rectangle for it.
    const int X = HandX[area < 0 || area > 8 ? 0 : area];
    const int Y = HandY[area < 0 || area > 8 ? 0 : area];
    switch (area) {
    case 1:
        return {X + 20 * k, Y, X + 20 * k + 20, Y + 28};
    case 2:
        return {X, Y - 20 * k - 20, X + 28, Y - 20 * k};
    case 3:
        return {X - 20 * k - 20, Y - 28, X - 20 * k, Y};
    case 4:
        return {X - 28, Y + 20 * k, X, Y + 20 * k + 20};
    default:
        return {};
    }
}

// melds holds three bytes per tile: a marker, then the two-byte tile code.
std::vector<TilePlacement> meldLayout(int area, std::string_view melds) {
    std::vector<TilePlacement> out;
    if (area < 5 || area > 8)
        return out;
    const int seat = area - 4;
    const int n = static_cast<int>(melds.size() / 3);
    int X = HandX[area];
    int Y = HandY[area];
    out.reserve(n);
    for (int k = 0; k < n; ++k) {
        // Places the text from its end: with 12 bytes n is 4, and the first step takes j = 3, the
        // entry at byte 9. unit keeps this text index, not the order of placing.
        const int j = n - 1 - k;
        const char marker = melds[3 * j];
        // Markers '1' to '3' choose their own size and turn the tile sideways; any other marker
        // counts as 0, an upright tile.
        const int m = (marker >= '1' && marker <= '3') ? marker - '0' : 0;
        const int W = MeldW[m];
        const int D = MeldH[m];
        TilePlacement t;
        t.unit = j;
        t.code = std::string(melds.substr(3 * j + 1, 2));
        if (!hasTileCell(t.code))
            break;
        t.orientation = m == 0 ? seatOrientation(seat) : sidewaysOrientation(seat);
        switch (area) {
        case 5:
            X -= W;
            // Keeps the bottom edge at HandY[5] + 28 whatever the depth D, so upright and sideways
            // tiles share a base line. Area 6 does the same with its right edge.
            Y = HandY[5] + 28 - D;
            t.x = X, t.y = Y, t.width = W, t.height = D;
            t.full = {X, Y, X + W, Y + D};
            break;
        case 6:
            X = HandX[6] + 28 - D;
            Y += W;
            t.x = X, t.y = Y - W, t.width = D, t.height = W;
            t.full = {X, Y - W, X + D, Y};
            break;
        case 7:
            X += W;
            Y = HandY[7] - 28 + D;
            // Y gains D here and t.y takes it off again, so the top edge stays at HandY[7] - 28
            // for every depth; area 8 holds its left edge likewise.
            t.x = X - W, t.y = Y - D, t.width = W, t.height = D;
            t.full = {X - W, 0, X, D};
            break;
        default:
            X = HandX[8] - 28 + D;
            Y -= W;
            t.x = X - D, t.y = Y, t.width = D, t.height = W;
            t.full = {0, Y, D, Y + W};
            break;
        }
        out.push_back(std::move(t));
    }
    return out;
}

} // namespace zuvex::table
