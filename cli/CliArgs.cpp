#include "cli/CliArgs.h"

#include <cstddef>

namespace zuvex::cli {

std::optional<std::size_t> position(const std::string& arg) {
    if (arg.empty() || arg.size() > 18 || arg.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::size_t value = std::stoull(arg);
    if (value == 0)
        return std::nullopt;
    return value;
}

std::optional<std::size_t> gameRow(CliOutput& out, const score::ScoreIndex& index,
                                   std::size_t game) {
    if (game > index.gameCount()) {
        out.error("no game " + std::to_string(game) + " (the file holds " +
                  std::to_string(index.gameCount()) + ")");
        return std::nullopt;
    }
    return game - 1;
}

bool takeOption(Args& args, const std::string& name, std::optional<std::string>& value) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != name)
            continue;
        if (i + 1 >= args.size())
            return false;
        value = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return true;
    }
    return true;
}

} // namespace zuvex::cli
