/*
 * Turns the words of a command line into checked values and reports usage errors. A command first
 * takes its options out of the argument list, since they may stand anywhere, and then counts and
 * reads what is left by place. The number parsers stay silent and return nullopt, leaving the
 * message to the caller. Usage errors go straight to stderr, while errors about the score file go
 * through CliOutput, which flushes pending lines first.
 */
#include "cli/CliArgs.h"

#include <algorithm>

#include <cstddef>
#include <cstdio>

namespace zuvex::cli {

std::optional<std::size_t> position(const std::string& arg) {
    // Eighteen digits always fit, so std::stoull cannot throw. The digit test also stops signs and
    // spaces, which it would accept: "-1" would wrap to a huge number.
    if (arg.empty() || arg.size() > 18 || arg.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::size_t value = std::stoull(arg);
    if (value == 0)
        return std::nullopt;
    return value;
}

std::optional<std::size_t> gameRow(CliOutput& out, const score::ScoreIndex& index,
                                   std::size_t game) {
    // Expects game to be at least 1, as position() ensures. With 5 games, 5 gives row 4 and 6 is
    // reported.
    if (game > index.gameCount()) {
        out.error("no game " + std::to_string(game) + " (the file holds " +
                  std::to_string(index.gameCount()) + ")");
        return std::nullopt;
    }
    return game - 1;
}

std::optional<long long> wholeNumber(const std::string& arg, long long low, long long high) {
    // Where low is 0 or more, a "-" stays in digits and fails the digit test below, so even "-0"
    // is refused.
    const bool negative = !arg.empty() && arg[0] == '-' && low < 0;
    const std::string digits = negative ? arg.substr(1) : arg;
    if (digits.empty() || digits.size() > 18 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const long long value = negative ? -std::stoll(digits) : std::stoll(digits);
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

int badArgument(const std::string& name, const std::string& value, const std::string& allowed,
                const char* usage) {
    std::fprintf(stderr, "zuvex-cli: %s '%s': %s\nusage: zuvex-cli %s\n", name.c_str(),
                 value.c_str(), allowed.c_str(), usage);
    return 2;
}

int wrongArguments(const Args& left, const char* usage) {
    // A lone "-" counts as an ordinary argument, not as an option.
    const auto option = std::find_if(
        left.begin(), left.end(), [](const std::string& a) { return a.size() > 1 && a[0] == '-'; });
    if (option != left.end())
        std::fprintf(stderr, "zuvex-cli: unknown option '%s', or an option without its value\n",
                     option->c_str());
    else
        std::fprintf(stderr, "zuvex-cli: wrong number of arguments\n");
    std::fprintf(stderr, "usage: zuvex-cli %s\n", usage);
    return 2;
}

bool holdsScoreText(CliOutput& out, const score::ScoreIndex& index, const std::string& file) {
    // An index that failed to open also gives true: the caller has to check ok() and report that
    // error itself.
    if (!index.ok() || index.gameCount() > 0)
        return true;
    out.error(file + ": no score text in the file (no game, no hand)");
    return false;
}

bool takeOption(Args& args, const std::string& name, std::optional<std::string>& value) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != name)
            continue;
        if (i + 1 >= args.size())
            return false;
        // Copied before the erase shifts the list. The next word is taken whatever it looks like,
        // and a repeated option stays in args: "a -o x -o y" gives "x" and leaves "a -o y".
        value = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return true;
    }
    return true;
}

} // namespace zuvex::cli

namespace zuvex::cli {

bool takeOptions(Args& args,
                 std::initializer_list<std::pair<const char*, std::optional<std::string>*>> options,
                 const char* usage) {
    // Stops at the first failure, with the options before it already removed from args.
    for (const auto& [name, value] : options) {
        if (!takeOption(args, name, *value)) {
            std::fprintf(stderr, "zuvex-cli: %s needs a value after it\nusage: zuvex-cli %s\n",
                         name, usage);
            return false;
        }
    }
    return true;
}

} // namespace zuvex::cli
