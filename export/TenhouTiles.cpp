#include "export/TenhouTiles.h"

#include "replay/Tiles.h"

namespace zuvex::exporter {

int tenhouTile(std::string_view code) {
    if (code.size() != 2)
        return 0;
    const char d = code[0];
    if (d >= '1' && d <= '9') {
        const int digit = d - '0';
        // An upper-case five is the red five; other upper-case tiles are plain.
        switch (code[1]) {
        case 'm':
        case 'M':
            return code[1] == 'M' && digit == 5 ? 51 : 10 + digit;
        case 'p':
        case 'P':
            return code[1] == 'P' && digit == 5 ? 52 : 20 + digit;
        case 's':
        case 'S':
            return code[1] == 'S' && digit == 5 ? 53 : 30 + digit;
        default:
            return 0;
        }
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
