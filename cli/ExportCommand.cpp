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
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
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
//
// Each worker takes the next batch as soon as it is done with one, and the calling thread
// writes the batches in order while the workers go on: no core waits for the slowest batch of a
// round, nor for the writing. At most kAhead batches per worker are converted ahead of the one
// being written, so the output held in memory stays small whatever the file's length.
bool exportEveryGame(const score::ScoreIndex& index,
                     const std::function<void(const GameBatch&)>& write) {
    // Batches big enough that handing them out costs little, small enough to keep the output
    // held in memory small.
    constexpr std::size_t kGamesPerBatch = 64;
    constexpr std::size_t kAhead = 2;
    // A real game's text is some tens of kilobytes; a longer one is read from the file.
    constexpr std::size_t kMaxBlockBytes = 4 << 20;
    const std::size_t batchCount = (index.gameCount() + kGamesPerBatch - 1) / kGamesPerBatch;
    const std::size_t workers =
        std::min(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8), batchCount);
    const std::size_t window = kAhead * std::max<std::size_t>(workers, 1);

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<GameBatch> slots(window);
    std::vector<bool> ready(window, false);
    std::size_t handedOut = 0, written = 0;
    // Texts already written, kept with their room: a batch's text of some megabytes is not
    // allocated, grown and freed again for every batch (and not freed by another thread).
    std::vector<std::string> spareTexts;

    const auto convert = [&](score::TextFile& file, score::LineBlock& block, std::size_t from,
                             GameBatch& batch) {
        try {
            if (!file.isOpen())
                file.open(index.path());
            const std::size_t to = std::min(from + kGamesPerBatch, index.gameCount());
            for (std::size_t g = from; g < to; ++g) {
                // The game's lines, up to the next game's header (where its view stops), read
                // once for the view and every hand.
                const std::int64_t last =
                    g + 1 < index.gameCount() ? index.gameLine(g + 1) : index.lineCount();
                block.read(index, file, index.gameLine(g), last, kMaxBlockBytes);
                // Each worker fills one game again and again: its lists keep their room.
                thread_local exporter::TenhouBuild built;
                exporter::TenhouLog::buildInto(index, file, g, std::nullopt, &block, built);
                if (!built.ok()) {
                    batch.errors.push_back("game " + std::to_string(g + 1) + ": " + built.error);
                    continue;
                }
                exporter::appendTenhouJson(built.game, batch.text);
                batch.text += '\n';
            }
        } catch (const std::exception& e) {
            batch.errors.push_back(std::string("games from ") + std::to_string(from + 1) + ": " +
                                   e.what());
        }
    };
    const auto work = [&] {
        // One file per worker, with a large buffer: each reads its games' stretch of text once.
        score::TextFile file(256 * 1024);
        score::LineBlock block;
        for (;;) {
            std::size_t b = 0;
            GameBatch batch;
            {
                std::unique_lock lock(mutex);
                changed.wait(
                    lock, [&] { return handedOut >= batchCount || handedOut < written + window; });
                if (handedOut >= batchCount)
                    return;
                b = handedOut++;
                if (!spareTexts.empty()) {
                    batch.text = std::move(spareTexts.back());
                    spareTexts.pop_back();
                }
            }
            convert(file, block, b * kGamesPerBatch, batch);
            {
                const std::lock_guard lock(mutex);
                slots[b % window] = std::move(batch);
                ready[b % window] = true;
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t w = 0; w < workers; ++w)
        threads.emplace_back(work);
    bool complete = true;
    for (std::size_t b = 0; b < batchCount; ++b) {
        GameBatch batch;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return ready[b % window]; });
            batch = std::move(slots[b % window]);
            ready[b % window] = false;
            ++written;
        }
        changed.notify_all();
        complete = complete && batch.errors.empty();
        write(batch);
        batch.text.clear();
        const std::lock_guard lock(mutex);
        spareTexts.push_back(std::move(batch.text));
    }
    for (auto& t : threads)
        t.join();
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
