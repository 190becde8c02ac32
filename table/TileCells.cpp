#include "table/TileCells.h"

#include "replay/Tiles.h"

namespace zuvex::table {

namespace {

constexpr std::string_view kSuits = "mpsMPS";

// The 1-based byte position of the two-byte code in a list of two-byte characters, 0 when absent:
// a match across two characters does not count.
constexpr std::size_t honourPos(std::string_view honours, std::string_view code) {
    // Byte by byte rather than through substr: the tables below are made at compile time, and a
    // compiler bounds the steps of that.
    for (std::size_t i = 0; i + 2 <= honours.size(); i += 2)
        if (honours[i] == code[0] && honours[i + 1] == code[1])
            return i + 1;
    return 0;
}

constexpr std::optional<TileCell> cellIn(std::string_view code, std::string_view honours) {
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

// cellIn of every two-byte code, by its two bytes, made at compile time: the draw list asks for
// the cell of every tile of every step. An entry is 0 for no cell, else
// 1 + (column + 1) * 8 + (row + 1) (a digit 0 gives column -1, a letter that is no suit row -1).
using CellTable = std::array<std::uint8_t, 65536>;

constexpr std::size_t tableIndex(std::string_view code) {
    return static_cast<std::size_t>(static_cast<unsigned char>(code[0])) << 8 |
           static_cast<unsigned char>(code[1]);
}

constexpr CellTable makeCellTable(std::string_view honours) {
    CellTable table{};
    const auto put = [&](std::string_view code) {
        if (const auto c = cellIn(code, honours))
            table[tableIndex(code)] =
                static_cast<std::uint8_t>(1 + (c->column + 1) * 8 + (c->row + 1));
    };
    // Only a code led by a digit, or an honour, has a cell.
    for (int digit = '0'; digit <= '9'; ++digit)
        for (int second = 0; second < 256; ++second) {
            const char code[2] = {static_cast<char>(digit), static_cast<char>(second)};
            put(std::string_view(code, 2));
        }
    for (std::size_t i = 0; i + 2 <= honours.size(); i += 2)
        put(honours.substr(i, 2));
    return table;
}

constexpr CellTable kCells = makeCellTable(replay::kHonours);
constexpr CellTable kCellsWithBacks = makeCellTable(replay::kHonoursWithBacks);

std::optional<TileCell> lookUp(const CellTable& table, std::string_view code) {
    if (code.size() < 2)
        return std::nullopt;
    const int e = table[tableIndex(code)];
    if (e == 0)
        return std::nullopt;
    return TileCell{(e - 1) / 8 - 1, (e - 1) % 8 - 1};
}

} // namespace

std::optional<TileCell> tileCell(std::string_view code) {
    return lookUp(kCells, code);
}

bool tileOrigin(std::string_view code, int& x, int& y) {
    const auto cell = lookUp(kCellsWithBacks, code);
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
