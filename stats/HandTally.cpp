#include "stats/HandTally.h"

namespace zuvex::stats {

void HandTally::reset() {
    seats_ = {};
    prevSeat_ = 0;
    prevAction_ = 0;
    ronFrom_ = 0;
    riichiCheck_ = 0;
    riichiDiscarded_ = {};
}

void HandTally::moves(std::string_view tokens) {
    // A byte walk rather than a search per blank: tokens are a few bytes long, and this loop
    // runs over most of the bytes of a score file.
    const char* p = tokens.data();
    const char* const end = p + tokens.size();
    while (p < end) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        const bool seated = *p >= '1' && *p <= '4' && p + 1 < end;
        const int seat = seated ? *p - '0' : 0;
        const char action = seated ? p[1] : 0;
        if (riichiCheck_ != 0)
            settleRiichi(seat, action);
        if (action == 'G') {
            // Draws and discards, nearly every token, only set the scene for the next one.
            prevSeat_ = seat;
            prevAction_ = action;
        } else if (action == 'd' || action == 'D') {
            prevSeat_ = seat;
            prevAction_ = action;
            const auto i = static_cast<std::size_t>(seat - 1);
            if (seats_[i].riichi && !riichiDiscarded_[i]) {
                // The riichi discard: it stands unless the next token wins on it.
                riichiDiscarded_[i] = true;
                seats_[i].riichiStood = true;
                riichiCheck_ = seat;
            }
        } else {
            move(seat, action);
        }
        p += seated ? 2 : 1;
        while (p < end && *p != ' ')
            ++p;
    }
}

void HandTally::settleRiichi(int seat, char action) {
    if (action == 'A' && seat != riichiCheck_)
        seats_[static_cast<std::size_t>(riichiCheck_ - 1)].riichiStood = false;
    riichiCheck_ = 0;
}

void HandTally::move(int s, char action) {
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
