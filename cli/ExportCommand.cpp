// zuvex-cli export: tenhou.net/6 JSON of a game, a hand or every game of a file.
#include "cli/CliArgs.h"
#include "cli/CliOutput.h"
#include "cli/Commands.h"

#include "export/OutputFile.h"
#include "export/TenhouLog.h"
#include "score/GameView.h"
#include "score/ScoreIndex.h"

#include <cstdio>
#include <optional>
#include <string>

namespace zuvex::cli {

namespace {

const char* const kExportUsage = "export FILE GAME [HAND] [-o OUT] | export FILE --all [-o OUT]";

int usage() {
    std::fprintf(stderr, "usage: zuvex-cli %s\n", kExportUsage);
    return 2;
}

std::optional<std::size_t> position(const std::string& arg) {
    if (arg.empty() || arg.size() > 18 || arg.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::size_t value = std::stoull(arg);
    return value == 0 ? std::nullopt : std::optional<std::size_t>(value);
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

private:
    std::optional<exporter::OutputFile> file_;
};

void reportError(const std::string& what) {
    std::fprintf(stderr, "zuvex-cli: %s\n", what.c_str());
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
        if (*game > index.gameCount()) {
            reportError("no game " + std::to_string(*game) + " (the file holds " +
                        std::to_string(index.gameCount()) + ")");
            return 1;
        }
        nlohmann::ordered_json json;
        const auto handRow = hand ? std::optional<std::size_t>(*hand - 1) : std::nullopt;
        if (!exporter::TenhouLog::build(index, *game - 1, handRow, json, error)) {
            reportError("game " + std::to_string(*game) + ": " + error);
            return 1;
        }
        JsonSink sink;
        if (!sink.open(target, error)) {
            reportError(*target + ": " + error);
            return 1;
        }
        sink.write(json.dump() + "\n");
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
    int status = 0;
    std::string line;
    for (std::size_t g = 0; g < index.gameCount(); ++g) {
        nlohmann::ordered_json json;
        if (!exporter::TenhouLog::build(index, g, std::nullopt, json, error)) {
            reportError("game " + std::to_string(g + 1) + ": " + error);
            status = 1;
            continue;
        }
        line = json.dump();
        line += '\n';
        sink.write(line);
    }
    if (!sink.finish(error)) {
        reportError((target ? *target : std::string("output")) + ": " + error);
        return 1;
    }
    return status;
}

} // namespace zuvex::cli
