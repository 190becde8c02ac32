#include "export/TenhouTiles.h"

#include "replay/Tiles.h"

namespace zuvex::exporter {

int tenhouTile(std::string_view code) {
    if (code.size() != 2)
        return 0;
    const int suit = replay::suitIndex(code);
    if (suit > 0) {
        const int digit = code[0] - '0';
        if (suit > 3 && digit == 5)
            return 50 + suit - 3;
        return ((suit - 1) % 3 + 1) * 10 + digit;
    }
    const int honour = replay::honourIndex(code);
    return honour >= 0 ? 41 + honour : 0;
}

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
