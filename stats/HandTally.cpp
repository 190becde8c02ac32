#include "stats/HandTally.h"

namespace zuvex::stats {

using score::MoveAction;

void HandTally::reset() {
    seats_ = {};
    riichi_ = {};
    before_ = {};
    ronFrom_ = 0;
}

void HandTally::moves(std::string_view tokens) {
    score::forEachMoveToken(tokens,
                            [this](std::string_view text) { token(score::readMoveToken(text)); });
}

void HandTally::token(score::MoveToken t) {
    if (t.player == 0 || t.letter == '\0')
        t = {}; // no move: a token without a player, or a digit alone
    riichi_.next(t);
    if (t.player != 0) {
        Seat& me = seats_[static_cast<std::size_t>(t.player - 1)];
        switch (t.action) {
        case MoveAction::Pon:
        case MoveAction::Chi:
        case MoveAction::Kan:
            // An added or closed kan follows the seat's own draw: it takes no discard.
            if (score::discardTakenFrom(t, before_) != 0)
                me.called = true;
            break;
        case MoveAction::Riichi:
            me.riichi = true;
            break;
        case MoveAction::Win:
            me.won = true;
            if (before_.action == MoveAction::Win) {
                if (ronFrom_ != 0) // a second win on the same tile
                    seats_[static_cast<std::size_t>(ronFrom_ - 1)].dealtIn = true;
            } else if (before_.player == t.player) {
                me.tsumo = true; // on its own draw (the replacement draw after a kan too)
                ronFrom_ = 0;
            } else if (before_.player != 0 &&
                       (before_.isDiscard() || before_.action == MoveAction::Kan)) {
                ronFrom_ = before_.player; // a discard, or a kan robbed
                seats_[static_cast<std::size_t>(ronFrom_ - 1)].dealtIn = true;
            } else {
                ronFrom_ = 0;
            }
            break;
        default:
            break;
        }
    }
    for (std::size_t i = 0; i < seats_.size(); ++i)
        seats_[i].riichiStood = riichi_.stood()[i];
    before_ = t;
    // Keep the tile's bytes: the view points into a line that may be gone by the next token.
    const std::size_t n = t.tile.copy(beforeTile_.data(), beforeTile_.size());
    before_.tile = std::string_view(beforeTile_.data(), n);
    before_.tile2 = {};
}

} // namespace zuvex::stats
