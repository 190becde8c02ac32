#pragma once
// A list of lines filled again and again (one hand record after another) that keeps the buffers
// of its strings: a line that does not fit in a string's own few bytes costs an allocation only
// the first time a line that long is put in that place, not once per line read.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zuvex::score {

class ReusedLines {
public:
    // The lines put in since the last clear, in order.
    const std::vector<std::string>& lines() const { return lines_; }
    std::size_t size() const { return lines_.size(); }

    // Empties the list; the strings' buffers are kept for the lines to come.
    void clear() {
        while (!lines_.empty()) {
            spare_.push_back(std::move(lines_.back()));
            lines_.pop_back();
        }
    }

    // Puts text at the end of the list.
    void add(std::string_view text) {
        if (spare_.empty()) {
            lines_.emplace_back(text);
            return;
        }
        // Moving a string takes its buffer along.
        lines_.push_back(std::move(spare_.back()));
        spare_.pop_back();
        lines_.back().assign(text.data(), text.size());
    }

private:
    std::vector<std::string> lines_;
    std::vector<std::string> spare_; // emptied strings whose buffers wait for the next lines
};

} // namespace zuvex::score
