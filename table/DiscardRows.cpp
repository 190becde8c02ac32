#include "table/DiscardRows.h"

namespace zuvex::table {

void DiscardRows::reset() {
    *this = DiscardRows{};
}

std::optional<DiscardPlacement> DiscardRows::place(int p, int count, bool sideways) {
    if (p < 1 || p > 4 || discardCount[p] >= kMaxDiscards)
        return std::nullopt;
    if (count < 1)
        count = 1;
    if (cellInRow[p] == 0)
        cellInRow[p] = kNextStart[p];
    if (rowNumber[p] == 0)
        rowNumber[p] = kRowStart[p];
    const int rowB = kRowStart[p] + ((count - 1) / kPerRow) * kRowPitch * kRowDir[p];
    if (rowB != rowNumber[p])
        cellInRow[p] = kNextStart[p];
    rowNumber[p] = rowB;

    const int n = discardCount[p] + 1;
    cellBefore[p][n] = cellInRow[p];
    rowBefore[p][n] = rowNumber[p];

    const int A = cellInRow[p];
    const int B = rowNumber[p];
    DiscardPlacement d;
    if (!sideways) {
        switch (p) {
        case 1:
            d = {1, A, B, 20, 28, {A, B, A + 20, B + 30}, {A + 3, B + 29, A + 17, B + 30}};
            cellInRow[p] = A + 20;
            break;
        case 2:
            d = {2, B, A - 20, 28, 20, {B, A - 20, B + 30, A}, {B + 29, A - 17, B + 30, A - 3}};
            cellInRow[p] = A - 20;
            break;
        case 3:
            d = {
                3, A - 20, B - 28, 20, 28, {A - 20, B - 30, A, B}, {A - 17, B - 29, A - 3, B - 30}};
            cellInRow[p] = A - 20;
            break;
        default:
            d = {4, B - 28, A, 28, 20, {B - 30, A, B, A + 20}, {B - 29, A + 3, B - 30, A + 17}};
            cellInRow[p] = A + 20;
            break;
        }
    } else {
        switch (p) {
        case 1:
            d = {2, A, B + 8, 28, 20, {A, B + 8, A + 28, B + 30}, {A + 3, B + 29, A + 25, B + 30}};
            cellInRow[p] = A + 28;
            break;
        case 2:
            d = {3,
                 B + 8,
                 A - 28,
                 20,
                 28,
                 {B + 8, A - 28, B + 30, A},
                 {B + 29, A - 25, B + 30, A - 3}};
            cellInRow[p] = A - 28;
            break;
        case 3:
            d = {4,
                 A - 28,
                 B - 28,
                 28,
                 20,
                 {A - 28, B - 30, A, B - 8},
                 {A - 25, B - 29, A - 3, B - 30}};
            cellInRow[p] = A - 28;
            break;
        default:
            d = {1, B - 28, A, 20, 28, {B - 30, A, B - 8, A + 28}, {B - 29, A + 3, B - 30, A + 25}};
            cellInRow[p] = A + 28;
            break;
        }
    }
    leftEdge[p][n] = d.record.left;
    topEdge[p][n] = d.record.top;
    rightEdge[p][n] = d.record.right;
    bottomEdge[p][n] = d.record.bottom;
    discardCount[p] = n;
    return d;
}

std::optional<Rect> DiscardRows::newest(int p) const {
    if (p < 1 || p > 4 || discardCount[p] < 1)
        return std::nullopt;
    const int n = discardCount[p];
    return Rect{leftEdge[p][n], topEdge[p][n], rightEdge[p][n], bottomEdge[p][n]};
}

std::optional<Rect> DiscardRows::takeBack(int p) {
    const auto r = newest(p);
    if (!r)
        return std::nullopt;
    const int n = discardCount[p];
    cellInRow[p] = cellBefore[p][n];
    rowNumber[p] = rowBefore[p][n];
    discardCount[p] = n - 1;
    return r;
}

} // namespace zuvex::table
