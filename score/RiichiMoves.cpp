#include "score/RiichiMoves.h"

#include "score/ScoreLayout.h"
#include "score/SjisText.h"

namespace zuvex::score {

namespace {

constexpr std::string_view kRon = "\x83\x8D\x83\x93";   // ロン
constexpr std::string_view kTsumo = "\x83\x63\x83\x82"; // ツモ

// The tokens after a move line's "*" (empty for a line without one), trailing blanks dropped.
std::string_view tokenText(std::string_view line) {
    const std::size_t star = sjisPos(line, "*");
    if (star == 0)
        return {};
    std::string_view rest = copyBytes(line, star + 2, line.size());
    while (!rest.empty() && rest.back() == ' ')
        rest.remove_suffix(1);
    return rest;
}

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
        if (sjisPos(line, "*") == 0)
            break;
        std::string_view rest = tokenText(line);
        while (!rest.empty()) {
            if (tokens.size() > kMaxHandMoves)
                return tokens;
            // 0x20 is never the second byte of a character, so a byte search splits safely.
            const std::size_t blank = rest.find(' ');
            tokens.push_back(rest.substr(0, blank));
            rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
        }
    }
    return tokens;
}

bool movesPastBound(const std::vector<std::string>& record) {
    std::size_t count = 0;
    for (std::size_t i = 2; i < record.size(); ++i) {
        std::string_view rest = tokenText(record[i]);
        while (!rest.empty()) {
            if (++count > kMaxHandMoves)
                return true;
            const std::size_t blank = rest.find(' ');
            rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
        }
    }
    return false;
}

bool outcomeNamesWin(std::string_view outcomeLine) {
    return !sjisContains(outcomeLine, layout::kRyukyoku) &&
           (sjisContains(outcomeLine, kRon) || sjisContains(outcomeLine, kTsumo));
}

bool winCutOff(const std::vector<std::string>& record,
               const std::vector<std::string_view>& tokens) {
    if (record.size() < 2 || !outcomeNamesWin(record[1]))
        return false;
    for (const std::string_view t : tokens)
        if (playerOf(t) != 0 && t[1] == 'A')
            return false;
    return true;
}

std::string_view moveProblem(const std::vector<std::string>& record, int playerCount) {
    const auto tokens = moveTokens(record, playerCount);
    if (tokens.size() > kMaxHandMoves)
        return kTooManyMoves;
    if (winCutOff(record, tokens))
        return kWinCutOff;
    return {};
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
