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
    // A token without a player, or a digit alone, is no move. Field by field, here and below:
    // the token then stays in registers.
    if (t.player == 0 || t.letter == '\0') {
        t.player = 0;
        t.letter = '\0';
        t.action = MoveAction::Other;
        t.tile = {};
    }
    riichi_.next(t);
    // Draws and discards, nearly every token, only set the scene for the next one.
    if (t.player != 0 && t.action != MoveAction::Draw && !t.isDiscard())
        claim(t);
    before_.player = t.player;
    before_.letter = t.letter;
    before_.action = t.action;
    before_.tile = {};
    // Only a discard's tile is ever asked for (a call on it). Its bytes are kept: the view points
    // into a line that may be gone by the next token.
    if (t.isDiscard() && t.tile.size() == 2) {
        beforeTile_ = {t.tile[0], t.tile[1]};
        before_.tile = std::string_view(beforeTile_.data(), beforeTile_.size());
    }
}

void HandTally::claim(score::MoveToken t) {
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

} // namespace zuvex::stats
