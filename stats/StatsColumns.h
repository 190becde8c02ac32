#pragma once
// The columns of a record table, in their order: the names the CSV header and the JSON keys use,
// what each holds, and each record's value as text.
#include "stats/PlayerFigures.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace zuvex::stats {

struct StatsColumn {
    enum class Kind { Name, Count, Decimal };
    std::string_view name; // "player", "seats", "games", ...
    Kind kind;
    int places;               // decimal places of a Decimal column
    std::string_view meaning; // one line for --help and the README
};

// All columns, "player" first.
std::span<const StatsColumn> statsColumns();

// The value of column (an index into statsColumns()) for f: the bare name (CP932) for "player",
// an integer in decimal for a count, a decimal with the column's places for the rest; empty for
// a mean or rate whose count is 0.
std::string columnText(const PlayerFigures& f, std::size_t column);

} // namespace zuvex::stats
