// How fast the generator writes score text: lines per second into /dev/null, with one thread
// and with the threads the machine offers. 10,000,000 lines take about 10,000,000 / rate seconds.
#include "tools/gen/ScoreGenerator.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void streamLines(benchmark::State& state) {
    std::FILE* sink = std::fopen("/dev/null", "wb");
    if (!sink) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    zuvex::gen::GeneratorOptions options;
    options.games = 0;
    options.minLines = 1000000;
    options.threads = static_cast<int>(state.range(0));
    std::int64_t lines = 0;
    for (auto _ : state) {
        lines += zuvex::gen::writeScoreText(options, sink);
        ++options.seed;
    }
    std::fclose(sink);
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}

// Argument: threads (0 lets the generator choose: all the machine has).
BENCHMARK(streamLines)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void oneGame(benchmark::State& state) {
    zuvex::gen::GeneratorOptions options;
    std::int64_t lines = 0;
    for (auto _ : state) {
        const std::string text = zuvex::gen::generateScoreText(options);
        benchmark::DoNotOptimize(text.data());
        lines += 1;
        ++options.seed;
    }
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}

BENCHMARK(oneGame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
