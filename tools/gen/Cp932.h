#pragma once
// UTF-8 to CP932 for the generator's own fixed texts (words of the score layout, player names).
// Only the characters those texts use are known; anything else is a programming error.
#include <string>
#include <string_view>

namespace zuvex::gen {

// CP932 bytes of a UTF-8 text. ASCII stays as it is. Throws std::invalid_argument for a
// character outside the generator's table.
std::string toCp932(std::string_view utf8);

} // namespace zuvex::gen
