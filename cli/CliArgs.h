#pragma once
// Command-line helpers shared by the zuvex-cli commands.
#include "cli/Commands.h"

#include <optional>
#include <string>

namespace zuvex::cli {

// Takes "NAME VALUE" out of args and puts VALUE into value (left unset when NAME is absent).
// Returns false when NAME is there without a value after it.
bool takeOption(Args& args, const std::string& name, std::optional<std::string>& value);

} // namespace zuvex::cli
