#include "tools/gen/ScoreGenerator.h"

#include "tools/gen/GameGenerator.h"
#include "tools/gen/ScoreWriter.h"
#include "tools/gen/TextSink.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace zuvex::gen {

namespace {

class StringSink : public TextSink {
public:
    explicit StringSink(std::string& text) : text_(text) {}
    void write(const char* data, std::size_t size) override { text_.append(data, size); }

private:
    std::string& text_;
};

// One game's text, made apart from the others.
struct GameText {
    std::string text;
    std::int64_t lines = 0;
    GameSummary summary;
};

// Game number index depends only on the options and the index, so games can be made in any
// order and on any thread and still join into the same text.
class GameMaker {
public:
    GameMaker(const GeneratorOptions& options, std::int64_t firstMinute, bool summaries)
        : options_(options), firstMinute_(firstMinute), summaries_(summaries) {}

    void make(std::int64_t index, GameText& out) {
        out.text.clear();
        StringSink sink(out.text);
        ScoreWriter writer(sink);
        Random random(Random::streamSeed(options_.seed, static_cast<std::uint64_t>(index)));
        GameSetup setup;
        setup.players = random.chance(std::clamp(options_.threePlayerPercent, 0, 100)) ? 3 : 4;
        setup.southRound = random.chance(40);
        setup.longPonForm = random.chance(50);
        setup.redFives = options_.redFives;
        // Drawn only when asked for, so that the other games stay as they were.
        setup.riichiLeftOut = options_.riichiLeftOutPercent > 0 &&
                              random.chance(std::clamp(options_.riichiLeftOutPercent, 0, 100));
        setup.otherWriter = options_.otherWriterPercent > 0 &&
                            random.chance(std::clamp(options_.otherWriterPercent, 0, 100));
        setup.riichiLeftOut = setup.riichiLeftOut || setup.otherWriter;
        setup.room = static_cast<int>(random.below(4));
        setup.table = 1 + static_cast<int>(random.below(500));
        // A table every three hours; no game lasts that long.
        setup.startMinute = firstMinute_ + 180 * index + random.below(40);
        game_.write(writer, random, setup, summaries_ ? &out.summary : nullptr);
        writer.flush();
        out.lines = writer.lines();
    }

private:
    const GeneratorOptions& options_;
    std::int64_t firstMinute_;
    bool summaries_;
    GameGenerator game_;
};

int threadCount(const GeneratorOptions& options) {
    if (options.threads > 0)
        return std::min(options.threads, 64);
    // Threads only pay off for large outputs.
    if (options.minLines < 100000 && options.games < 200)
        return 1;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

std::int64_t generate(const GeneratorOptions& options, TextSink& sink, const GameCallback& onGame) {
    Random start(options.seed);
    // The first game starts some time in 2001-2005.
    const std::int64_t firstMinute =
        (366 + start.below(5 * 365)) * std::int64_t{1440} + start.below(1440);
    const int threads = threadCount(options);
    std::vector<GameMaker> makers;
    for (int t = 0; t < threads; ++t)
        makers.emplace_back(options, firstMinute, static_cast<bool>(onGame));
    // Games are made in rounds of a few per thread, then written in order; games of the last
    // round that are not needed are dropped.
    const int perRound = threads == 1 ? 1 : 8 * threads;
    std::vector<GameText> round(static_cast<std::size_t>(perRound));

    std::int64_t lines = 0;
    std::int64_t made = 0;
    auto wanted = [&] { return made < options.games || lines < options.minLines; };
    while (wanted()) {
        const std::int64_t first = made;
        std::vector<std::exception_ptr> failures(static_cast<std::size_t>(threads));
        auto work = [&](int t) {
            try {
                for (int i = t; i < perRound; i += threads)
                    makers[t].make(first + i, round[i]);
            } catch (...) {
                failures[t] = std::current_exception();
            }
        };
        if (threads == 1) {
            work(0);
        } else {
            std::vector<std::thread> pool;
            for (int t = 1; t < threads; ++t)
                pool.emplace_back(work, t);
            work(0);
            for (auto& th : pool)
                th.join();
        }
        for (const auto& failure : failures)
            if (failure)
                std::rethrow_exception(failure);
        for (int i = 0; i < perRound && wanted(); ++i) {
            GameText& game = round[i];
            sink.write(game.text.data(), game.text.size());
            if (onGame) {
                // Line numbers were counted within the game; make them count from the start.
                game.summary.headerLine += lines;
                for (auto& hand : game.summary.hands)
                    hand.headerLine += lines;
                onGame(game.summary);
            }
            lines += game.lines;
            ++made;
        }
    }
    return lines;
}

} // namespace

std::string generateScoreText(const GeneratorOptions& options) {
    std::string text;
    StringSink sink(text);
    generate(options, sink, {});
    return text;
}

std::int64_t writeScoreText(const GeneratorOptions& options, std::ostream& out,
                            const GameCallback& onGame) {
    StreamSink sink(out);
    return generate(options, sink, onGame);
}

std::int64_t writeScoreText(const GeneratorOptions& options, std::FILE* out,
                            const GameCallback& onGame) {
    FileSink sink(out);
    return generate(options, sink, onGame);
}

} // namespace zuvex::gen
