/*
 * Converts score text between CP932 bytes and UTF-8 through two generated tables. Decoding
 * classifies each byte as ASCII, half-width katakana or the lead of a pair, and finds pairs by
 * direct index. Encoding first takes a code point off the UTF-8 input, then finds it by binary
 * search. Neither direction reports an error: bad input turns into U+FFFD or "?", and each round
 * consumes at least one byte, so both loops end.
 */
#include "score/Cp932.h"

#include "score/Cp932Table.h"

#include <algorithm>
#include <cstdint>

namespace zuvex::score {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Three bytes are enough: callers pass only 16-bit table values, half-width katakana or
        // U+FFFD.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Index of a lead byte in the decoding table; -1 for any other byte.
int leadIndex(unsigned char c) {
    if (c >= 0x81 && c <= 0x9F)
        return c - 0x81;
    // Continues the numbering without a gap: 0x9F gives 0x1E, 0xE0 gives 0x1F.
    if (c >= 0xE0 && c <= 0xFC)
        return c - 0xE0 + 0x1F;
    return -1;
}

// The next character of valid UTF-8 at s[i] (advancing i); -1, advancing one byte, where the
// bytes there are no valid UTF-8 (overlong forms and surrogates included).
long nextCharacter(std::string_view s, std::size_t& i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    std::size_t len = 0;
    char32_t cp = 0, min = 0;
    if ((c & 0xE0) == 0xC0) {
        len = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4, cp = c & 0x07, min = 0x10000;
    } else {
        ++i;
        return -1;
    }
    // Only one byte is skipped on failure, so a cut-off E3 81 at the end yields -1 twice.
    if (i + len > s.size()) {
        ++i;
        return -1;
    }
    for (std::size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // The minimum for the length rejects overlong forms: C0 80 decodes to 0, below 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return -1;
    }
    i += len;
    return static_cast<long>(cp);
}

} // namespace

std::string utf8FromCp932(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (c >= 0xA1 && c <= 0xDF) { // half-width katakana
            appendUtf8(out, 0xFF61 + (c - 0xA1));
            ++i;
            continue;
        }
        const int lead = leadIndex(c);
        // A missing second byte reads as 0, which the range test below rejects.
        const unsigned char trail =
            i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        if (lead < 0 || trail < 0x40 || trail > 0xFC || trail == 0x7F) {
            appendUtf8(out, kReplacement);
            ++i;
            continue;
        }
        // Rows start at trail 0x40, and 0x7F keeps its column: 82 A0 is row 1, column 0x60.
        const std::uint16_t ch =
            cp932::kDecode[static_cast<std::size_t>(lead) * cp932::kTrailCount + (trail - 0x40)];
        appendUtf8(out, ch ? ch : kReplacement);
        i += (ch == 0 && trail < 0x80) ? 1 : 2;
    }
    return out;
}

std::string cp932FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    const cp932::Encoding* begin = cp932::kEncode;
    const cp932::Encoding* end = cp932::kEncode + cp932::kEncodeCount;
    for (std::size_t i = 0; i < utf8.size();) {
        const long c = nextCharacter(utf8, i);
        if (c >= 0 && c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        // The range test must precede the cast, or U+13042 would be looked up as U+3042. The
        // search relies on kEncode ascending by character.
        const auto found = c < 0 || c > 0xFFFF
                               ? end
                               : std::lower_bound(begin, end, static_cast<std::uint16_t>(c),
                                                  [](const cp932::Encoding& e, std::uint16_t v) {
                                                      return e.character < v;
                                                  });
        // lower_bound may stop at the next larger character, so equality is checked too.
        if (found == end || found->character != c) {
            out += '?';
        } else if (found->code < 0x100) {
            // A single-byte code gets no high byte, which would put a NUL in the text.
            out += static_cast<char>(found->code);
        } else {
            out += static_cast<char>(found->code >> 8);
            out += static_cast<char>(found->code & 0xFF);
        }
    }
    return out;
}

} // namespace zuvex::score
