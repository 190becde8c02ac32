/*
 * Tells whose discard a call takes; call's own letter goes unchecked, so the caller must ensure
 * it.
 */
#include "score/MoveToken.h"

namespace zuvex::score {

int discardTakenFrom(const MoveToken& call, const MoveToken& before) {
    const bool takes = before.player != 0 && before.player != call.player && before.isDiscard() &&
                       before.tile.size() == 2;
    return takes ? before.player : 0;
}

} // namespace zuvex::score
