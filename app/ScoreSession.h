#pragma once
// The current score text and what is chosen in it: the index with its game list, the view of
// the chosen game and the view of the chosen hand. A new text replaces all of it; a new game
// replaces the game and drops the hand.
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"

#include <optional>

namespace zuvex::app {

class ScoreSession {
public:
    // Makes index the current score text; nothing is chosen afterwards.
    void replaceText(score::ScoreIndex index);
    const score::ScoreIndex& index() const { return index_; }
    bool hasText() const { return !index_.path().empty(); }

    // Builds the view of game row (0-based, < index().gameCount()) and makes it the chosen game.
    const score::GameView& chooseGame(std::size_t row, const score::GameViewOptions& options);
    // Builds the view of hand row (0-based, < game().handLines.size()) of the chosen game.
    const score::HandView& chooseHand(std::size_t row);

    bool hasGame() const { return game_.has_value(); }
    bool hasHand() const { return hand_.has_value(); }
    // Precondition: hasGame() / hasHand().
    const score::GameView& game() const { return *game_; }
    const score::HandView& hand() const { return *hand_; }
    std::size_t gameRow() const { return gameRow_; }
    std::size_t handRow() const { return handRow_; }

private:
    score::ScoreIndex index_;
    std::optional<score::GameView> game_;
    std::optional<score::HandView> hand_;
    std::size_t gameRow_ = 0;
    std::size_t handRow_ = 0;
};

} // namespace zuvex::app
