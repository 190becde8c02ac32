/*
 * Steps one tile back or forward within a closed cycle (a suit, the four winds or the three
 * dragons), after making a red five plain.
 */
#include "export/TenhouTiles.h"

namespace zuvex::exporter {

int indicatorOf(int doraTile) {
    const int t = plainTile(doraTile);
    if (t < 40)
        return t % 10 == 1 ? t + 8 : t - 1;
    if (t <= 44)
        return t == 41 ? 44 : t - 1;
    return t == 45 ? 47 : t - 1;
}

int doraOf(int indicator) {
    const int t = plainTile(indicator);
    if (t < 40)
        return t % 10 == 9 ? t - 8 : t + 1;
    if (t <= 44)
        return t == 44 ? 41 : t + 1;
    return t == 47 ? 45 : t + 1;
}

} // namespace zuvex::exporter
