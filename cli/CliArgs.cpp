#include "cli/CliArgs.h"

#include <cstddef>

namespace zuvex::cli {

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
