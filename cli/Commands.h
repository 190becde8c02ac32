#pragma once
// The subcommands of zuvex-cli. Each gets the arguments after its name and returns the exit
// status: 0 success, 1 an error (message on stderr), 2 a usage error.
#include <string>
#include <vector>

namespace zuvex::cli {

using Args = std::vector<std::string>;

int cmdList(const Args& args);
int cmdGame(const Args& args);
int cmdHand(const Args& args);
int cmdCut(const Args& args);
int cmdTrace(const Args& args);
int cmdStats(const Args& args);
int cmdGif(const Args& args);
int cmdExport(const Args& args);

} // namespace zuvex::cli
