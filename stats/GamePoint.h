#pragma once
// One finished game of the series player: where it stands and how it ended for them.
#include <cstdint>
#include <optional>

namespace zuvex::stats {

struct GamePoint {
    std::int64_t headerLine = 0; // line number of the game's header line
    int date = 0;                // yyyymmdd from the title, 0 when it has none
    int seats = 4;               // 3 or 4
    int rank = 1;                // 1..seats
    std::int64_t points = 0;     // final total minus the starting points (raw points)
    // The ± points of the result section's ranking line, where it gives them.
    std::optional<double> resultPoints;
};

} // namespace zuvex::stats
