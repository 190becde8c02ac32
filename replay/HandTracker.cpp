/*
 * Copies each seat's hand and melds from a replay state, then lets playOnTiles change them move by
 * move; start comes before play.
 */
#include "replay/HandTracker.h"

namespace zuvex::replay {

void HandTracker::start(const ReplayState& state) {
    for (std::size_t s = 0; s < seats_.size(); ++s) {
        seats_[s].hand = state.concealed[s];
        seats_[s].melds = state.melds[s];
    }
}

KanKind HandTracker::play(const Move& m) {
    if (m.seat < 1 || m.seat > 4 || m.listEnd)
        return KanKind::None;
    return playOnTiles(m, seats_[static_cast<std::size_t>(m.seat)]).kan;
}

} // namespace zuvex::replay
