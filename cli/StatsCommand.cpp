// zuvex-cli stats: every player's record over a score file, as a table, CSV or JSON.
#include "cli/CliArgs.h"
#include "cli/CliOutput.h"
#include "cli/Commands.h"

#include "codec/SjisCodec.h"
#include "score/ScoreIndex.h"
#include "stats/StatsColumns.h"
#include "stats/StatsReader.h"
#include "stats/TitleDate.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace zuvex::cli {

namespace {

using stats::PlayerFigures;
using stats::StatsColumn;

const char* const kStatsUsage =
    "stats FILE [--player NAME] [--format text|csv|json] [--since DATE] [--until DATE]";

// Text table: each column as wide as its widest cell; names left-aligned (CP932 bytes are
// columns on a terminal: a double-byte character is two of each), numbers right-aligned, "-"
// for a mean or rate without a count.
void writeTable(CliOutput& out, const std::vector<PlayerFigures>& rows) {
    const auto columns = stats::statsColumns();
    std::vector<std::vector<std::string>> cells;
    std::vector<std::size_t> width(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c)
        width[c] = columns[c].name.size();
    for (const auto& f : rows) {
        auto& row = cells.emplace_back();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            std::string text = stats::columnText(f, c);
            if (text.empty() && c != 0)
                text = "-";
            width[c] = std::max(width[c], text.size());
            row.push_back(std::move(text));
        }
    }
    const auto lineOf = [&](auto cellText) {
        std::string line;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string text = cellText(c);
            const std::string pad(width[c] - text.size(), ' ');
            if (c != 0)
                line += "  ";
            line += c == 0 ? text + pad : pad + text;
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        return line;
    };
    out.line(lineOf([&](std::size_t c) { return std::string(columns[c].name); }));
    for (const auto& row : cells)
        out.line(lineOf([&](std::size_t c) { return row[c]; }));
}

// CSV (RFC 4180): a header row of the column names, a name quoted where it holds a comma, a
// quote or a line end.
void writeCsv(CliOutput& out, const std::vector<PlayerFigures>& rows) {
    const auto columns = stats::statsColumns();
    std::string header;
    for (const auto& c : columns) {
        if (!header.empty())
            header += ',';
        header += c.name;
    }
    out.line(header);
    for (const auto& f : rows) {
        std::string line;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            std::string text = stats::columnText(f, c);
            if (c != 0)
                line += ',';
            if (text.find_first_of(",\"\r\n") != std::string::npos) {
                std::string quoted = "\"";
                for (const char ch : text) {
                    quoted += ch;
                    if (ch == '"')
                        quoted += '"';
                }
                text = quoted + "\"";
            }
            line += text;
        }
        out.line(line);
    }
}

// JSON: an array of objects keyed by the column names; counts as integers, decimals as numbers
// of the table's places, null where a mean has no count. Always UTF-8, as JSON is.
void writeJson(const std::vector<PlayerFigures>& rows) {
    const auto columns = stats::statsColumns();
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& f : rows) {
        nlohmann::ordered_json object;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string key(columns[c].name);
            const std::string text = stats::columnText(f, c);
            switch (columns[c].kind) {
            case StatsColumn::Kind::Name:
                object[key] = codec::sjisToUtf8(text);
                break;
            case StatsColumn::Kind::Count:
                object[key] = std::stoll(text);
                break;
            case StatsColumn::Kind::Decimal:
                object[key] = text.empty() ? nlohmann::ordered_json(nullptr)
                                           : nlohmann::ordered_json(std::stod(text));
                break;
            }
        }
        array.push_back(std::move(object));
    }
    const std::string text = array.dump(2) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// A date option's value, or nullopt after reporting it; 0 when the option was not given.
std::optional<int> dateOption(CliOutput& out, const char* name,
                              const std::optional<std::string>& value) {
    if (!value)
        return 0;
    const int date = stats::parseDate(*value);
    if (date == 0) {
        out.error(std::string(name) + ": '" + *value + "' is no date (YYYY/MM/DD, YYYY-MM-DD)");
        return std::nullopt;
    }
    return date;
}

} // namespace

int cmdStats(const Args& given) {
    Args args = given;
    CliOutput out(CliOutput::takeSjisFlag(args));
    std::optional<std::string> player, format, since, until;
    if (!takeOptions(args,
                     {{"--player", &player},
                      {"--format", &format},
                      {"--since", &since},
                      {"--until", &until}},
                     kStatsUsage))
        return 2;
    if (args.size() != 1)
        return wrongArguments(args, kStatsUsage);
    if (format && *format != "text" && *format != "csv" && *format != "json")
        return badArgument("--format", *format, "text, csv or json", kStatsUsage);
    stats::StatsOptions options;
    const auto from = dateOption(out, "--since", since);
    const auto to = dateOption(out, "--until", until);
    if (!from || !to) {
        std::fprintf(stderr, "usage: zuvex-cli %s\n", kStatsUsage);
        return 2;
    }
    options.since = *from;
    options.until = *to;

    stats::StatsResult result = stats::StatsReader::read(args[0], options);
    // No game read: the index tells a file of loose hands (nothing to count) from one that holds
    // no score text at all.
    if (result.ok() && result.gamesRead == 0 &&
        !holdsScoreText(out, score::ScoreIndex::open(args[0]), args[0]))
        return 1;
    if (player) {
        const std::string name = out.argument(*player);
        std::erase_if(result.players, [&](const PlayerFigures& f) { return f.player != name; });
        if (result.ok() && result.players.empty()) {
            out.error("--player '" + *player + "': nobody of that name plays in " + args[0] +
                      (since || until ? " between the dates given" : ""));
            return 1;
        }
    }
    if (format && *format == "json") {
        out.flush();
        writeJson(result.players);
    } else if (format && *format == "csv") {
        writeCsv(out, result.players);
    } else {
        writeTable(out, result.players);
    }
    // How the hands that are no whole game were counted: their score changes only.
    if (result.handsPastBound > 0)
        out.error(args[0], std::to_string(result.handsPastBound) +
                               " hands with more moves than a wall can hold: counted with their "
                               "score changes, their moves not read");
    if (result.handsCutOff > 0)
        out.error(args[0], std::to_string(result.handsCutOff) +
                               " hands cut off before the win their outcome names: counted with "
                               "their score changes, as no win and no draw");
    if (!result.ok()) {
        out.error(args[0], result.error);
        return 1;
    }
    return 0;
}

} // namespace zuvex::cli
