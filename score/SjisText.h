#pragma once
// Byte-string helpers for Shift-JIS (CP932) score text.
//
// Score text stays as raw bytes from file to widget. Positions are 1-based byte positions, as the
// score layout counts them; 0 means "not found". Every search walks the text character by
// character, so a marker never matches at the second byte of a double-byte character.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zuvex::score {

// True for a byte that opens a double-byte CP932 character (0x81-0x9F, 0xE0-0xFC).
constexpr bool isLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Byte length of the character that starts at index i (0-based): 2 for a lead byte followed by
// another byte, else 1. A lead byte at the very end counts as one byte.
inline std::size_t charLength(std::string_view s, std::size_t i) {
    return (isLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
}

namespace detail {
// sjisPos's search: sixteen bytes at a time, then the walk back over lead bytes (SjisText.cpp).
std::size_t sjisPosSearch(std::string_view text, std::string_view marker, std::size_t from);
} // namespace detail

// 1-based position of the first occurrence of marker in text that starts on a character boundary
// at or after 1-based position from; 0 when there is none. An empty marker occurs nowhere.
inline std::size_t sjisPos(std::string_view text, std::string_view marker, std::size_t from = 1) {
    // Most searches are for one byte near a line's start after blanks and digits (a move line's
    // "*", a starting hand's "["): met before any byte that could lead a double-byte character, it
    // starts a character, and no search is set up. The first sixteen bytes at most.
    if (marker.size() == 1 && from == 1) {
        const std::size_t n = text.size() < 16 ? text.size() : 16;
        for (std::size_t i = 0; i < n; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c == static_cast<unsigned char>(marker[0]))
                return i + 1;
            if (isLeadByte(c))
                break;
        }
    }
    return detail::sjisPosSearch(text, marker, from);
}

// As sjisPos, with ASCII letters compared without regard to case. Bytes of double-byte characters
// are compared exactly.
std::size_t sjisPosNoCase(std::string_view text, std::string_view marker, std::size_t from = 1);

// 1-based position of the last occurrence of marker on a character boundary; 0 when none.
std::size_t sjisLastPos(std::string_view text, std::string_view marker);

inline bool sjisContains(std::string_view text, std::string_view marker) {
    return sjisPos(text, marker) != 0;
}

// Up to four markers (none empty) looked for at once at any byte, on a character boundary or
// not: one pass over the bytes that tells most lines apart before any search on character
// boundaries (false: no marker can match there; true: a search must tell).
class MarkerBytes {
public:
    constexpr MarkerBytes(std::string_view a, std::string_view b, std::string_view c = {},
                          std::string_view d = {})
        : markers_{a, b, c.empty() ? a : c, d.empty() ? a : d} {
        for (std::size_t k = 0; k < markers_.size(); ++k)
            firsts_[k].fill(markers_[k].front());
    }

    bool heldIn(std::string_view text) const;

private:
    std::array<std::string_view, 4> markers_;
    // Each marker's first byte sixteen times, as the sixteen-byte pass compares it.
    alignas(16) std::array<std::array<char, 16>, 4> firsts_{};
};

// Text without the bytes below 0x21 at its start ("leading blanks").
std::string_view trimLeadingBlanks(std::string_view text);

// Up to count bytes of text from 1-based position pos (Pascal Copy semantics: a position past the
// end gives an empty text, a count past the end is cut). Byte-exact: it may split a character.
std::string_view copyBytes(std::string_view text, std::size_t pos, std::size_t count);

// The longest start of text of at most width bytes that ends on a character boundary: a
// double-byte character that would not fit whole is left out.
std::string_view cutWhole(std::string_view text, std::size_t width);

// ASCII lower case of single-byte characters; double-byte characters stay as they are.
std::string sjisLower(std::string_view text);

} // namespace zuvex::score
