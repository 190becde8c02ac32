/*
 * Keeps the chosen game and hand in step with the score text: each choice is built anew from the
 * index, and chooseHand needs chooseGame to have run first.
 */
#include "app/ScoreSession.h"

namespace zuvex::app {

void ScoreSession::replaceText(score::ScoreIndex index) {
    index_ = std::move(index);
    game_.reset();
    hand_.reset();
    gameRow_ = handRow_ = 0;
}

const score::GameView& ScoreSession::chooseGame(std::size_t row,
                                                const score::GameViewOptions& options) {
    hand_.reset();
    handRow_ = 0;
    game_ = score::GameView::build(index_, row, options);
    gameRow_ = row;
    return *game_;
}

const score::HandView& ScoreSession::chooseHand(std::size_t row) {
    // at() throws for a row outside the game's hand lines; the former hand then stays chosen.
    hand_ = score::HandView::build(index_, game_->handLines.at(row));
    handRow_ = row;
    return *hand_;
}

} // namespace zuvex::app
