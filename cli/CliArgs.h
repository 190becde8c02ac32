#pragma once
// Command-line helpers shared by the zuvex-cli commands.
#include "cli/CliOutput.h"
#include "cli/Commands.h"
#include "score/ScoreIndex.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace zuvex::cli {

// A 1-based position (GAME, HAND) from the command line; nullopt unless it is a plain positive
// number.
std::optional<std::size_t> position(const std::string& arg);

// The game row for a 1-based game, or nullopt after reporting on out that the file holds no such
// game.
std::optional<std::size_t> gameRow(CliOutput& out, const score::ScoreIndex& index,
                                   std::size_t game);

// A whole number from low to high written as plain digits (a leading "-" where low is below 0);
// nullopt otherwise.
std::optional<long long> wholeNumber(const std::string& arg, long long low, long long high);

// Reports a bad argument on stderr, "zuvex-cli: NAME 'VALUE': ALLOWED", then the command's usage
// line; returns 2, the exit status of a usage error.
int badArgument(const std::string& name, const std::string& value, const std::string& allowed,
                const char* usage);

// Reports the arguments left over after a command took what it reads (an unknown option, or too
// many or too few arguments), then the usage line; returns 2.
int wrongArguments(const Args& left, const char* usage);

// False, after reporting "FILE: no score text in the file (no game, no hand)", when index read
// the whole file and found neither a game nor a hand: an empty file, or one of another kind.
bool holdsScoreText(CliOutput& out, const score::ScoreIndex& index, const std::string& file);

// Takes "NAME VALUE" out of args and puts VALUE into value (left unset when NAME is absent).
// Returns false when NAME is there without a value after it.
bool takeOption(Args& args, const std::string& name, std::optional<std::string>& value);

// Takes every option of names out of args into values (in the same order). On an option without
// its value, reports it with the usage line and returns false.
bool takeOptions(Args& args,
                 std::initializer_list<std::pair<const char*, std::optional<std::string>*>> options,
                 const char* usage);

} // namespace zuvex::cli
