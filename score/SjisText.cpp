#include "score/SjisText.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zuvex::score {

namespace {

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Candidates come from a byte search for the marker's first two bytes (its first byte alone for a
// one-byte marker), sixteen places at a time where the text is long enough: most lines hold no
// candidate, and a two-byte filter leaves few false ones in Japanese text, whose lead bytes
// repeat. Whether a candidate starts a character is read from the bytes right before it: a byte
// that cannot lead a double-byte character ends one, so the run of possible lead bytes back to it
// (or back to a known boundary) pairs up, and the candidate starts a character when the run's
// length is even. The runs looked at never overlap, so a line costs one pass whatever the number
// of candidates.
//
// A marker that starts with blanks (" 試合結果 ") is looked for by the rest of it, then its blanks
// are checked: a move line has a blank every few bytes, each a false start of a byte search.
// Calls found(c) with the offset c of each occurrence of marker that starts a character, at or
// after from, in order, until found returns false.
template <class Found>
void walkOnBoundary(std::string_view text, std::string_view marker, std::size_t from, Found found) {
    if (marker.empty() || text.size() < marker.size())
        return;
    const std::size_t lastStart = text.size() - marker.size();
    const std::size_t firstStart = from == 0 ? 0 : from - 1;
    if (firstStart > lastStart)
        return;
    const std::size_t blanks = std::min(marker.find_first_not_of(' '), marker.size() - 1);
    const char* const data = text.data();
    // The anchor: the bytes at blanks and after it, r = c + blanks for a candidate c.
    const char first = marker[blanks];
    const bool pair = marker.size() - blanks >= 2;
    const char second = pair ? marker[blanks + 1] : first;
    std::size_t boundary = 0; // a character boundary at or before every candidate still to come
    // False once found says to stop.
    const auto tell = [&](std::size_t c) {
        for (std::size_t k = 0; k < marker.size(); ++k)
            if (data[c + k] != marker[k])
                return true;
        std::size_t start = c;
        while (start > boundary && isLeadByte(static_cast<unsigned char>(data[start - 1])))
            --start;
        if ((c - start) % 2 != 0) {
            // c is the second byte of the character at c - 1.
            boundary = c + 1;
            return true;
        }
        if (!found(c))
            return false;
        boundary = c;
        return true;
    };
    std::size_t r = firstStart + blanks;
    const std::size_t lastR = lastStart + blanks;
#if defined(__SSE2__)
    // A step looks at sixteen starts r of the anchor, reading the sixteen bytes from r and, for a
    // pair, the sixteen from r + 1. The last step is taken at the text's end, less the starts
    // already looked at, so that only a text shorter than a step goes byte by byte.
    const std::size_t reach = pair ? 17 : 16;
    if (text.size() >= reach) {
        const __m128i firsts = _mm_set1_epi8(first);
        const __m128i seconds = _mm_set1_epi8(second);
        const auto bytesAt = [&](std::size_t i) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        };
        for (;;) {
            const bool last = r + reach >= text.size();
            const std::size_t at = last ? text.size() - reach : r;
            auto mask =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytesAt(at), firsts)));
            if (pair && mask != 0)
                mask &= static_cast<unsigned>(
                    _mm_movemask_epi8(_mm_cmpeq_epi8(bytesAt(at + 1), seconds)));
            if (last)
                mask &= ~0u << (r - at);
            if (lastR - at < 15)
                mask &= (2u << (lastR - at)) - 1; // no start past the last one
            for (; mask != 0; mask &= mask - 1)
                if (!tell(at + static_cast<std::size_t>(__builtin_ctz(mask)) - blanks))
                    return;
            r = at + 16;
            if (last || r > lastR)
                return;
        }
    }
#endif
    for (; r <= lastR; ++r)
        if (data[r] == first && (!pair || data[r + 1] == second) && !tell(r - blanks))
            return;
}

std::size_t findOnBoundary(std::string_view text, std::string_view marker, std::size_t from) {
    std::size_t pos = 0;
    walkOnBoundary(text, marker, from, [&](std::size_t c) {
        pos = c + 1;
        return false;
    });
    return pos;
}

} // namespace

std::size_t detail::sjisPosSearch(std::string_view text, std::string_view marker,
                                  std::size_t from) {
    return findOnBoundary(text, marker, from);
}

std::size_t sjisPosNoCase(std::string_view text, std::string_view marker, std::size_t from) {
    // Case folding applies to single-byte characters only; a trail byte in the ASCII letter range
    // is compared exactly. Folding both sides bytewise is equivalent here because the walk only
    // starts matches on character boundaries and the marker is a tile code or plain ASCII.
    const std::string t = sjisLower(text);
    const std::string m = sjisLower(marker);
    return findOnBoundary(t, m, from);
}

std::size_t sjisLastPos(std::string_view text, std::string_view marker) {
    if (marker.size() == 1) {
        // A blank, the usual marker, comes every few bytes of a result line: one step per
        // character costs less than a byte search started again after each.
        std::size_t last = 0;
        for (std::size_t i = 0; i < text.size(); i += charLength(text, i))
            if (text[i] == marker.front())
                last = i + 1;
        return last;
    }
    // A longer marker: one walk past every occurrence instead of a new search after each.
    std::size_t last = 0;
    walkOnBoundary(text, marker, 0, [&](std::size_t c) {
        last = c + 1;
        return true;
    });
    return last;
}

bool MarkerBytes::heldIn(std::string_view text) const {
    const auto& m = markers_;
    // A candidate byte: the second byte is compared before the whole marker.
    const auto startsOne = [&](std::size_t i) {
        for (const std::string_view marker : m)
            if (text.size() - i >= marker.size() && text[i] == marker[0] &&
                (marker.size() == 1 ||
                 (text[i + 1] == marker[1] && text.substr(i, marker.size()) == marker)))
                return true;
        return false;
    };
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: a byte that starts no marker is the rule.
    if (text.size() >= 16) {
        const auto firsts = [&](std::size_t k) {
            return _mm_load_si128(reinterpret_cast<const __m128i*>(firsts_[k].data()));
        };
        const __m128i b0 = firsts(0), b1 = firsts(1), b2 = firsts(2), b3 = firsts(3);
        const auto candidates = [&](std::size_t at) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
            const __m128i hit =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, b0), _mm_cmpeq_epi8(v, b1)),
                             _mm_or_si128(_mm_cmpeq_epi8(v, b2), _mm_cmpeq_epi8(v, b3)));
            return static_cast<unsigned>(_mm_movemask_epi8(hit));
        };
        for (;; i += 16) {
            // The last sixteen bytes are taken whole, less those already looked at.
            const bool last = i + 16 >= text.size();
            const std::size_t at = last ? text.size() - 16 : i;
            unsigned mask = candidates(at);
            if (last)
                mask &= ~0u << (i - at);
            for (; mask != 0; mask &= mask - 1)
                if (startsOne(at + static_cast<std::size_t>(__builtin_ctz(mask))))
                    return true;
            if (last)
                return false;
        }
    }
#endif
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if ((c == m[0].front() || c == m[1].front() || c == m[2].front() || c == m[3].front()) &&
            startsOne(i))
            return true;
    }
    return false;
}

std::string_view trimLeadingBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x21)
        ++i;
    return text.substr(i);
}

std::string_view copyBytes(std::string_view text, std::size_t pos, std::size_t count) {
    if (pos == 0)
        pos = 1;
    if (pos > text.size())
        return {};
    return text.substr(pos - 1, count);
}

std::string_view cutWhole(std::string_view text, std::size_t width) {
    if (text.size() <= width)
        return text;
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + charLength(text, end);
        if (next > width)
            break;
        end = next;
    }
    return text.substr(0, end);
}

std::string sjisLower(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size();) {
        const std::size_t n = charLength(out, i);
        if (n == 1)
            out[i] = asciiLower(out[i]);
        i += n;
    }
    return out;
}

} // namespace zuvex::score
