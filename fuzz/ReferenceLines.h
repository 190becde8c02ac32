#pragma once
// The line rules of score text written out the plain way, byte by byte, as the oracle the fast
// reader (8192-byte buffer, SIMD scan, lines that cross the buffer) is compared with: a line ends
// at CR, CR LF or a lone LF; 0x1A ends the text; a last line without a line end is a line.
#include <cstdint>
#include <string_view>
#include <vector>

namespace zuvex::fuzz {

struct ReferenceLine {
    std::int64_t offset = 0;
    std::string_view text;
};

inline std::vector<ReferenceLine> referenceLines(std::string_view bytes) {
    std::vector<ReferenceLine> lines;
    std::size_t i = 0;
    while (i < bytes.size() && bytes[i] != '\x1A') {
        const std::size_t start = i;
        while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n' && bytes[i] != '\x1A')
            ++i;
        lines.push_back({static_cast<std::int64_t>(start), bytes.substr(start, i - start)});
        if (i < bytes.size() && bytes[i] == '\r') {
            ++i;
            if (i < bytes.size() && bytes[i] == '\n')
                ++i;
        } else if (i < bytes.size() && bytes[i] == '\n') {
            ++i;
        }
    }
    return lines;
}

} // namespace zuvex::fuzz
