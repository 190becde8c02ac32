// Replays every hand of a large generated score file forward to its end and back to its start on
// the trace driver (the hand model, without a picture), and sets that against the time it takes
// to index the file. The hand records are read once before the timing: the figure is the trace's
// alone (each hand's start reads its record into the model, as the trace does).
#include "replay/HandAnalysis.h"
#include "replay/SuitTable.h"
#include "replay/TraceDriver.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"
#include "tools/gen/ScoreGenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <time.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace zuvex;

struct Hand {
    std::vector<std::string> record;
    bool sannin = false;
};

struct Corpus {
    fs::path path;
    std::int64_t lines = 0;
    std::vector<Hand> hands;
};

fs::path benchFile() {
    if (const char* given = std::getenv("ZUVEX_BENCH_FILE"))
        return given;
    std::int64_t lines = 1000000;
    if (const char* n = std::getenv("ZUVEX_BENCH_LINES"))
        lines = std::atoll(n);
    const fs::path path =
        fs::temp_directory_path() / ("zuvex-bench-replay-" + std::to_string(lines) + ".txt");
    if (!fs::exists(path)) {
        gen::GeneratorOptions options;
        options.minLines = lines;
        std::ofstream out(path, std::ios::binary);
        gen::writeScoreText(options, out);
    }
    return path;
}

const Corpus& corpus() {
    static const Corpus c = [] {
        Corpus out;
        out.path = benchFile();
        const auto index = score::ScoreIndex::open(out.path);
        out.lines = index.lineCount();
        for (std::size_t g = 0; g < index.gameCount(); ++g) {
            const auto game = score::GameView::build(index, g);
            for (const auto line : game.handLines) {
                auto hand = score::HandView::build(index, line);
                if (hand.traceable())
                    out.hands.push_back({std::move(hand.lines), game.threePlayer});
            }
        }
        return out;
    }();
    return c;
}

void BM_IndexFile(benchmark::State& state) {
    const Corpus& c = corpus();
    for (auto _ : state) {
        auto index = score::ScoreIndex::open(c.path);
        benchmark::DoNotOptimize(index.lineCount());
    }
    state.counters["lines"] = static_cast<double>(c.lines);
}

// Seconds one index of the file takes (the best of three).
double indexSeconds() {
    static const double best = [] {
        double b = 1e9;
        for (int k = 0; k < 3; ++k) {
            const auto t0 = std::chrono::steady_clock::now();
            auto index = score::ScoreIndex::open(corpus().path);
            benchmark::DoNotOptimize(index.lineCount());
            b = std::min(
                b, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        return b;
    }();
    return best;
}

void BM_ReplayAllHands(benchmark::State& state) {
    const Corpus& c = corpus();
    const double index = indexSeconds();
    replay::TraceDriver driver;
    std::int64_t moves = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        moves = 0;
        for (const Hand& h : c.hands) {
            driver.start(h.record, h.sannin);
            while (driver.forwardTick() == replay::TickResult::Continue)
                ++moves;
            ++moves; // the step that ended the hand
            driver.rewindPressed();
            while (driver.backwardTick() == replay::TickResult::Continue)
                ++moves;
            driver.rewindReleased();
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.SetItemsProcessed(moves * static_cast<std::int64_t>(state.iterations()));
    state.counters["hands"] = static_cast<double>(c.hands.size());
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["lines"] = static_cast<double>(c.lines);
    state.counters["x_index"] = seconds / static_cast<double>(state.iterations()) / index;
}

// CPU seconds of this thread: on a busy machine closer to the work done than the wall clock.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds to play every hand forward and back, with the hand analysis after every step or
// not.
double playAll(const Corpus& c, replay::HandAnalysis* analysis, std::int64_t& steps) {
    replay::TraceDriver driver;
    // The analysis as the table takes it: every seat, and the waits of the ready ones.
    const auto analyse = [&] {
        if (!analysis)
            return;
        const replay::HandModel& model = driver.model();
        analysis->update(model.state(), model.moves(), model.played());
        for (int seat = 0; seat < 4; ++seat)
            if (analysis->seat(replay::Seat{seat}).shanten == 0)
                benchmark::DoNotOptimize(analysis->seat(replay::Seat{seat}).waits());
    };
    steps = 0;
    const double t0 = threadSeconds();
    for (const Hand& h : c.hands) {
        driver.start(h.record, h.sannin);
        analyse();
        for (bool more = true; more; ++steps) {
            more = driver.forwardTick() == replay::TickResult::Continue;
            analyse();
        }
        driver.rewindPressed();
        for (bool more = true; more; ++steps) {
            more = driver.backwardTick() == replay::TickResult::Continue;
            analyse();
        }
        driver.rewindReleased();
    }
    return threadSeconds() - t0;
}

// A trace step with the hand analysis (shanten, improving tiles with unseen counts, furiten of
// every seat) against the same step without it; goal: at most twice as long. The shanten table is
// built before the timing; its build time is reported on its own.
void BM_TraceStepWithAnalysis(benchmark::State& state) {
    const Corpus& c = corpus();
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(&replay::SuitTable::instance());
    const double tableSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    double plain = 0;
    double analysed = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        replay::HandAnalysis analysis;
        plain += playAll(c, nullptr, steps);
        analysed += playAll(c, &analysis, steps);
    }
    const double n = static_cast<double>(state.iterations()) * static_cast<double>(steps);
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["ns_step_plain"] = plain / n * 1e9;
    state.counters["ns_step_analysis"] = analysed / n * 1e9;
    state.counters["x_plain"] = analysed / plain;
    state.counters["table_ms"] = tableSeconds * 1e3;
}

BENCHMARK(BM_IndexFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayAllHands)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TraceStepWithAnalysis)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
