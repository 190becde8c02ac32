#pragma once
// Random bytes from an alphabet, for comparing line splitters: 0x1A (the text's end) is kept
// rare, so that most texts run to their end.
#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace zuvex::test {

inline std::string randomText(std::mt19937& rng, std::size_t size, std::string_view alphabet) {
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        char c = alphabet[rng() % alphabet.size()];
        if (c == '\x1A' && rng() % 8 != 0)
            c = 'c';
        text += c;
    }
    return text;
}

} // namespace zuvex::test
