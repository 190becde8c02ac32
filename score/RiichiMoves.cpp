#include "score/RiichiMoves.h"

#include "score/SjisText.h"

namespace zuvex::score {

namespace {

// The player (1..4) a token belongs to, or 0 for a token of another shape.
int playerOf(std::string_view token) {
    if (token.size() < 2 || token[0] < '1' || token[0] > '4')
        return 0;
    return token[0] - '0';
}

} // namespace

std::vector<std::string_view> moveTokens(const std::vector<std::string>& record, int playerCount) {
    std::vector<std::string_view> tokens;
    for (std::size_t i = static_cast<std::size_t>(playerCount + 3); i < record.size(); ++i) {
        const std::string_view line = record[i];
        const std::size_t star = sjisPos(line, "*");
        if (star == 0)
            break;
        std::string_view rest = copyBytes(line, star + 2, line.size());
        while (!rest.empty() && rest.back() == ' ')
            rest.remove_suffix(1);
        while (!rest.empty()) {
            // 0x20 is never the second byte of a character, so a byte search splits safely.
            const std::size_t blank = rest.find(' ');
            tokens.push_back(rest.substr(0, blank));
            rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
        }
    }
    return tokens;
}

std::array<bool, 4> stoodRiichis(const std::vector<std::string_view>& tokens) {
    std::array<bool, 4> stood{};
    std::array<bool, 4> declared{}; // riichi said, its discard not yet made
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const int p = playerOf(tokens[i]);
        if (p == 0)
            continue;
        const auto n = static_cast<std::size_t>(p - 1);
        const char kind = tokens[i][1];
        if (kind == 'R') {
            declared[n] = true;
        } else if (declared[n] && (kind == 'd' || kind == 'D')) {
            declared[n] = false;
            const int next = i + 1 < tokens.size() ? playerOf(tokens[i + 1]) : 0;
            const bool wonOn = next != 0 && next != p && tokens[i + 1][1] == 'A';
            stood[n] = !wonOn;
        }
    }
    return stood;
}

} // namespace zuvex::score
