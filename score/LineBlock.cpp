#include "score/LineBlock.h"

#include "score/LineScanKernels.h"
#include "score/TextRules.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// The CR and LF bits of 64 bytes: the line ends alone (the text's 0x1A is found before).
inline void lineEndBits(const char* p, std::uint64_t& cr, std::uint64_t& lf) {
#if defined(__SSE2__)
    const __m128i crs = _mm_set1_epi8(kCR);
    const __m128i lfs = _mm_set1_epi8(kLF);
    cr = lf = 0;
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        cr |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, crs)))}
              << (16 * k);
        lf |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lfs)))}
              << (16 * k);
    }
#else
    std::uint64_t marks, ends;
    scan::bits16(p, kLF, cr, lf, marks, ends);
#endif
}

} // namespace

std::size_t LineBlock::hold(std::int64_t firstLine, std::string_view text) {
    first_ = firstLine;
    source_ = text.data();
    spans_.clear();
    const char* p = text.data();
    std::size_t length = text.size();
    if (const void* end = std::memchr(p, kEndOfText, length))
        length = static_cast<std::size_t>(static_cast<const char*>(end) - p);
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
        std::uint64_t cr, lf;
        if (length - base >= 64) {
            lineEndBits(p + base, cr, lf);
        } else {
            char word[64] = {};
            std::memcpy(word, p + base, length - base);
            lineEndBits(word, cr, lf);
        }
        for (std::uint64_t starts = scan::startsOf(cr, lf, carry); starts != 0;
             starts &= starts - 1) {
            const std::size_t start = base + static_cast<std::size_t>(__builtin_ctzll(starts));
            // A start past the text: after its last line end, or in the padding.
            if (start >= length)
                break;
            if (anyOpen)
                close(start);
            open = start;
            anyOpen = true;
        }
    }
    if (anyOpen)
        close(length);
    return spans_.size();
}

} // namespace zuvex::score
