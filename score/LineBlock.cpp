#include "score/LineBlock.h"

#include <algorithm>

namespace zuvex::score {

void LineBlock::read(const ScoreIndex& index, TextFile& file, std::int64_t first, std::int64_t last,
                     std::size_t maxBytes) {
    first_ = std::max<std::int64_t>(first, 1);
    text_.clear();
    ends_.clear();
    bool fits = true;
    index.readLines(file, first_, last, [&](std::int64_t, std::string_view line) {
        fits = text_.size() + line.size() <= maxBytes;
        if (!fits)
            return false;
        text_ += line;
        ends_.push_back(text_.size());
        return true;
    });
    if (!fits) {
        text_.clear();
        ends_.clear();
        // A long game's text is not kept: give back what it took.
        text_.shrink_to_fit();
        ends_.shrink_to_fit();
    }
}

} // namespace zuvex::score
