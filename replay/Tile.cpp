#include "replay/Tile.h"

#include "replay/Tiles.h"

#include <array>
#include <cstddef>

namespace zuvex::replay {

constexpr std::array<std::uint8_t, 65536> detail::kTileOfUnit = [] {
    std::array<std::uint8_t, 65536> t{};
    constexpr std::string_view kLetters = "mpsMPS";
    for (int digit = 1; digit <= 9; ++digit)
        for (std::size_t k = 0; k < kLetters.size(); ++k)
            t[static_cast<std::size_t>((('0' + digit) << 8) |
                                       static_cast<unsigned char>(kLetters[k]))] =
                static_cast<std::uint8_t>((1 + 9 * (k % 3) + static_cast<std::size_t>(digit - 1)) |
                                          (k >= 3 ? 0x80u : 0u));
    for (std::size_t h = 0; h < 7; ++h)
        t[static_cast<std::size_t>((static_cast<unsigned char>(kHonours[2 * h]) << 8) |
                                   static_cast<unsigned char>(kHonours[2 * h + 1]))] =
            static_cast<std::uint8_t>(28 + h);
    return t;
}();

namespace {

// The variants' codes: kinds 0..26 with an upper-case suit letter.
constexpr std::string_view kVariantOrder = "1M2M3M4M5M6M7M8M9M1P2P3P4P5P6P7P8P9P1S2S3S4S5S6S7S8S9S";

} // namespace

std::string_view code(Tile t) {
    if (t.red && t.kind < 27)
        return kVariantOrder.substr(static_cast<std::size_t>(t.kind) * 2, 2);
    return kindCode(t.kind);
}

std::optional<std::vector<Tile>> tilesFromText(std::string_view text) {
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<Tile> tiles;
    tiles.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto t = tileFromCode(text.substr(i, 2));
        if (!t)
            return std::nullopt;
        tiles.push_back(*t);
    }
    return tiles;
}

std::string textOf(const std::vector<Tile>& tiles) {
    std::string text;
    text.reserve(tiles.size() * 2);
    for (const Tile t : tiles)
        text.append(code(t));
    return text;
}

} // namespace zuvex::replay
