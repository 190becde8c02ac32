#pragma once
// Files written whole or not at all are written under a temporary name beside their target and
// renamed over it once complete (the export's JSON, the animated pictures).
#include <filesystem>

namespace zuvex::score {

// Creates a new file target + ".part-XXXXXX" (a unique suffix) with the mode any new file gets
// (mkstemp alone makes it private), open for writing; sets temp to its name. Returns the file
// descriptor, or -1 with errno set.
int openTempBeside(const std::filesystem::path& target, std::filesystem::path& temp);

} // namespace zuvex::score
