/*
 * Converts a whole string in one iconv call, on a descriptor opened for that call alone, and
 * throws rather than return partial text.
 */
#pragma once
// CP932 bytes of UTF-8 text: fixtures are written readably, the program reads CP932.
#include <iconv.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace zuvex::test {

inline std::string sj(std::string_view utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("no CP932 converter");
    std::string in(utf8);
    std::string out(in.size() * 2 + 4, '\0');
    char* inp = in.data();
    std::size_t inLeft = in.size();
    char* o = out.data();
    std::size_t outLeft = out.size();
    const std::size_t r = iconv(cd, &inp, &inLeft, &o, &outLeft);
    // Closed before the result is checked, so the throw below does not leak the descriptor.
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1))
        throw std::runtime_error("not convertible to CP932: " + std::string(utf8));
    // iconv leaves the unused room in outLeft: ドラ is 6 bytes in, 16 reserved, 12 left, so 4 stay.
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace zuvex::test
