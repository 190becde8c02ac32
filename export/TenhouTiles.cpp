#include "export/TenhouTiles.h"

#include "replay/Tiles.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace zuvex::exporter {

namespace {

// The number of every two-byte unit, 0 for those that are no tile code: every draw, discard and
// starting hand asks.
constexpr std::array<std::uint8_t, 65536> kTileNumber = [] {
    std::array<std::uint8_t, 65536> n{};
    constexpr std::string_view kLetters = "mpsMPS";
    for (int digit = 1; digit <= 9; ++digit)
        for (std::size_t k = 0; k < kLetters.size(); ++k) {
            const int suit = static_cast<int>(k % 3) + 1;
            // An upper-case five is the red five; other upper-case tiles are plain.
            const int number = k >= 3 && digit == 5 ? 50 + suit : 10 * suit + digit;
            n[static_cast<std::size_t>((('0' + digit) << 8) |
                                       static_cast<unsigned char>(kLetters[k]))] =
                static_cast<std::uint8_t>(number);
        }
    for (std::size_t h = 0; h < 7; ++h)
        n[static_cast<std::size_t>((static_cast<unsigned char>(replay::kHonours[2 * h]) << 8) |
                                   static_cast<unsigned char>(replay::kHonours[2 * h + 1]))] =
            static_cast<std::uint8_t>(41 + h);
    return n;
}();

} // namespace

int tenhouTile(std::string_view code) {
    if (code.size() != 2)
        return 0;
    return kTileNumber[static_cast<std::size_t>((static_cast<unsigned char>(code[0]) << 8) |
                                                static_cast<unsigned char>(code[1]))];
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
