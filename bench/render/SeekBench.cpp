// What a jump of the seek bar costs on the longest corpus hand, as the window makes it: the trace
// driver's seek (forward steps from where the trace is, or a fresh start and forward steps to go
// back) and the picture of the position reached. Goal: every jump within one frame, 16 ms, in a
// Release build.
#include "render/HandPicture.h"
#include "replay/TraceDriver.h"
#include "replay/TraceSeek.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

using namespace zuvex;

struct Hand {
    std::vector<std::string> record;
    render::LabelData labels;
    bool sannin = false;
    int moves = 0;
};

// The corpus hand with the most moves.
const Hand& longestHand() {
    static const Hand longest = [] {
        Hand best;
        // In name order, so that a tie between two hands always picks the same one.
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(ZUVEX_CORPUS_DIR, ec))
            if (e.path().extension() == ".txt")
                files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            const score::ScoreIndex index = score::ScoreIndex::open(file);
            for (std::size_t g = 0; g < index.gameCount(); ++g) {
                const score::GameView view = score::GameView::build(index, g);
                for (std::size_t h = 0; h < view.handLines.size(); ++h) {
                    const score::HandView hv = score::HandView::build(index, view.handLines[h]);
                    if (!hv.traceable())
                        continue;
                    replay::TraceDriver driver;
                    if (!driver.start(hv.lines, view.threePlayer).ok())
                        continue;
                    const int moves = driver.progressMaximum() + 1;
                    if (moves <= best.moves)
                        continue;
                    best.record = hv.lines;
                    best.labels = render::LabelData::fromViews(view, hv.lines, h, 0);
                    best.sannin = view.threePlayer;
                    best.moves = moves;
                }
            }
        }
        return best;
    }();
    return longest;
}

// Jumps from move `from` to move `to` of the longest hand, both given in hundredths of its moves.
void Seek(benchmark::State& state) {
    const Hand& hand = longestHand();
    render::HandPicture picture;
    picture.setLabels(hand.labels);
    picture.start(hand.record, hand.sannin);
    replay::TraceDriver driver;
    replay::TraceSeek seek(driver, [&] { return driver.start(hand.record, hand.sannin).ok(); });
    const int from = static_cast<int>(state.range(0) * hand.moves / 100);
    const int to = static_cast<int>(state.range(1) * hand.moves / 100);
    driver.start(hand.record, hand.sannin);
    for (auto _ : state) {
        state.PauseTiming();
        seek.seek(from);
        picture.show(std::max(0, driver.nextMove()));
        state.ResumeTiming();
        seek.seek(to);
        benchmark::DoNotOptimize(picture.show(std::max(0, driver.nextMove())).constBits());
    }
    state.counters["moves"] = hand.moves;
    state.counters["from"] = from;
    state.counters["to"] = to;
}
// The far jumps: the whole hand forward, back to the start, to the middle from either end, one
// move back from the end (the longest replay).
BENCHMARK(Seek)
    ->Args({0, 100})
    ->Args({100, 0})
    ->Args({100, 50})
    ->Args({100, 51})
    ->Args({0, 50})
    ->Args({50, 100})
    ->Args({100, 99})
    ->Unit(benchmark::kMillisecond);

// The same jumps as the scene pictures them: the hand model moved there (played or taken back
// move by move), the position's draw list built and what changed painted.
void PictureSeek(benchmark::State& state) {
    const Hand& hand = longestHand();
    render::HandPicture picture;
    picture.setLabels(hand.labels);
    picture.start(hand.record, hand.sannin);
    const int from = static_cast<int>(state.range(0) * hand.moves / 100);
    const int to = static_cast<int>(state.range(1) * hand.moves / 100);
    for (auto _ : state) {
        state.PauseTiming();
        picture.show(from);
        state.ResumeTiming();
        benchmark::DoNotOptimize(picture.show(to).constBits());
    }
    state.counters["moves"] = hand.moves;
    state.counters["from"] = from;
    state.counters["to"] = to;
}
BENCHMARK(PictureSeek)
    ->Args({0, 100})
    ->Args({100, 0})
    ->Args({100, 50})
    ->Args({0, 50})
    ->Args({100, 99})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
