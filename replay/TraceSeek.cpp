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
        // Back by a fresh start and forward ticks: the trace then goes through exactly what that
        // many forward ticks go through.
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
