#include "score/LineBlock.h"

#include "score/LineScanKernels.h"
#include "score/TextRules.h"

#include <algorithm>
#include <cstring>

namespace zuvex::score {

void LineBlock::read(const ScoreIndex& index, TextFile& file, std::int64_t first, std::int64_t last,
                     std::size_t maxBytes) {
    first_ = std::max<std::int64_t>(first, 1);
    text_.clear();
    spans_.clear();
    bool fits = true;
    index.readLines(file, first_, last, [&](std::int64_t, std::string_view line) {
        fits = text_.size() + line.size() <= maxBytes;
        if (!fits)
            return false;
        spans_.push_back({text_.size(), line.size()});
        text_ += line;
        return true;
    });
    if (!fits) {
        text_.clear();
        spans_.clear();
        // A long game's text is not kept: give back what it took.
        text_.shrink_to_fit();
        spans_.shrink_to_fit();
    }
    source_ = text_.data();
}

std::size_t LineBlock::hold(std::int64_t firstLine, std::string_view text) {
    first_ = firstLine;
    source_ = text.data();
    spans_.clear();
    const char* p = text.data();
    std::size_t length = text.size();
    // A line runs from its start to the next line's start (or the text's end), less its line end.
    std::size_t open = 0;
    bool anyOpen = false;
    const auto close = [&](std::size_t end) {
        if (end > open && p[end - 1] == kLF)
            --end;
        if (end > open && p[end - 1] == kCR)
            --end;
        spans_.push_back({open, end - open});
    };
    // Line starts 64 bytes at a time, as the index pass finds them.
    scan::Carry carry;
    for (std::size_t base = 0; base < length; base += 64) {
        std::uint64_t cr, lf, unused, ends;
        if (length - base >= 64) {
            scan::bits16(p + base, kLF, cr, lf, unused, ends);
        } else {
            char word[64] = {};
            std::memcpy(word, p + base, length - base);
            scan::bits16(word, kLF, cr, lf, unused, ends);
            const std::uint64_t valid = (std::uint64_t{1} << (length - base)) - 1;
            cr &= valid;
            lf &= valid;
            ends &= valid;
        }
        std::uint64_t starts = scan::startsOf(cr, lf, carry);
        const bool textEnds = ends != 0;
        if (textEnds)
            length = base + static_cast<std::size_t>(__builtin_ctzll(ends));
        for (; starts != 0; starts &= starts - 1) {
            const std::size_t start = base + static_cast<std::size_t>(__builtin_ctzll(starts));
            if (start >= length)
                break;
            if (anyOpen)
                close(start);
            open = start;
            anyOpen = true;
        }
        if (textEnds)
            break;
    }
    if (anyOpen)
        close(length);
    return spans_.size();
}

} // namespace zuvex::score
