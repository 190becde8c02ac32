// zuvex-cli export: tenhou.net/6 JSON of a game, a hand or every game of a file.
#include "cli/CliArgs.h"
#include "cli/CliOutput.h"
#include "cli/Commands.h"

#include "export/TenhouLog.h"
#include "score/Cp932.h"
#include "score/GameView.h"
#include "score/LineBlock.h"
#include "score/OutputFile.h"
#include "score/ScoreIndex.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zuvex::cli {

namespace {

const char* const kExportUsage = "export FILE GAME [HAND] [-o OUT] | export FILE --all [-o OUT]";

int usage() {
    std::fprintf(stderr, "usage: zuvex-cli %s\n", kExportUsage);
    return 2;
}

// Where the JSON goes: standard output, or a file written whole or not at all.
class JsonSink {
public:
    bool open(const std::optional<std::string>& target, std::string& error) {
        if (target)
            return file_.emplace().open(*target, error);
        return true;
    }
    void write(const std::string& text) {
        if (file_)
            file_->write(text);
        else
            std::fwrite(text.data(), 1, text.size(), stdout);
    }
    bool finish(std::string& error) {
        if (file_)
            return file_->commit(error);
        if (std::fflush(stdout) != 0) {
            error = "standard output cannot be written";
            return false;
        }
        return true;
    }
    // Leaves an existing file as it was.
    void abandon() {
        if (file_)
            file_->abandon();
    }

private:
    std::optional<score::OutputFile> file_;
};

void reportError(const std::string& what) {
    CliOutput(false).error(what);
}

// The JSON lines of a run of consecutive games, and the errors of those left out.
struct GameBatch {
    std::string text;
    std::vector<std::string> errors;
};

// Converts every game of index on every core, in batches of consecutive games, and hands the
// batches to write in file order. False when a game was left out.
bool exportEveryGame(const score::ScoreIndex& index,
                     const std::function<void(const GameBatch&)>& write) {
    // Batches big enough that starting threads costs little, small enough to keep the output
    // held in memory small.
    constexpr std::size_t kGamesPerBatch = 64;
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    // One file per worker, with a large buffer: each reads its games' stretch of text once.
    std::vector<std::unique_ptr<score::TextFile>> files;
    for (std::size_t w = 0; w < workers; ++w)
        files.push_back(std::make_unique<score::TextFile>(256 * 1024));
    // A real game's text is some tens of kilobytes; a longer one is read from the file.
    constexpr std::size_t kMaxBlockBytes = 4 << 20;
    std::vector<score::LineBlock> blocks(workers);
    bool complete = true;
    const auto convert = [&](std::size_t w, std::size_t from, GameBatch& batch) {
        try {
            if (!files[w]->isOpen())
                files[w]->open(index.path());
            const std::size_t to = std::min(from + kGamesPerBatch, index.gameCount());
            for (std::size_t g = from; g < to; ++g) {
                // The game's lines, up to the next game's header (where its view stops), read
                // once for the view and every hand.
                const std::int64_t last =
                    g + 1 < index.gameCount() ? index.gameLine(g + 1) : index.lineCount();
                blocks[w].read(index, *files[w], index.gameLine(g), last, kMaxBlockBytes);
                const auto built =
                    exporter::TenhouLog::build(index, *files[w], g, std::nullopt, &blocks[w]);
                if (!built.ok()) {
                    batch.errors.push_back("game " + std::to_string(g + 1) + ": " + built.error);
                    continue;
                }
                batch.text += exporter::tenhouJson(built.game);
                batch.text += '\n';
            }
        } catch (const std::exception& e) {
            batch.errors.push_back(std::string("games from ") + std::to_string(from + 1) + ": " +
                                   e.what());
        }
    };
    std::vector<GameBatch> batches(workers);
    for (std::size_t first = 0; first < index.gameCount(); first += workers * kGamesPerBatch) {
        std::vector<std::thread> threads;
        for (std::size_t w = 0; w < workers; ++w) {
            batches[w] = GameBatch{};
            const std::size_t from = first + w * kGamesPerBatch;
            if (from < index.gameCount())
                threads.emplace_back(convert, w, from, std::ref(batches[w]));
        }
        for (auto& t : threads)
            t.join();
        for (std::size_t w = 0; w < threads.size(); ++w) {
            complete = complete && batches[w].errors.empty();
            write(batches[w]);
        }
    }
    return complete;
}

} // namespace

int cmdExport(const Args& given) {
    Args args = given;
    std::optional<std::string> target;
    if (!takeOption(args, "-o", target))
        return usage();
    bool all = false;
    for (auto it = args.begin(); it != args.end();) {
        if (*it == "--all") {
            all = true;
            it = args.erase(it);
        } else {
            ++it;
        }
    }
    if (all ? args.size() != 1 : (args.size() < 2 || args.size() > 3))
        return usage();
    const auto game = all ? std::optional<std::size_t>(1) : position(args[1]);
    const auto hand = args.size() == 3 ? position(args[2]) : std::optional<std::size_t>();
    if (!game || (args.size() == 3 && !hand))
        return usage();

    const auto index = score::ScoreIndex::open(args[0]);
    if (!index.ok()) {
        CliOutput(false).error(args[0], index.error());
        return 1;
    }
    std::string error;
    if (!all) {
        CliOutput out(false);
        if (!gameRow(out, index, *game))
            return 1;
        const auto handRow = hand ? std::optional<std::size_t>(*hand - 1) : std::nullopt;
        score::TextFile file;
        exporter::TenhouBuild built;
        try {
            file.open(index.path());
            built = exporter::TenhouLog::build(index, file, *game - 1, handRow);
        } catch (const std::exception& e) {
            built.error = score::utf8FromCp932(e.what());
        }
        if (!built.ok()) {
            reportError("game " + std::to_string(*game) + ": " + built.error);
            return 1;
        }
        JsonSink sink;
        if (!sink.open(target, error)) {
            reportError(*target + ": " + error);
            return 1;
        }
        sink.write(exporter::tenhouJson(built.game) + "\n");
        if (!sink.finish(error)) {
            reportError((target ? *target : std::string("output")) + ": " + error);
            return 1;
        }
        return 0;
    }

    // Every game, one object a line; a game that cannot be exported is reported and left out.
    JsonSink sink;
    if (!sink.open(target, error)) {
        reportError(*target + ": " + error);
        return 1;
    }
    bool wroteGame = false;
    const bool complete = exportEveryGame(index, [&](const GameBatch& batch) {
        for (const auto& e : batch.errors)
            reportError(e);
        sink.write(batch.text);
        wroteGame = wroteGame || !batch.text.empty();
    });
    // A file that changed under its index may have given games from lines that are gone.
    if (const std::string changed = index.changeError(); !changed.empty()) {
        CliOutput(false).error(args[0], changed);
        sink.abandon();
        return 1;
    }
    const int status = complete ? 0 : 1;
    // An export without a game replaces nothing.
    if (!wroteGame) {
        sink.abandon();
        return status;
    }
    if (!sink.finish(error)) {
        reportError((target ? *target : std::string("output")) + ": " + error);
        return 1;
    }
    return status;
}

} // namespace zuvex::cli
