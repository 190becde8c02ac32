// The game view reads only its own game's lines: the last game of a large file must cost about
// what the first costs. The file is generated once (or given by ZUVEX_BENCH_FILE).
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"
#include "tools/gen/ScoreGenerator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using zuvex::score::GameView;
using zuvex::score::HandView;
using zuvex::score::ScoreIndex;

// The index is built on the first call and shared by all four benchmarks. Both callers ask for it
// ahead of their timed loop, so generating and indexing the text never enters a measurement.
const ScoreIndex& benchIndex() {
    static const ScoreIndex index = [] {
        std::filesystem::path path;
        if (const char* given = std::getenv("ZUVEX_BENCH_FILE")) {
            path = given;
        } else {
            path = std::filesystem::temp_directory_path() / "zuvex-bench-gameview.txt";
            // A file left by an earlier run is reused as it is: after changing the options or the
            // generator, delete it to measure the new text.
            if (!std::filesystem::exists(path)) {
                zuvex::gen::GeneratorOptions options;
                options.minLines = 2000000;
                // Binary mode keeps the generated bytes unchanged on every platform. The stream
                // closes at the end of this block, so the text is written out before
                // ScoreIndex::open reads it.
                std::ofstream out(path, std::ios::binary);
                zuvex::gen::writeScoreText(options, out);
            }
        }
        return ScoreIndex::open(path);
    }();
    return index;
}

void viewGame(benchmark::State& state, bool last) {
    const ScoreIndex& index = benchIndex();
    // Tested before the row is chosen, because gameCount() - 1 would wrap around to a huge row for
    // a count of zero.
    if (index.gameCount() == 0) {
        state.SkipWithError("no games in the file");
        return;
    }
    // Games differ in length; compare a first and a last game of the same kind of text.
    const std::size_t row = last ? index.gameCount() - 1 : 0;
    std::size_t hands = 0;
    for (auto _ : state) {
        const GameView view = GameView::build(index, row);
        hands = view.handRows.size();
        // Keeps the compiler from dropping a build whose result is otherwise hardly used.
        benchmark::DoNotOptimize(view.pointTable);
    }
    state.counters["lines"] = static_cast<double>(index.lineCount());
    // Shows how deep in the file the game starts, so the first and last timings can be set against
    // that distance.
    state.counters["game_line"] = static_cast<double>(index.gameLine(row));
    state.counters["hands"] = static_cast<double>(hands);
}

void viewHand(benchmark::State& state, bool last) {
    const ScoreIndex& index = benchIndex();
    const std::size_t row = last ? index.gameCount() - 1 : 0;
    // Built once outside the loop, so that only HandView::build is timed.
    const GameView view = GameView::build(index, row);
    // back() in the loop needs at least one hand.
    if (view.handLines.empty()) {
        state.SkipWithError("the game has no hands");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(HandView::build(index, view.handLines.back()).lines);
}

void BM_GameViewFirstGame(benchmark::State& s) {
    viewGame(s, false);
}
void BM_GameViewLastGame(benchmark::State& s) {
    viewGame(s, true);
}
void BM_HandViewFirstGame(benchmark::State& s) {
    viewHand(s, false);
}
void BM_HandViewLastGame(benchmark::State& s) {
    viewHand(s, true);
}

BENCHMARK(BM_GameViewFirstGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameViewLastGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandViewFirstGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandViewLastGame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
