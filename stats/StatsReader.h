#pragma once
// Reads a score file once from start to end into a StatsCollector: the records of every player
// without an index of the file and without holding its games.
#include "stats/GamePoint.h"
#include "stats/PlayerFigures.h"
#include "stats/StatsOptions.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zuvex::stats {

struct StatsResult {
    std::vector<PlayerFigures> players; // see StatsCollector::figures
    std::vector<GamePoint> series;      // the series player's finished games
    std::int64_t gamesRead = 0;
    std::int64_t handsPastBound = 0; // see StatsCollector
    std::int64_t handsCutOff = 0;
    // Empty after a complete read; else the input/output error that ended it (CP932 text
    // without the path). The figures then cover the text read before it.
    std::string error;
    bool cancelled = false; // the progress callback asked to stop; the figures are partial
    bool ok() const { return error.empty() && !cancelled; }
};

class StatsReader {
public:
    // Told the bytes read so far and the file's size, now and then (about every megabyte) and
    // once at the end; returning false stops the read.
    using Progress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

    static StatsResult read(const std::filesystem::path& path, const StatsOptions& options = {},
                            const Progress& progress = {});
};

} // namespace zuvex::stats
