#pragma once
// Which games a record covers, and whose game-by-game series is kept.
#include <string>

namespace zuvex::stats {

struct StatsOptions {
    // Dates yyyymmdd (see TitleDate.h), both ends included; 0 leaves that end open. A game whose
    // title carries no date is always counted.
    int since = 0;
    int until = 0;
    // Bare name (CP932) whose finished games are listed one by one in the series; empty for
    // none. The series is the only part that grows with the number of games.
    std::string seriesPlayer;
};

} // namespace zuvex::stats
