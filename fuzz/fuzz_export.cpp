// The tenhou.net/6 export of every game found in arbitrary bytes: it either fails with an error
// and leaves its output alone, or writes JSON that parses and dumps again (every string valid
// UTF-8) with four names, one log entry per listed hand, each of the format's length; the export of
// one hand is that hand's entry of the whole game; the export from the game's lines held in memory
// (as --all reads them) is the same. No exception may leave the export: the window
// and zuvex-cli call it on whatever file the user opens.
#include "FuzzCheck.h"
#include "InputFile.h"

#include "export/TenhouLog.h"
#include "score/GameView.h"
#include "score/LineBlock.h"
#include "score/ScoreIndex.h"
#include "score/TextFile.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <string>

using namespace zuvex;

namespace {

// Every hand of a game is converted for each export, so the games and hands checked are few.
constexpr std::size_t kMaxGames = 16;

bool exportGame(const score::ScoreIndex& index, std::size_t row, std::optional<std::size_t> hand,
                nlohmann::ordered_json& out, std::string& error) {
    try {
        score::TextFile file;
        file.open(index.path());
        const auto built = exporter::TenhouLog::build(index, file, row, hand);
        error = built.error;
        // export --all reads the game's lines once into memory: the same log, or the same error.
        score::LineBlock block;
        block.read(index, file, index.gameLine(row),
                   row + 1 < index.gameCount() ? index.gameLine(row + 1) : index.lineCount(),
                   1 << 20);
        const auto fromBlock = exporter::TenhouLog::build(index, file, row, hand, &block);
        FUZZ_CHECK(fromBlock.error == built.error, "the export from the game's lines fails apart");
        if (!built.ok())
            return false;
        const std::string text = exporter::tenhouJson(built.game);
        FUZZ_CHECK(exporter::tenhouJson(fromBlock.game) == text,
                   "the export from the game's lines in memory differs");
        FUZZ_CHECK(nlohmann::json::accept(text), "the written JSON does not parse");
        out = nlohmann::ordered_json::parse(text);
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "exception: %s\n", e.what());
        FUZZ_CHECK(false, "an exception left the export");
    }
    return false;
}

void checkGame(const score::ScoreIndex& index, std::size_t row, std::size_t pick) {
    nlohmann::ordered_json game;
    std::string error;
    if (!exportGame(index, row, std::nullopt, game, error)) {
        FUZZ_CHECK(!error.empty(), "a failed export names no error");
        FUZZ_CHECK(game.is_null(), "a failed export wrote its output");
        return;
    }
    std::string text;
    try {
        text = game.dump();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "exception: %s\n", e.what());
        FUZZ_CHECK(false, "the JSON does not dump (a string that is no UTF-8)");
    }
    FUZZ_CHECK(nlohmann::ordered_json::parse(text) == game, "the dumped JSON reads back");

    const auto view = score::GameView::build(index, row);
    FUZZ_CHECK(view.ok(), "an exported game whose view has an error");
    const std::size_t seats = 4; // three players too: the fourth slot stays empty
    FUZZ_CHECK(game["name"].size() == seats, "four names");
    for (std::size_t s = 0; s < static_cast<std::size_t>(view.playerCount); ++s)
        FUZZ_CHECK(!game["name"][s].get<std::string>().empty(), "a player without a name");
    const auto& log = game["log"];
    FUZZ_CHECK(log.size() == view.handLines.size(), "one log entry per listed hand");
    for (const auto& entry : log) {
        FUZZ_CHECK(entry.size() == 4 + 3 * seats + 1, "the length of a log entry");
        FUZZ_CHECK(entry[1].size() == seats, "one starting score per seat");
        FUZZ_CHECK(entry.back().size() >= 2 && entry.back()[1].size() == seats,
                   "one change per seat");
    }
    if (log.empty())
        return;
    const std::size_t h = pick % log.size();
    nlohmann::ordered_json one;
    FUZZ_CHECK(exportGame(index, row, h, one, error), "one hand of an exported game fails");
    FUZZ_CHECK(one["log"].size() == 1 && one["log"][0] == log[h],
               "the export of one hand is its entry of the game");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = fuzz::InputFile::write("export.txt", data, size);
    const score::ScoreIndex index = score::ScoreIndex::open(path);
    FUZZ_CHECK(index.ok(), "a readable file gave an error");
    const std::size_t pick = size > 0 ? data[size - 1] : 0;
    for (std::size_t row = 0; row < std::min(index.gameCount(), kMaxGames); ++row)
        checkGame(index, row, pick);
    return 0;
}
