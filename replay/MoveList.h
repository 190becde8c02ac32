#pragma once
// The move list of a hand: one move token per line (seat digit already rotated to the display
// seat), then "0E" and "[END]". A move index is a 0-based line of it.
#include <string>
#include <vector>

namespace zuvex::replay {

class MoveList {
public:
    std::vector<std::string> lines;

    int count() const { return static_cast<int>(lines.size()); }
    // The line at index i, or an empty text outside the list.
    const std::string& line(int i) const {
        static const std::string empty;
        return (i >= 0 && i < count()) ? lines[static_cast<std::size_t>(i)] : empty;
    }
};

} // namespace zuvex::replay
