/*
 * Works out where a seat's next discard goes and keeps the history needed to undo it. place
 * chooses the row, advances the seat's position and stores the rectangle the discard covers;
 * takeBack restores the earlier position and returns that rectangle for erasing. The history is a
 * stack per seat, so discards come back newest first.
 */
#include "replay/DiscardRows.h"

namespace zuvex::replay {

void DiscardRows::reset() {
    *this = DiscardRows{};
}

std::optional<DiscardPlacement> DiscardRows::place(int p, int count, bool sideways) {
    if (p < 1 || p > 4 || SuteCount[p] >= kMaxDiscards)
        return std::nullopt;
    if (count < 1)
        count = 1;
    // Zero stands for a position not yet set; the seat's start value replaces it.
    if (SuteNext[p] == 0)
        SuteNext[p] = SuteNextStart[p];
    if (SuteRow[p] == 0)
        SuteRow[p] = SuteRowStart[p];
    // The caller's count picks the row, not SuteCount: counts 1 to kPerRow give no offset, and
    // kPerRow + 1 moves one pitch on. A changed row restarts at the row's beginning.
    const int rowB = SuteRowStart[p] + ((count - 1) / kPerRow) * kRowPitch * SuteRowDir[p];
    if (rowB != SuteRow[p])
        SuteNext[p] = SuteNextStart[p];
    SuteRow[p] = rowB;

    const int n = SuteCount[p] + 1;
    // Saved after the row choice, so placing again with the same count after takeBack lands on the
    // same spot.
    SuteOldNext[p][n] = SuteNext[p];
    SuteOldRow[p][n] = SuteRow[p];

    // A runs along the row and B across it: x and y for seats 1 and 3, swapped for 2 and 4. The
    // record is 30 deep, covering the 28 of the tile and the mark strip beyond it.
    const int A = SuteNext[p];
    const int B = SuteRow[p];
    DiscardPlacement d;
    if (!sideways) {
        switch (p) {
        case 1:
            d = {1, A, B, 20, 28, {A, B, A + 20, B + 30}, {A + 3, B + 29, A + 17, B + 30}};
            SuteNext[p] = A + 20;
            break;
        case 2:
            d = {2, B, A - 20, 28, 20, {B, A - 20, B + 30, A}, {B + 29, A - 17, B + 30, A - 3}};
            SuteNext[p] = A - 20;
            break;
        case 3:
            d = {
                3, A - 20, B - 28, 20, 28, {A - 20, B - 30, A, B}, {A - 17, B - 29, A - 3, B - 30}};
            SuteNext[p] = A - 20;
            break;
        default:
            d = {4, B - 28, A, 28, 20, {B - 30, A, B, A + 20}, {B - 29, A + 3, B - 30, A + 17}};
            SuteNext[p] = A + 20;
            break;
        }
    } else {
        // A sideways tile takes 28 along the row and is shifted by 8 so that its outer edge lines
        // up with upright ones. Seat 1 at A 100, B 200 draws at (100, 208), ends at y 228 and
        // continues at 128.
        switch (p) {
        case 1:
            d = {2, A, B + 8, 28, 20, {A, B + 8, A + 28, B + 30}, {A + 3, B + 29, A + 25, B + 30}};
            SuteNext[p] = A + 28;
            break;
        case 2:
            d = {3,
                 B + 8,
                 A - 28,
                 20,
                 28,
                 {B + 8, A - 28, B + 30, A},
                 {B + 29, A - 25, B + 30, A - 3}};
            SuteNext[p] = A - 28;
            break;
        case 3:
            d = {4,
                 A - 28,
                 B - 28,
                 28,
                 20,
                 {A - 28, B - 30, A, B - 8},
                 {A - 25, B - 29, A - 3, B - 30}};
            SuteNext[p] = A - 28;
            break;
        default:
            d = {1, B - 28, A, 20, 28, {B - 30, A, B - 8, A + 28}, {B - 29, A + 3, B - 30, A + 25}};
            SuteNext[p] = A + 28;
            break;
        }
    }
    SuteLeft[p][n] = d.record.left;
    SuteTop[p][n] = d.record.top;
    SuteRight[p][n] = d.record.right;
    SuteBottom[p][n] = d.record.bottom;
    SuteCount[p] = n;
    return d;
}

std::optional<Rect> DiscardRows::newest(int p) const {
    if (p < 1 || p > 4 || SuteCount[p] < 1)
        return std::nullopt;
    const int n = SuteCount[p];
    return Rect{SuteLeft[p][n], SuteTop[p][n], SuteRight[p][n], SuteBottom[p][n]};
}

std::optional<Rect> DiscardRows::takeBack(int p) {
    const auto r = newest(p);
    if (!r)
        return std::nullopt;
    const int n = SuteCount[p];
    SuteNext[p] = SuteOldNext[p][n];
    SuteRow[p] = SuteOldRow[p][n];
    // Lowering the count is enough to drop the entry; the next place overwrites its slot.
    SuteCount[p] = n - 1;
    return r;
}

} // namespace zuvex::replay
