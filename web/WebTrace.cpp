/*
 * Plays a hand through a model that can step either way. start plays it once to learn its length
 * and rewinds; seek then moves by single plays and undos, and analysis brings its result up to the
 * model's current position.
 */
#include "web/WebTrace.h"

#include <algorithm>

namespace zuvex::web {

bool WebTrace::start(const score::GameView& game, const score::HandView& hand,
                     std::size_t handRow) {
    // Cleared first, so that after a failed start seek returns an empty cue instead of moving a
    // half-prepared model.
    started_ = false;
    if (!hand.traceable())
        return false;
    game_ = game;
    record_ = hand.lines;
    handRow_ = handRow;
    std::array<std::int64_t, 4> points{};
    for (std::size_t p = 0; p < points.size(); ++p)
        if (handRow < game.pointTable[p].size())
            points[p] = game.pointTable[p][handRow];
    if (!model_.start(record_, game.threePlayer, points))
        return false;
    // The hand ends at its first move that ends it; the list's "[END]" is never played.
    const auto& moves = model_.moves();
    // Includes the ending move but not a listEnd entry: five moves with the win at the fourth give
    // 4.
    count_ = 0;
    for (const replay::Move& m : moves) {
        if (m.listEnd)
            break;
        ++count_;
        model_.play(m);
        if (model_.state().ended)
            break;
    }
    while (model_.undo()) {
    }
    started_ = true;
    return true;
}

std::string WebTrace::seek(int target) {
    if (!started_)
        return "";
    target = std::clamp(target, 0, count_);
    std::string cue;
    const int from = model_.played();
    while (model_.played() > target)
        model_.undo();
    while (model_.played() < target) {
        // played() is also the index of the next move. From 5, a seek to 6 can give a cue, a seek
        // to 8 gives none.
        const replay::Transition& t =
            model_.play(model_.moves()[static_cast<std::size_t>(model_.played())]);
        // The cues of the window's trace, told for a step of one move.
        if (target == from + 1)
            if (const char c = replay::cueOf(t); c != '\0')
                cue.assign(1, c);
    }
    return cue;
}

const replay::HandAnalysis& WebTrace::analysis() {
    analysis_.update(model_.state(), model_.moves(), model_.played());
    return analysis_;
}

} // namespace zuvex::web
