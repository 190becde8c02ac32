#include "score/MoveToken.h"

namespace zuvex::score {

namespace {

MoveAction actionOf(char letter) {
    switch (letter) {
    case 'G':
        return MoveAction::Draw;
    case 'd':
        return MoveAction::Discard;
    case 'D':
        return MoveAction::DiscardDrawn;
    case 'N':
        return MoveAction::Pon;
    case 'C':
        return MoveAction::Chi;
    case 'K':
        return MoveAction::Kan;
    case 'R':
        return MoveAction::Riichi;
    case 'A':
        return MoveAction::Win;
    case 'E':
        return MoveAction::End;
    default:
        return MoveAction::Other;
    }
}

// The two-byte field at 0-based byte offset at; empty when the token is too short for it.
std::string_view fieldAt(std::string_view token, std::size_t at) {
    return token.size() >= at + 2 ? token.substr(at, 2) : std::string_view{};
}

} // namespace

MoveToken readMoveToken(std::string_view token) {
    MoveToken t;
    t.player = (!token.empty() && token[0] >= '1' && token[0] <= '4') ? token[0] - '0' : 0;
    t.letter = token.size() >= 2 ? token[1] : '\0';
    t.action = actionOf(t.letter);
    t.tile = fieldAt(token, 2);
    t.tile2 = fieldAt(token, 4);
    return t;
}

int discardTakenFrom(const MoveToken& call, const MoveToken& before) {
    const bool takes = before.player != 0 && before.player != call.player && before.isDiscard() &&
                       before.tile.size() == 2;
    return takes ? before.player : 0;
}

void RiichiStanding::next(const MoveToken& token) {
    const int p = token.letter != '\0' ? token.player : 0;
    if (discarded_ != 0) {
        if (p != 0 && p != discarded_ && token.action == MoveAction::Win)
            stood_[static_cast<std::size_t>(discarded_ - 1)] = false;
        discarded_ = 0;
    }
    if (p == 0)
        return;
    const auto n = static_cast<std::size_t>(p - 1);
    if (token.action == MoveAction::Riichi) {
        declared_[n] = true;
    } else if (declared_[n] && token.isDiscard()) {
        declared_[n] = false;
        stood_[n] = true;
        discarded_ = p;
    }
}

} // namespace zuvex::score
