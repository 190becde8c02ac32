#pragma once
// Player names for generated games: Japanese names, some with ASCII letters or digits, a few
// plain ASCII, one with a character that only CP932 (not strict Shift_JIS) has.
#include "tools/gen/Random.h"

#include <array>
#include <string>

namespace zuvex::gen {

class PlayerNames {
public:
    // Picks count different names (CP932). No picked name followed by a blank occurs inside
    // another picked name followed by a blank, so looking a stored name up in a hand header or a
    // ranking line finds its own player.
    static std::array<std::string, 4> pick(Random& random, int count);
    // Every name of the pool (CP932).
    static const std::array<std::string, 32>& pool();
};

} // namespace zuvex::gen
