// What a trace step costs on the table image, against copying the whole image once (the cost a
// redraw of everything would at least have). Goal: a step costs less than one whole-image copy.
#include "render/HandPicture.h"
#include "render/ScenePainter.h"
#include "render/TableCanvas.h"
#include "replay/HandModel.h"
#include "replay/TraceDriver.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"
#include "table/SceneBuilder.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

using namespace zuvex;

struct Hand {
    std::vector<std::string> record;
    render::LabelData labels;
    bool sannin = false;
};

// Every traceable hand of the corpus.
const std::vector<Hand>& corpusHands() {
    static const std::vector<Hand> hands = [] {
        std::vector<Hand> out;
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(ZUVEX_CORPUS_DIR, ec))
            if (e.path().extension() == ".txt")
                files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            const score::ScoreIndex index = score::ScoreIndex::open(f);
            for (std::size_t g = 0; g < index.gameCount(); ++g) {
                const score::GameView view = score::GameView::build(index, g);
                for (std::size_t h = 0; h < view.handLines.size(); ++h) {
                    score::HandView hv = score::HandView::build(index, view.handLines[h]);
                    if (!hv.traceable())
                        continue;
                    Hand hand;
                    hand.record = hv.lines;
                    hand.labels = render::LabelData::fromViews(view, hv.lines, h, 0);
                    hand.sannin = view.threePlayer;
                    out.push_back(std::move(hand));
                }
            }
        }
        return out;
    }();
    return hands;
}

void WholeImageCopy(benchmark::State& state) {
    const render::TableCanvas canvas;
    const QImage& image = canvas.image();
    QImage target(image.size(), image.format());
    for (auto _ : state) {
        std::memcpy(target.bits(), image.constBits(),
                    static_cast<std::size_t>(image.sizeInBytes()));
        benchmark::DoNotOptimize(target.bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(WholeImageCopy);

// Every hand of the corpus stepped forward through the hand model, each picture painted whole from
// the position's scene (built, then painted on a bare table): what a step costs when nothing of
// the last picture is kept.
void SceneSteps(benchmark::State& state) {
    const auto& hands = corpusHands();
    render::TileSheet sheet;
    sheet.load(QStringLiteral(ZUVEX_TILE_BMP));
    const render::RenderOptions options;
    std::int64_t steps = 0;
    replay::HandModel model;
    render::ScenePainter painter;
    for (auto _ : state) {
        for (const Hand& h : hands) {
            state.PauseTiming();
            model.start(h.record, h.sannin);
            state.ResumeTiming();
            for (const replay::Move& m : model.moves()) {
                if (m.listEnd)
                    break;
                model.play(m);
                const QImage& image =
                    painter.paint(table::buildScene(model.state(), {}), sheet, options, h.labels);
                benchmark::DoNotOptimize(image.constBits());
                ++steps;
                if (model.state().ended)
                    break;
            }
        }
    }
    state.counters["per_step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}
BENCHMARK(SceneSteps)->Unit(benchmark::kMillisecond);

// The steps as the trace shows them now: the hand model moved one move (forward, or backward
// from the end), the position's scene and draw list built, and only what changed since the last
// picture painted again.
void PictureSteps(benchmark::State& state, bool backward) {
    const auto& hands = corpusHands();
    render::TileSheet sheet;
    sheet.load(QStringLiteral(ZUVEX_TILE_BMP));
    std::int64_t steps = 0;
    render::HandPicture picture;
    picture.setSheet(sheet);
    for (auto _ : state) {
        for (const Hand& h : hands) {
            state.PauseTiming();
            picture.setLabels(h.labels);
            picture.start(h.record, h.sannin);
            int n = 0;
            while (static_cast<std::size_t>(n) < picture.model().moves().size() &&
                   !picture.model().moves()[static_cast<std::size_t>(n)].listEnd)
                ++n;
            picture.show(backward ? n : 0);
            state.ResumeTiming();
            for (int k = 1; k <= n; ++k) {
                const QImage& image = picture.show(backward ? n - k : k);
                benchmark::DoNotOptimize(image.constBits());
                ++steps;
            }
        }
    }
    state.counters["per_step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(PictureSteps, Forward, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PictureSteps, Backward, true)->Unit(benchmark::kMillisecond);

} // namespace

namespace zuvex::bench {

// One step of the trace as the window makes it: the driver's tick (its hand model plays or takes
// back the move) and the picture of the position the driver's model holds. Apart, and never
// inlined, so that callgrind can count it alone (--toggle-collect='zuvex::bench::traceStep*').
[[gnu::noinline]] replay::TickResult traceStep(replay::TraceDriver& driver,
                                               render::HandPicture& picture) {
    const replay::TickResult r = driver.tick();
    benchmark::DoNotOptimize(picture.show(driver.model().state()).constBits());
    return r;
}

} // namespace zuvex::bench

namespace {

// Every hand of the corpus traced forward to its end (or backward from its end to its start) as
// the window traces it, each step a tick and its picture (bench::traceStep); the whole step that
// the old engine's Steps made with its increments.
void TraceSteps(benchmark::State& state, bool backward) {
    const auto& hands = corpusHands();
    render::TileSheet sheet;
    sheet.load(QStringLiteral(ZUVEX_TILE_BMP));
    render::HandPicture picture;
    picture.setSheet(sheet);
    replay::TraceDriver driver;
    std::int64_t steps = 0;
    for (auto _ : state) {
        for (const Hand& h : hands) {
            state.PauseTiming();
            picture.setLabels(h.labels);
            driver.start(h.record, h.sannin);
            if (backward) {
                while (driver.forwardTick() == replay::TickResult::Continue) {
                }
                driver.rewindPressed();
            }
            picture.show(driver.model().state());
            state.ResumeTiming();
            while (bench::traceStep(driver, picture) == replay::TickResult::Continue)
                ++steps;
            ++steps;
            driver.rewindReleased();
        }
    }
    state.counters["per_step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(TraceSteps, Forward, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TraceSteps, Backward, true)->Unit(benchmark::kMillisecond);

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
