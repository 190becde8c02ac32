#include "tools/gen/ScoreGenerator.h"

#include "tools/gen/GameGenerator.h"
#include "tools/gen/ScoreWriter.h"
#include "tools/gen/TextSink.h"

#include <algorithm>
#include <sstream>

namespace zuvex::gen {

namespace {

class StringSink : public TextSink {
public:
    explicit StringSink(std::string& text) : text_(text) {}
    void write(const char* data, std::size_t size) override { text_.append(data, size); }

private:
    std::string& text_;
};

std::int64_t generate(const GeneratorOptions& options, TextSink& sink, const GameCallback& onGame) {
    Random random(options.seed);
    ScoreWriter writer(sink);
    GameGenerator game;
    GameSummary summary;
    const int threePlayerPercent = std::clamp(options.threePlayerPercent, 0, 100);
    // Games start some time in 2001-2005 and follow each other a few minutes apart.
    std::int64_t minute = (366 + random.below(5 * 365)) * std::int64_t{1440} + random.below(1440);
    for (int played = 0; played < options.games || writer.lines() < options.minLines; ++played) {
        GameSetup setup;
        setup.players = random.chance(threePlayerPercent) ? 3 : 4;
        setup.southRound = random.chance(40);
        setup.longPonForm = random.chance(50);
        setup.redFives = options.redFives;
        setup.room = static_cast<int>(random.below(4));
        setup.table = 1 + static_cast<int>(random.below(500));
        setup.startMinute = minute;
        minute = game.write(writer, random, setup, onGame ? &summary : nullptr);
        minute += 1 + random.below(10);
        if (onGame) {
            writer.flush();
            onGame(summary);
        }
    }
    writer.flush();
    return writer.lines();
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
