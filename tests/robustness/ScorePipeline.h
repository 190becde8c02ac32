#pragma once
// Runs a score file through everything that reads it: the index and game list, the view of every
// game, the view of every hand, a whole trace of every hand forward and back, and the game
// cut-outs. Whatever the text holds, the run must end, and the checks every input shares are made
// here (they fail the calling test): a trace ends within its move list, the backward trace puts
// the hands back, a game cut-out opened again lists the same hands, and the file is left
// byte for byte as it was. The result says what each stage made of the text, for the row's own
// expectations.
#include "table/StateLines.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zuvex::test {

struct TracedHand {
    std::size_t lines = 0;  // lines of the hand view
    std::string buildError; // the trace's start error, CP932
    int moves = 0;          // lines of the move list (the lines read before a build error)
    bool ended = false;     // the forward trace showed the end of the hand
    table::StateRecord end; // the state after the forward trace, places around the front seat
};

struct ViewedGame {
    std::int64_t headerLine = 0;
    std::string error; // CP932
    bool sannin = false;
    int resultState = 0;
    std::vector<std::string> playerRows;
    std::vector<std::string> rankingRows;
    std::vector<std::string> handRows;
    std::array<std::vector<std::int64_t>, 4> points;
    std::vector<TracedHand> hands;
};

struct PipelineResult {
    std::string indexError;
    std::int64_t lines = 0;
    std::size_t gameCount = 0;
    std::vector<std::string> gameRows; // of the games viewed
    std::vector<ViewedGame> games;     // the games viewed, in file order
};

class ScorePipeline {
public:
    struct Options {
        // Texts of more games view the first and the last half of this many.
        std::size_t viewedGames = 200;
        // This many traces (the first ones) are also painted, at every position forward and
        // back, with a coded tile sheet.
        std::size_t drawnTraces = 3;
    };

    static PipelineResult run(const std::filesystem::path& file);
    static PipelineResult run(const std::filesystem::path& file, const Options& options);
};

} // namespace zuvex::test
