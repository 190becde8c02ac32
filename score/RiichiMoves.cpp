#include "score/RiichiMoves.h"

#include "score/MoveToken.h"
#include "score/SjisText.h"

namespace zuvex::score {

std::vector<std::string_view> moveTokens(const std::vector<std::string>& record, int playerCount) {
    std::vector<std::string_view> tokens;
    for (std::size_t i = static_cast<std::size_t>(playerCount + 3); i < record.size(); ++i) {
        const std::string_view line = record[i];
        const std::size_t star = sjisPos(line, "*");
        if (star == 0)
            break;
        forEachMoveToken(copyBytes(line, star + 2, line.size()),
                         [&](std::string_view token) { tokens.push_back(token); });
    }
    return tokens;
}

std::array<bool, 4> stoodRiichis(const std::vector<std::string_view>& tokens) {
    RiichiStanding riichi;
    for (const std::string_view token : tokens)
        riichi.next(readMoveToken(token));
    return riichi.stood();
}

} // namespace zuvex::score
