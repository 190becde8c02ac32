#pragma once
// Command-line helpers shared by the zuvex-cli commands.
#include "cli/CliOutput.h"
#include "cli/Commands.h"
#include "score/ScoreIndex.h"

#include <cstddef>
#include <optional>
#include <string>

namespace zuvex::cli {

// A 1-based position (GAME, HAND) from the command line; nullopt unless it is a plain positive
// number.
std::optional<std::size_t> position(const std::string& arg);

// The game row for a 1-based game, or nullopt after reporting on out that the file holds no such
// game.
std::optional<std::size_t> gameRow(CliOutput& out, const score::ScoreIndex& index,
                                   std::size_t game);

// Takes "NAME VALUE" out of args and puts VALUE into value (left unset when NAME is absent).
// Returns false when NAME is there without a value after it.
bool takeOption(Args& args, const std::string& name, std::optional<std::string>& value);

} // namespace zuvex::cli
