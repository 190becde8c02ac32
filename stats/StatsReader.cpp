#include "stats/StatsReader.h"

#include "score/ScoreError.h"
#include "score/TextFile.h"
#include "stats/StatsCollector.h"

#include <string_view>
#include <system_error>

namespace zuvex::stats {

namespace {

// A larger buffer than the line readers': fewer reads over a file of millions of lines.
constexpr std::size_t kBufferSize = 256 * 1024;
constexpr std::uint64_t kProgressStep = 1024 * 1024;

} // namespace

StatsResult StatsReader::read(const std::filesystem::path& path, const StatsOptions& options,
                              const Progress& progress) {
    StatsResult result;
    StatsCollector collector(options);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    const std::uint64_t total = ec ? 0 : size;
    try {
        score::TextFile file(kBufferSize);
        file.open(path);
        std::string_view line;
        std::uint64_t nextReport = kProgressStep;
        std::uint32_t sinceCheck = 0;
        while (file.readLine(line)) {
            collector.line(line);
            if (progress && ++sinceCheck == 4096) {
                sinceCheck = 0;
                const auto done = static_cast<std::uint64_t>(file.pos());
                if (done >= nextReport) {
                    nextReport = done + kProgressStep;
                    if (!progress(done, total)) {
                        result.cancelled = true;
                        break;
                    }
                }
            }
        }
    } catch (const score::ScoreError& e) {
        result.error = e.what();
    }
    collector.finish();
    if (progress && !result.cancelled)
        progress(total, total);
    result.players = collector.figures();
    result.series = collector.series();
    result.gamesRead = collector.gamesRead();
    result.handsPastBound = collector.handsPastBound();
    result.handsCutOff = collector.handsCutOff();
    return result;
}

} // namespace zuvex::stats
