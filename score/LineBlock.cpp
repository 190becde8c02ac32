#include "score/LineBlock.h"

#include <algorithm>

namespace zuvex::score {

void LineBlock::read(const ScoreIndex& index, TextFile& file, std::int64_t first, std::int64_t last,
                     std::size_t maxBytes) {
    first_ = std::max<std::int64_t>(first, 1);
    last = std::min(last, index.lineCount());
    text_.clear();
    ends_.clear();
    for (std::int64_t n = first_; n <= last; ++n) {
        if (!index.getPosText(file, n, line_))
            break;
        if (text_.size() + line_.size() > maxBytes) {
            text_.clear();
            ends_.clear();
            // A long game's text is not kept: give back what it took.
            text_.shrink_to_fit();
            ends_.shrink_to_fit();
            return;
        }
        text_ += line_;
        ends_.push_back(text_.size());
    }
}

} // namespace zuvex::score
