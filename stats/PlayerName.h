#pragma once
// The name a player's record goes by.
#include <string>
#include <string_view>

namespace zuvex::stats {

// The name hand headers and ranking lines use (CP932): the stored name of the player line without
// its closing blanks, cut before a "/" where other clients add rank and sex ("name/rank/sex ").
std::string bareName(std::string_view storedName);

} // namespace zuvex::stats
