#include "score/LinePos.h"

namespace zuvex::score {

LinePos::LinePos(std::int64_t stride) : stride_(stride < 1 ? 1 : stride) {}

// Out of line: the hot loop that appends calls it once per stride lines.
__attribute__((noinline)) void LinePos::keep(std::int64_t offset) {
    kept_.push_back(offset);
}

void LinePos::clear() {
    kept_.clear();
    kept_.shrink_to_fit();
    count_ = 0;
    toNext_ = 1;
    last_ = 0;
}

} // namespace zuvex::score
