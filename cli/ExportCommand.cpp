// zuvex-cli export: tenhou.net/6 JSON of a game, a hand or every game of a file.
#include "cli/CliArgs.h"
#include "cli/CliOutput.h"
#include "cli/Commands.h"

#include "export/TenhouLog.h"
#include "score/Cp932.h"
#include "score/GameStretch.h"
#include "score/GameView.h"
#include "score/LineBlock.h"
#include "score/OutputFile.h"
#include "score/ScoreError.h"
#include "score/ScoreIndex.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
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

// Converts every game of the file at path on every core, in stretches of consecutive games, and
// hands the batches to write in file order; index becomes the file's index. begin is called first,
// once the pass has read the first stretch or ended: unless the pass failed before giving a game
// (index then tells why), and nothing is converted when it returns false. False when a game was
// left out.
//
// The index pass runs on a thread of its own and hands the stretches on with their text as it
// reads them (score/GameStretch.h): the workers start on the first games at once, and the text
// is read once. A game whose stretch does not hold every line it reads, and the games of a stretch
// too long to hold, are read from the file through the finished index once the pass is done; the
// pass never waits for the workers while a worker waits for it.
//
// Each worker takes the next stretch as soon as it is done with one, and the calling thread
// writes the batches in order while the workers go on: no core waits for the slowest batch of a
// round, nor for the writing. At most kAhead batches per worker are converted ahead of the one
// being written, and the pass reads at most queuedAtMost stretches ahead of the workers, so the
// text held in memory stays small whatever the file's length.
bool exportEveryGame(const std::filesystem::path& path, score::ScoreIndex& index,
                     const std::function<bool()>& begin,
                     const std::function<void(const GameBatch&)>& write) {
    // Stretches big enough that handing them out costs little, small enough to keep the text
    // held in memory small.
    score::StretchOptions stretches;
    stretches.games = 64;
    constexpr std::size_t kAhead = 2;
    // A real game's text is some tens of kilobytes; a longer one is read from the file.
    constexpr std::size_t kMaxBlockBytes = 4 << 20;
    stretches.maxBytes = kMaxBlockBytes;
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    const std::size_t window = kAhead * workers;
    const std::size_t queuedAtMost = workers;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<score::GameStretch> queue; // handed on by the pass, not taken yet
    std::size_t handedOn = 0, taken = 0, written = 0;
    bool passEnded = false, cancelled = false;
    std::size_t waitingForPass = 0;
    std::vector<GameBatch> slots(window);
    std::vector<bool> ready(window, false);
    // Texts already written and stretches' texts already converted, kept with their room: a
    // batch's text of some megabytes is not allocated, grown and freed again for every batch
    // (and not freed by another thread).
    std::vector<std::string> spareTexts, spareStretches;

    // The finished index, once the pass is done: it does not change after.
    const auto finishedIndex = [&]() -> const score::ScoreIndex& {
        std::unique_lock lock(mutex);
        ++waitingForPass;
        changed.notify_all();
        changed.wait(lock, [&] { return passEnded; });
        --waitingForPass;
        return index;
    };
    const auto convert = [&](score::TextFile& file, score::LineBlock& held, score::LineBlock& block,
                             score::GameStretch& stretch, GameBatch& batch) {
        const std::size_t from = stretch.firstRow;
        try {
            if (stretch.held)
                held.hold(stretch.firstLine, stretch.text);
            for (std::size_t k = 0; k < stretch.games.gameCount(); ++k) {
                const std::size_t g = from + k;
                // Each worker fills one game again and again: its lists keep their room.
                thread_local exporter::TenhouBuild built;
                if (stretch.held)
                    exporter::TenhouLog::buildInto(stretch.games, file, k, std::nullopt, &held,
                                                   built);
                if (!stretch.held || stretch.games.askedUnheld()) {
                    stretch.games.forgetAskedUnheld();
                    const score::ScoreIndex& whole = finishedIndex();
                    if (!file.isOpen())
                        file.open(whole.path());
                    // The game's lines, up to the next game's header (where its view stops),
                    // read once for the view and every hand.
                    const std::int64_t last =
                        g + 1 < whole.gameCount() ? whole.gameLine(g + 1) : whole.lineCount();
                    block.read(whole, file, whole.gameLine(g), last, kMaxBlockBytes);
                    exporter::TenhouLog::buildInto(whole, file, g, std::nullopt, &block, built);
                }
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
        score::TextFile file(256 * 1024);
        score::LineBlock held, block;
        for (;;) {
            std::size_t b = 0;
            GameBatch batch;
            score::GameStretch stretch;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] {
                    return (!queue.empty() && taken < written + window) ||
                           (passEnded && queue.empty()) || cancelled;
                });
                if (queue.empty() || cancelled)
                    return;
                b = taken++;
                stretch = std::move(queue.front());
                queue.pop_front();
                if (!spareTexts.empty()) {
                    batch.text = std::move(spareTexts.back());
                    spareTexts.pop_back();
                }
            }
            changed.notify_all();
            convert(file, held, block, stretch, batch);
            {
                const std::lock_guard lock(mutex);
                slots[b % window] = std::move(batch);
                ready[b % window] = true;
                if (stretch.text.capacity() != 0)
                    spareStretches.push_back(std::move(stretch.text));
            }
            changed.notify_all();
        }
    };
    const auto pass = [&] {
        auto finished = score::indexInStretches(path, stretches, [&](score::GameStretch& s) {
            std::unique_lock lock(mutex);
            // A worker waiting for the pass may hold up the writing, and so the others: the pass
            // then goes on without holding more text.
            if (queue.size() >= queuedAtMost && waitingForPass > 0) {
                s.held = false;
                spareStretches.push_back(std::move(s.text));
            }
            queue.push_back(std::move(s));
            ++handedOn;
            changed.notify_all();
            changed.wait(lock, [&] {
                return queue.size() < queuedAtMost || waitingForPass > 0 || cancelled;
            });
            if (cancelled)
                throw score::ScoreError("the export was given up");
            std::string spare;
            if (!spareStretches.empty()) {
                spare = std::move(spareStretches.back());
                spareStretches.pop_back();
            }
            return spare;
        });
        const std::lock_guard lock(mutex);
        index = std::move(finished);
        passEnded = true;
        changed.notify_all();
    };

    std::vector<std::thread> threads;
    threads.emplace_back(pass);
    const auto joinAll = [&] {
        for (auto& t : threads)
            t.join();
    };
    bool started = false;
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return handedOn > 0 || passEnded; });
        started = handedOn > 0 || index.ok();
    }
    if (!started || !begin()) {
        {
            const std::lock_guard lock(mutex);
            cancelled = true;
        }
        changed.notify_all();
        joinAll();
        return started;
    }
    for (std::size_t w = 0; w < workers; ++w)
        threads.emplace_back(work);
    bool complete = true;
    for (std::size_t b = 0;; ++b) {
        GameBatch batch;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return ready[b % window] || (passEnded && b >= handedOn); });
            if (!ready[b % window])
                break;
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
    joinAll();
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

    std::string error;
    if (!all) {
        const auto index = score::ScoreIndex::open(args[0]);
        if (!index.ok()) {
            CliOutput(false).error(args[0], index.error());
            return 1;
        }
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

    // Every game, one object a line; a game that cannot be exported is reported and left out. A
    // file that cannot be read is told before the output is made.
    JsonSink sink;
    bool sinkFailed = false;
    bool wroteGame = false;
    score::ScoreIndex index;
    const bool complete = exportEveryGame(
        args[0], index,
        [&] {
            sinkFailed = !sink.open(target, error);
            return !sinkFailed;
        },
        [&](const GameBatch& batch) {
            for (const auto& e : batch.errors)
                reportError(e);
            sink.write(batch.text);
            wroteGame = wroteGame || !batch.text.empty();
        });
    if (sinkFailed) {
        reportError(*target + ": " + error);
        return 1;
    }
    if (!index.ok()) {
        CliOutput(false).error(args[0], index.error());
        sink.abandon();
        return 1;
    }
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
