#include "score/RiichiMoves.h"

#include "score/MoveToken.h"
#include "score/ScoreLayout.h"
#include "score/SjisText.h"

#include <algorithm>

namespace zuvex::score {

namespace {

constexpr std::string_view kRon = "\x83\x8D\x83\x93";   // ロン
constexpr std::string_view kTsumo = "\x83\x63\x83\x82"; // ツモ

std::string_view tokenText(std::string_view line) {
    return moveLineText(line, sjisPos(line, "*"));
}

template <class Record>
std::vector<std::string_view> moveTokensOf(const Record& record, int playerCount) {
    std::vector<std::string_view> tokens;
    const auto first = static_cast<std::size_t>(playerCount + 3);
    // A move line holds at most 14 tokens or so: the vector grows once for most hands.
    if (record.size() > first)
        tokens.reserve(std::min<std::size_t>((record.size() - first) * 15, kMaxHandMoves + 1));
    forEachHandToken(record, playerCount, [&](std::string_view token) { tokens.push_back(token); });
    return tokens;
}

template <class Record>
bool winCutOffOf(const Record& record, const std::vector<std::string_view>& tokens) {
    if (record.size() < 2 || !outcomeNamesWin(record[1]))
        return false;
    return std::none_of(tokens.begin(), tokens.end(), showsWin);
}

template <class Record>
std::string_view moveProblemOf(const Record& record, const std::vector<std::string_view>& tokens) {
    if (tokens.size() > kMaxHandMoves)
        return kTooManyMoves;
    if (winCutOffOf(record, tokens))
        return kWinCutOff;
    return {};
}

} // namespace

std::vector<std::string_view> moveTokens(const std::vector<std::string>& record, int playerCount) {
    return moveTokensOf(record, playerCount);
}

std::vector<std::string_view> moveTokens(std::span<const std::string_view> record,
                                         int playerCount) {
    return moveTokensOf(record, playerCount);
}

bool movesPastBound(const std::vector<std::string>& record) {
    std::size_t count = 0;
    for (std::size_t i = 2; i < record.size() && count <= kMaxHandMoves; ++i)
        forEachMoveToken(tokenText(record[i]), [&](std::string_view) { ++count; });
    return count > kMaxHandMoves;
}

bool outcomeNamesWin(std::string_view outcomeLine) {
    return !sjisContains(outcomeLine, layout::kRyukyoku) &&
           (sjisContains(outcomeLine, kRon) || sjisContains(outcomeLine, kTsumo));
}

bool winCutOff(const std::vector<std::string>& record,
               const std::vector<std::string_view>& tokens) {
    return winCutOffOf(record, tokens);
}

bool winCutOff(std::span<const std::string_view> record,
               const std::vector<std::string_view>& tokens) {
    return winCutOffOf(record, tokens);
}

std::string_view moveProblem(const std::vector<std::string>& record, int playerCount) {
    return moveProblem(record, moveTokens(record, playerCount));
}

std::string_view moveProblem(const std::vector<std::string>& record,
                             const std::vector<std::string_view>& tokens) {
    return moveProblemOf(record, tokens);
}

std::string_view moveProblem(std::span<const std::string_view> record,
                             const std::vector<std::string_view>& tokens) {
    return moveProblemOf(record, tokens);
}

std::array<bool, 4> stoodRiichis(const std::vector<std::string_view>& tokens) {
    RiichiStanding riichi;
    for (const std::string_view token : tokens)
        riichi.next(readMoveToken(token));
    return riichi.stood();
}

std::array<bool, 4> stoodRiichis(const std::vector<std::string>& record, int playerCount) {
    // Most hands have no riichi: a byte search of the move lines for the letter settles them
    // without reading every token (the game view asks for every hand).
    bool anyR = false;
    for (auto i = static_cast<std::size_t>(std::max(playerCount + 3, 0));
         i < record.size() && !anyR; ++i)
        anyR = record[i].find('R') != std::string::npos;
    if (!anyR)
        return {};
    // The tokens before the first riichi change nothing (RiichiStanding waits for an "nR"):
    // move lines without an R byte before it are only counted, for the bound of forEachHandToken.
    RiichiStanding riichi;
    std::size_t count = 0;
    bool reading = false;
    for (auto i = static_cast<std::size_t>(std::max(playerCount + 3, 0)); i < record.size(); ++i) {
        const std::string_view line = record[i];
        const std::size_t star = sjisPos(line, "*");
        if (star == 0)
            break;
        const std::string_view text = moveLineText(line, star);
        reading = reading || text.find('R') != std::string_view::npos;
        if (!reading) {
            // forEachMoveToken's tokens: one more than the blanks, none in an empty text.
            count += text.empty()
                         ? 0
                         : static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')) + 1;
            if (count > kMaxHandMoves)
                break;
            continue;
        }
        bool past = false;
        forEachMoveToken(text, [&](std::string_view token) {
            if (past)
                return;
            // Between riichi most tokens are only counted.
            if (!riichi.idle() || (token.size() >= 2 && token[1] == 'R'))
                riichi.next(readMoveToken(token));
            past = ++count > kMaxHandMoves;
        });
        if (past)
            break;
    }
    return riichi.stood();
}

} // namespace zuvex::score
