/*
 * Finds one hand by its 1-based game and hand numbers and gathers what a replay needs: index, game
 * view, hand record and front seat. The checks go from file to game to hand to seat, each resting
 * on the one before, and the first that fails ends the search.
 */
#include "cli/TracedHand.h"

#include "cli/CliArgs.h"
#include "score/RiichiMoves.h"

namespace zuvex::cli {

std::optional<TracedHand> openTracedHand(const std::string& file, long long game, long long hand,
                                         std::optional<long long> front, CliOutput& out,
                                         int& status) {
    // Set first, so that the early returns count as an error by themselves; only the front check
    // raises it to 2.
    status = 1;
    TracedHand t{score::ScoreIndex::open(file), {}, 0, {}, 0};
    if (!t.index.ok()) {
        out.error(file, t.index.error());
        return std::nullopt;
    }
    if (!holdsScoreText(out, t.index, file))
        return std::nullopt;
    if (!gameRow(out, t.index, static_cast<std::size_t>(game)))
        return std::nullopt;
    t.view = score::GameView::build(t.index, static_cast<std::size_t>(game - 1));
    // Only the upper end is compared, so hand must be at least 1 on entry: of 8 hands, hand 8
    // becomes row 7.
    if (static_cast<std::size_t>(hand) > t.view.handLines.size()) {
        out.error("no hand " + std::to_string(hand) + " in game " + std::to_string(game) +
                      " (it lists " + std::to_string(t.view.handLines.size()) + ")",
                  t.view.error);
        return std::nullopt;
    }
    t.row = static_cast<std::size_t>(hand - 1);
    t.record = score::HandView::build(t.index, t.view.handLines[t.row]);
    if (!t.record.ok()) {
        out.error("hand " + std::to_string(hand), t.record.error);
        return std::nullopt;
    }
    if (!t.record.traceable()) {
        out.error("hand " + std::to_string(hand) + " cannot be traced (" +
                  (t.record.tooManyMoves ? score::kTooManyMoves : "fewer than 3 lines") + ")");
        return std::nullopt;
    }
    // With 3 players, 3 is refused; a negative front passes and falls to the default below.
    if (front && *front >= t.view.playerCount) {
        out.error("--front '" + std::to_string(*front) + "': a player row from 0 to " +
                  std::to_string(t.view.playerCount - 1) + " (the game has " +
                  std::to_string(t.view.playerCount) + " players)");
        status = 2;
        return std::nullopt;
    }
    t.front = front && *front >= 0 ? static_cast<int>(*front)
                                   : (t.view.frontSeat >= 0 ? t.view.frontSeat : 0);
    status = 0;
    return t;
}

} // namespace zuvex::cli
