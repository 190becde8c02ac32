#include "replay/TraceDriver.h"

namespace zuvex::replay {

char cueOf(const Transition& t) {
    const Move& m = t.move;
    if (m.seat == 0)
        return '\0';
    switch (m.action) {
    case MoveAction::Riichi:
        return 'R';
    case MoveAction::Win:
        return m.selfDrawn ? 'A' : 'a';
    case MoveAction::Pon:
    case MoveAction::Chi:
    case MoveAction::Kan:
        if (!t.applied || !t.tiles.changed)
            return '\0';
        if (t.tiles.kan != KanKind::None)
            return 'K';
        return m.action == MoveAction::Pon ? 'N' : 'C';
    default:
        return '\0';
    }
}

bool endsTheHand(const Move& m) {
    return m.action == MoveAction::Win || m.action == MoveAction::End;
}

BuildResult TraceDriver::start(const std::vector<std::string>& record, bool sannin) {
    traceState_ = 0;
    nextMove_ = 0;
    progress_ = 0;
    header_ = record.empty() ? std::string{} : record.front();
    // The list is built here, for its error: the model only says whether it could read it.
    MoveList lines;
    BuildResult r = buildMoveList(record, sannin, lines);
    // Started in any case: a failed start leaves no earlier hand's position in the model, which
    // the picture shows.
    const bool read = r.ok() ? model_.start(record, sannin, lines) : model_.start(record, sannin);
    if (r.ok() && !read)
        r.error = "\x82\xB1\x82\xCC\x8B\xC7\x82\xCD\x83\x67\x83\x8C\x81\x5B\x83\x58\x82\xC5\x82\xAB"
                  "\x82\xDC"
                  "\x82\xB9\x82\xF1"; // "この局はトレースできません", shown as it is
    if (!r.ok()) {
        // Nothing half-built is resumed: the next start reads the hand again.
        traceState_ = -1;
        return r;
    }
    const int n = lines.count();
    const std::string& last = lines.line(n - 3);
    progressMax_ = (last.size() >= 2 && last[1] == 'A') ? n - 3 : n - 2;
    return r;
}

TickResult TraceDriver::forwardTick() {
    if (nextMove_ == -1)
        nextMove_ = 0;
    const auto& moves = model_.moves();
    if (nextMove_ >= static_cast<int>(moves.size()) ||
        moves[static_cast<std::size_t>(nextMove_)].listEnd) {
        traceState_ = -1;
        return TickResult::Stop;
    }
    const Move& m = moves[static_cast<std::size_t>(nextMove_)];
    const Transition& t = model_.play(m);
    if (const char cue = cueOf(t); cue != '\0' && events_)
        events_->playCue(cue);
    progress_ = nextMove_;
    ++nextMove_;
    if (endsTheHand(m)) {
        if (events_)
            events_->handEnded(header_);
        traceState_ = -1;
        return TickResult::Stop;
    }
    return TickResult::Continue;
}

TickResult TraceDriver::backwardTick() {
    const auto& moves = model_.moves();
    const int count = static_cast<int>(moves.size());
    progress_ = nextMove_;
    --nextMove_;
    if (nextMove_ == count)
        --nextMove_;
    if (nextMove_ < 0) {
        nextMove_ = -1;
        traceState_ = -1;
        return TickResult::Stop;
    }
    if (moves[static_cast<std::size_t>(nextMove_)].listEnd)
        --nextMove_;
    if (nextMove_ < 0) {
        nextMove_ = -1;
        traceState_ = -1;
        return TickResult::Stop;
    }
    // The model holds the moves before TumoNo; this one goes when it was played.
    if (model_.played() > nextMove_) {
        model_.undo();
        if (endsTheHand(moves[static_cast<std::size_t>(nextMove_)]) && events_)
            events_->handEndUndone();
    }
    return TickResult::Continue;
}

bool TraceDriver::rewindPressed() {
    traceDir_ = TraceDirection::Backward;
    if (traceState_ == -1) {
        traceState_ = 0;
        return true;
    }
    return false;
}

} // namespace zuvex::replay
