/*
 * Matches the names in a hand header to seats by comparing point changes with the hand's moves.
 * layout::headerPairs supplies names and changes, moveTokens the moves, and SeatFiller writes into
 * the caller's array. Evidence from the win comes before filling by order, which could otherwise
 * give a winner's name the wrong seat. Entries already filled are kept, so earlier calls take
 * precedence.
 */
#include "score/SeatNames.h"

#include "score/RiichiMoves.h"
#include "score/ScoreLayout.h"
#include "score/SjisText.h"

#include <algorithm>

namespace zuvex::score {

namespace {

// "4d" gives 4 in a four-player game but 0 in a three-player one. A nonzero result also guarantees
// a second byte, so callers may read token[1].
int playerOf(std::string_view token, int playerCount) {
    if (token.size() < 2 || token[0] < '1' || token[0] > '0' + playerCount)
        return 0;
    return token[0] - '0';
}

class SeatFiller {
public:
    SeatFiller(std::array<std::string, 4>& names, int playerCount)
        : names_(names), playerCount_(playerCount) {}

    bool placed(std::string_view name) const {
        const std::string stored = std::string(name) + " ";
        return std::find(names_.begin(), names_.end(), stored) != names_.end();
    }

    void place(int seat, std::string_view name) {
        // Seat 0, which firstFree returns when every seat is named, is ignored here.
        if (seat < 1 || seat > playerCount_ || name.empty() || placed(name))
            return;
        std::string& entry = names_[static_cast<std::size_t>(seat - 1)];
        if (entry.empty())
            entry = std::string(name) + " ";
    }

    int firstFree() const {
        for (int n = 0; n < playerCount_; ++n)
            if (names_[static_cast<std::size_t>(n)].empty())
                return n + 1;
        return 0;
    }

private:
    std::array<std::string, 4>& names_;
    int playerCount_;
};

} // namespace

void nameSeatsFromHeader(std::array<std::string, 4>& names, const std::vector<std::string>& record,
                         int playerCount) {
    if (record.empty())
        return;
    const auto pairs = layout::headerPairs(trimLeadingBlanks(record[0]));
    if (pairs.empty())
        return;
    SeatFiller seats(names, playerCount);
    const auto tokens = moveTokens(record, playerCount);

    std::size_t firstWin = tokens.size();
    int winner = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (playerOf(tokens[i], playerCount) != 0 && tokens[i][1] == 'A') {
            winner = playerOf(tokens[i], playerCount);
            // winner moves on to the last "A" while firstWin stays at the first: after "1d", "2A",
            // "3A" the winner is 3 and the discard is still found at "1d".
            firstWin = std::min(firstWin, i);
        }
    if (winner != 0) {
        std::size_t best = 0;
        for (std::size_t k = 1; k < pairs.size(); ++k)
            if (pairs[k].change > pairs[best].change)
                best = k;
        seats.place(winner, pairs[best].name);

        const std::string_view before = firstWin > 0 ? tokens[firstWin - 1] : std::string_view{};
        const int discarder = playerOf(before, playerCount);
        if (discarder != 0 && discarder != winner &&
            (before[1] == 'd' || before[1] == 'D' || before[1] == 'K')) {
            std::size_t worst = 0;
            for (std::size_t k = 1; k < pairs.size(); ++k)
                if (pairs[k].change < pairs[worst].change)
                    worst = k;
            seats.place(discarder, pairs[worst].name);
        }
    }

    // With A +8000, B -8000, C 0 and D 0, winner 3 and discarder 1, empty seats end as B, C, A, D.
    if (pairs.size() == static_cast<std::size_t>(playerCount))
        for (const auto& pair : pairs)
            if (!seats.placed(pair.name))
                seats.place(seats.firstFree(), pair.name);
}

} // namespace zuvex::score
