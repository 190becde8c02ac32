#include "stats/HandTally.h"

namespace zuvex::stats {

void HandTally::reset() {
    seats_ = {};
    prevSeat_ = 0;
    prevAction_ = 0;
    ronFrom_ = 0;
}

void HandTally::move(std::string_view token) {
    const int s = (token.size() >= 2 && token[0] >= '1' && token[0] <= '4') ? token[0] - '0' : 0;
    const char action = s != 0 ? token[1] : 0;
    if (s != 0) {
        Seat& me = seats_[static_cast<std::size_t>(s - 1)];
        // A call takes the discard right before it; a kan right after another seat's discard is
        // an open kan (an added or closed kan follows the seat's own draw).
        const bool onDiscard =
            prevSeat_ != 0 && prevSeat_ != s && (prevAction_ == 'd' || prevAction_ == 'D');
        switch (action) {
        case 'N':
        case 'C':
        case 'K':
            if (onDiscard)
                me.called = true;
            break;
        case 'R':
            me.riichi = true;
            break;
        case 'A':
            me.won = true;
            if (prevAction_ == 'A') {
                if (ronFrom_ != 0) // a second win on the same tile
                    seats_[static_cast<std::size_t>(ronFrom_ - 1)].dealtIn = true;
            } else if (prevSeat_ == s) {
                me.tsumo = true; // on its own draw (the replacement draw after a kan too)
                ronFrom_ = 0;
            } else if (prevSeat_ != 0 &&
                       (prevAction_ == 'd' || prevAction_ == 'D' || prevAction_ == 'K')) {
                ronFrom_ = prevSeat_; // a discard, or a kan robbed
                seats_[static_cast<std::size_t>(ronFrom_ - 1)].dealtIn = true;
            } else {
                ronFrom_ = 0;
            }
            break;
        default:
            break;
        }
    }
    // A second win keeps the tile of the first as the one it took.
    if (!(action == 'A' && prevAction_ == 'A')) {
        prevSeat_ = s;
        prevAction_ = action;
    }
}

} // namespace zuvex::stats
