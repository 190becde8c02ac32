#include "replay/TraceSeek.h"

#include <algorithm>

namespace zuvex::replay {

int TraceSeek::position() const {
    return std::clamp(driver_.nextMove(), 0, moveCount());
}

bool TraceSeek::seek(int target) {
    target = std::clamp(target, 0, moveCount());
    int now = position();
    if (target < now) {
        // Back by replaying from the start: the backward step leaves the current-player marker
        // on the seat of the move it took back, so only a replay gives the very picture that
        // playing forward to target gives.
        if (!restart_())
            return false;
        now = 0;
    }
    if (!driver_.loaded() && target < moveCount()) {
        // An ended trace (or one rewound past its start) is loaded again, stepping forward.
        driver_.rewindPressed();
    }
    driver_.rewindReleased();
    for (; now < target; ++now)
        if (driver_.forwardTick() == TickResult::Stop)
            break;
    return true;
}

} // namespace zuvex::replay
