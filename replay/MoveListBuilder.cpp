#include "replay/MoveListBuilder.h"

#include "replay/SeatRotation.h"
#include "score/RiichiMoves.h"
#include "score/ScoreLayout.h"
#include "score/SjisText.h"

#include <cstddef>
#include <utility>

namespace zuvex::replay {

namespace {

using score::copyBytes;
using score::sjisPos;

namespace layout = score::layout;

// A starting hand holds whole tile codes: 254 of the 255 bytes read.
constexpr std::size_t kHandBytes = 254;

std::string_view cutAtBlank(std::string_view text) {
    const std::size_t b = sjisPos(text, " ");
    return b == 0 ? text : text.substr(0, b - 1);
}

template <class Record> std::string_view lineAt(const Record& record, std::size_t i) {
    return i < record.size() ? std::string_view(record[i]) : std::string_view{};
}

template <class Record> StartingTexts startingTextsOf(const Record& record, bool sannin) {
    StartingTexts texts;
    const int n = playerCount(sannin);
    const std::size_t c = sjisPos(lineAt(record, 2), "[");
    for (int p = 1; p <= n; ++p) {
        const std::string_view hand =
            copyBytes(lineAt(record, static_cast<std::size_t>(p + 1)), c + 5, kHandBytes);
        texts.hands[static_cast<std::size_t>(p)] = hand.substr(0, hand.size() & ~std::size_t{1});
    }
    const std::string_view doraLine = lineAt(record, static_cast<std::size_t>(n + 2));
    const std::size_t p = sjisPos(doraLine, layout::kDora);
    const std::size_t q = sjisPos(doraLine, layout::kUraDora);
    if (p > 0) {
        // Without "[裏ドラ]" the dora list runs to the end of the line.
        const std::size_t end = q > p ? q : doraLine.size() + 1;
        const std::size_t from = p + layout::kDora.size();
        if (end > from)
            texts.dora = cutAtBlank(copyBytes(doraLine, from, end - from));
    }
    if (q > 0)
        texts.ura = cutAtBlank(copyBytes(doraLine, q + layout::kUraDora.size(), 16));
    return texts;
}

} // namespace

StartingTexts startingTexts(const std::vector<std::string>& record, bool sannin) {
    return startingTextsOf(record, sannin);
}

StartingTexts startingTexts(std::span<const std::string_view> record, bool sannin) {
    return startingTextsOf(record, sannin);
}

std::string moveTokenError(std::string_view token) {
    if (token.empty() || token[0] < '0' || token[0] > '9') {
        const std::size_t len = token.empty() ? 0 : score::charLength(token, 0);
        return layout::notIntegerMessage(token.substr(0, len));
    }
    return {};
}

std::string_view moveLineOf(std::string_view token, bool sannin, std::string& room) {
    const int player = token[0] - '0';
    if (player >= 1 && player <= playerCount(sannin))
        return token;
    // A player the game does not have sits nowhere: seat digit 0, as the end token.
    room.assign(token);
    room[0] = '0';
    return room;
}

BuildResult buildMoveList(const std::vector<std::string>& record, bool sannin, MoveList& moves) {
    moves.lines.clear();
    // The move lines' tokens, split as the score layer splits them for its riichi count. A hand
    // past the wall's bound is refused before anything is built from it.
    const auto tokens = score::moveTokens(record, playerCount(sannin));
    if (tokens.size() > score::kMaxHandMoves)
        return {score::kTooManyMoves};
    std::string room;
    for (const std::string_view token : tokens) {
        if (std::string error = moveTokenError(token); !error.empty())
            return {std::move(error)};
        moves.lines.emplace_back(moveLineOf(token, sannin, room));
    }
    moves.lines.emplace_back("0E");
    moves.lines.emplace_back("[END]");
    return {};
}

} // namespace zuvex::replay
