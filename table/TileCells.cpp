#include "table/TileCells.h"

#include "replay/Tiles.h"

namespace zuvex::table {

namespace {

constexpr std::string_view kSuits = "mpsMPS";

// The 1-based byte position of the two-byte code in a list of two-byte characters, 0 when absent:
// a match across two characters does not count.
std::size_t honourPos(std::string_view honours, std::string_view code) {
    for (std::size_t i = 0; i + 2 <= honours.size(); i += 2)
        if (honours.substr(i, 2) == code)
            return i + 1;
    return 0;
}

std::optional<TileCell> cellIn(std::string_view code, std::string_view honours) {
    if (code.size() < 2)
        return std::nullopt;
    code = code.substr(0, 2);
    if (const std::size_t p = honourPos(honours, code); p != 0)
        return TileCell{static_cast<int>((p - 1) / 2), 3};
    // The digit is converted even where the upper-case suits do not use it: a code that is
    // neither an honour nor led by a digit has no cell.
    const char digit = code[0];
    if (digit < '0' || digit > '9')
        return std::nullopt;
    const std::size_t k = kSuits.find(code[1]) + 1; // 0 when absent
    if (k >= 4)
        return TileCell{static_cast<int>(k) - 4, 4};
    // k = 0 (no suit letter) lands on row -1: outside the grid, so nothing is drawn.
    return TileCell{digit - '1', static_cast<int>(k) - 1};
}

} // namespace

std::optional<TileCell> tileCell(std::string_view code) {
    return cellIn(code, replay::kHonours);
}

bool tileOrigin(std::string_view code, int& x, int& y) {
    const auto cell = cellIn(code, replay::kHonoursWithBacks);
    if (!cell)
        return false;
    x = kCellW * cell->column;
    y = kCellH * cell->row;
    return true;
}

Point cellOrigin(int orientation, int c, int r) {
    switch (orientation) {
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

} // namespace zuvex::table
