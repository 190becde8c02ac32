#include "replay/ReplayEngine.h"

#include "replay/MoveDecoder.h"
#include "replay/TableLayout.h"
#include "replay/Tiles.h"

#include <optional>
#include <string_view>

namespace zuvex::replay {

namespace {

void setLastMark(std::string& marks, char c) {
    if (!marks.empty())
        marks.back() = c;
}

// The tile codes of the "0" units of a meld text: the tiles that came from the hand.
std::string handTilesOf(std::string_view meld) {
    std::string tiles;
    for (std::size_t u = 0; u + 3 <= meld.size(); u += 3)
        if (meld[u] == '0')
            tiles.append(meld.substr(u + 1, 2));
    return tiles;
}

bool endsTheHand(const Move& m) {
    return m.action == MoveAction::Win || m.action == MoveAction::End;
}

} // namespace

ReplayEngine::ReplayEngine(TableDrawing& drawing, TraceEvents* events)
    : drawing_(&drawing), events_(events) {}

BuildResult ReplayEngine::build(const std::vector<std::string>& record, int front, bool sannin) {
    header_ = record.empty() ? std::string{} : record.front();
    BuildResult r = MjhaifuGet(record, front, sannin, moves_, state_);
    decoded_ = decodeMoves(moves_);
    steps_.assign(moves_.lines.size(), StepRecord{});
    return r;
}

void ReplayEngine::resetForTrace() {
    for (auto& m : state_.SuteMark)
        m.clear();
    state_.rows.reset();
    state_.TumoRect = {};
}

KanKind ReplayEngine::kanKind(int moveIndex) const {
    if (moveIndex < 0 || static_cast<std::size_t>(moveIndex) >= steps_.size())
        return KanKind::None;
    return steps_[static_cast<std::size_t>(moveIndex)].kan;
}

ReplayEngine::StepRecord& ReplayEngine::record(int moveIndex) {
    return steps_[static_cast<std::size_t>(moveIndex)];
}

const Move& ReplayEngine::previous(int moveIndex) const {
    static const Move none;
    return moveIndex > 0 ? decoded_[static_cast<std::size_t>(moveIndex - 1)] : none;
}

// ---------------------------------------------------------------- the table records

void ReplayEngine::showStartTable() {
    drawing_->clearTable();
    const int seats = state_.SanninFlag ? 3 : 4;
    for (int seat = 1; seat <= seats; ++seat)
        if (drawing_->drawStartLabel(seat))
            showHand(seat, state_.Tehai[seat]);
    showDora(state_.DoraCount);
}

void ReplayEngine::showHand(int seat, const std::string& hand) {
    // TumoRect: the last tile laid out (the hide box changes the picture, not the place).
    const auto tiles = handLayout(seat, hand, false);
    if (!tiles.empty())
        state_.TumoRect = tiles.back().full;
    drawing_->drawHand(seat, hand);
}

void ReplayEngine::showMelds(int seat, const std::string& melds) {
    if (state_.KanPos >= 0)
        for (const auto& unit : meldLayout(seat + 4, melds))
            if (unit.unit == state_.KanPos)
                state_.KanRect = unit.full;
    drawing_->drawMelds(seat, melds);
}

void ReplayEngine::showDora(int count) {
    drawing_->drawDora(count, state_.DoraText, state_.UraText, state_.DoraOpen != -1);
    state_.DoraOpen = -1;
}

void ReplayEngine::showTurn(int i, int clearSeat) {
    const Move& m = decoded_[static_cast<std::size_t>(i)];
    // The end token leaves the marker where it was.
    if (m.line != "0E")
        drawing_->markTurn(m.seat, clearSeat != m.seat ? clearSeat : 0);
}

void ReplayEngine::sound(char code) {
    if (events_)
        events_->OnseiPlay(code);
}

// ---------------------------------------------------------------- forward

StepOutcome ReplayEngine::stepForward(int i) {
    if (i < 0 || i >= moves_.count() || static_cast<std::size_t>(i) >= steps_.size())
        return StepOutcome::Played;
    const Move& m = decoded_[static_cast<std::size_t>(i)];
    if (m.listEnd)
        return StepOutcome::Played;
    StepRecord& rec = record(i);
    rec = StepRecord{};
    rec.played = true;

    auto& st = state_;
    st.KanPos = -1;
    st.StepText = m.line + ":" + (m.letter ? std::string(1, m.letter) : std::string{});
    const int s = m.seat;
    SeatWork w{s, s ? st.Tehai[s] : std::string{}, s ? st.Furo[s] : std::string{}, {}};

    if (s != 0) {
        switch (m.action) {
        case MoveAction::Draw:
            playDraw(m, w, rec);
            break;
        case MoveAction::Discard:
        case MoveAction::DiscardDrawn:
            playDiscard(i, m, w, rec);
            break;
        case MoveAction::Pon:
            playPon(i, m, w, rec);
            break;
        case MoveAction::Chi:
            playChi(i, m, w, rec);
            break;
        case MoveAction::Kan:
            playKan(i, m, w, rec);
            break;
        case MoveAction::Riichi:
            playRiichi(m, rec);
            break;
        case MoveAction::Win:
            playWin(m, rec);
            break;
        case MoveAction::End:
        case MoveAction::Other:
            break;
        }
    }

    showTurn(i, previous(i).seat);
    showHand(s, w.hand);
    if (s != 0) {
        st.Tehai[s] = w.hand;
        st.SuteMarkCopy[s] = st.SuteMark[s];
        if (w.melds != st.Furo[s]) {
            st.Furo[s] = w.melds;
            showMelds(s, w.melds);
        }
        if (!w.newMeld.empty()) {
            st.Furo[s] = w.newMeld + st.Furo[s];
            showMelds(s, st.Furo[s]);
        }
    }

    if (!endsTheHand(m))
        return StepOutcome::Played;
    showHandEnd(i, m, w, rec);
    return StepOutcome::HandEnded;
}

void ReplayEngine::playDraw(const Move& m, SeatWork& w, StepRecord& rec) {
    if (m.tile.size() == 2) {
        w.hand += m.tile;
        rec.changed = true;
    }
}

void ReplayEngine::playDiscard(int i, const Move& m, SeatWork& w, StepRecord& rec) {
    if (m.action == MoveAction::Discard) {
        if (const std::size_t p = handTilePos(w.hand, m.tile, false)) {
            w.hand.erase(p - 1, 2);
            rec.changed = true;
        }
        sortHand(w.hand);
    } else if (w.hand.size() >= 2) {
        // The drawn tile stands last; a broken record may name another tile, the last one goes.
        rec.handTaken = w.hand.substr(w.hand.size() - 2);
        w.hand.erase(w.hand.size() - 2);
        rec.changed = true;
    }
    placeDiscard(i, m, rec);
}

void ReplayEngine::placeDiscard(int i, const Move& m, StepRecord& rec) {
    auto& marks = state_.SuteMark[m.seat];
    marks += '0';
    // The undo takes back the newest discard of the previous line's seat; a discard it could not
    // reach is not placed at all.
    if (previous(i).seat != m.seat)
        return;
    // The discard's number (the length of its marks) decides its row; after the seat's riichi
    // declaration it lies sideways.
    const auto place = state_.rows.place(m.seat, static_cast<int>(marks.size()), m.afterRiichi);
    if (!place)
        return;
    drawing_->drawDiscard(*place, m.tile, m.action == MoveAction::DiscardDrawn);
    rec.placed = true;
}

void ReplayEngine::claimDiscard(int i, const Move& m, char mark, StepRecord& rec) {
    auto& marks = state_.SuteMark[m.fromSeat];
    rec.claimedSeat = m.fromSeat;
    rec.claimedMarkBefore = marks.empty() ? '\0' : marks.back();
    setLastMark(marks, mark);
    if (i > 0 && record(i - 1).placed) {
        if (const auto r = state_.rows.newest(m.fromSeat))
            drawing_->toggleClaimMark(*r);
        rec.marked = true;
    }
}

void ReplayEngine::playPon(int i, const Move& m, SeatWork& w, StepRecord& rec) {
    if (!m.takesDiscard())
        return;
    std::string rest = w.hand, taken;
    if (!takeFromHand(rest, m.shortForm ? m.calledTile : m.tile, m.shortForm, taken) ||
        !takeFromHand(rest, m.shortForm ? m.calledTile : m.tile2, m.shortForm, taken))
        return;
    claimDiscard(i, m, 'N', rec);
    // The called tile lies at the side of the seat it came from.
    const char r = static_cast<char>('0' + MjponCalc(m.seat, m.fromSeat));
    w.newMeld = ponMeld(r, m.calledTile, taken);
    w.hand = rest;
    rec.changed = true;
    rec.meldMade = w.newMeld;
    rec.handTaken = handTilesOf(w.newMeld);
    sound('N');
}

void ReplayEngine::playChi(int i, const Move& m, SeatWork& w, StepRecord& rec) {
    if (!m.takesDiscard())
        return;
    std::string rest = w.hand, taken;
    if (!takeFromHand(rest, m.tile, false, taken) || !takeFromHand(rest, m.tile2, false, taken))
        return;
    claimDiscard(i, m, 'C', rec);
    w.newMeld = "1" + m.calledTile + taken;
    w.hand = rest;
    rec.changed = true;
    rec.meldMade = w.newMeld;
    rec.handTaken = handTilesOf(taken);
    sound('C');
}

void ReplayEngine::playKan(int i, const Move& m, SeatWork& w, StepRecord& rec) {
    auto& st = state_;
    std::string rest = w.hand, taken;
    int count = 0;
    for (int k = 0; k < 4; ++k)
        count += takeFromHand(rest, m.tile, true, taken) ? 1 : 0;
    // The hand decides the kind: one tile is added to a pon, three take the discard before it,
    // four are a closed kan.
    if (count == 1) {
        const std::size_t p = meldTilePos(w.melds, m.tile, true);
        if (p == 0)
            return; // no pon of that tile to add to
        rec.addedAt = p - 2;
        w.melds.insert(rec.addedAt, "X" + m.tile);
        st.KanPos = static_cast<int>(rec.addedAt / 3);
        rec.kan = KanKind::Added;
    } else if (count == 3) {
        if (!m.takesDiscard())
            return;
        claimDiscard(i, m, 'K', rec);
        const char r = static_cast<char>('0' + MjponCalc(m.seat, m.fromSeat));
        w.newMeld = openKanMeld(r, m.tile, taken);
        // The kan unit whose rectangle a win on it frames.
        st.KanPos = r == '1' ? 3 : (r == '2' ? 1 : 0);
        rec.kan = KanKind::Open;
    } else if (count == 4) {
        w.newMeld = taken;
        st.KanPos = 0;
        rec.kan = KanKind::Closed;
    } else {
        return; // two tiles or none: no kan can be made
    }
    sortHand(rest);
    w.hand = std::move(rest);
    rec.changed = true;
    rec.meldMade = w.newMeld;
    rec.handTaken = handTilesOf(taken);
    st.DoraCount += 1;
    showDora(st.DoraCount);
    sound('K');
}

void ReplayEngine::playRiichi(const Move& m, StepRecord& rec) {
    auto& st = state_;
    st.RiichiText.append(m.line, 0, 2);
    auto& marks = st.SuteMark[m.seat];
    if (marks.empty())
        marks = "R";
    else
        marks.back() = 'R';
    rec.changed = true;
    sound('R');
}

void ReplayEngine::playWin(const Move& m, StepRecord& rec) {
    state_.DoraOpen = 0;
    showDora(4);
    rec.changed = true;
    sound(m.selfDrawn ? 'A' : 'a');
}

void ReplayEngine::showHandEnd(int i, const Move& m, const SeatWork& w, StepRecord& rec) {
    auto& st = state_;
    const auto noted = drawing_->hideBoxes();
    // Every hand face up for this one picture.
    drawing_->setHideBoxes({false, false, false, false});
    for (int seat = 1; seat <= (st.SanninFlag ? 3 : 4); ++seat)
        showHand(seat, st.Tehai[seat]);
    showHand(m.seat, w.hand); // TumoRect ends on the acting seat's last tile
    drawing_->setHideBoxes(noted);
    if (m.action == MoveAction::Win) {
        const Move& p = previous(i);
        if (p.action == MoveAction::Kan) {
            // Only a kan that was made recorded KanRect.
            if (i > 0 && record(i - 1).kan != KanKind::None)
                drawing_->frameWinningTile(st.KanRect, true);
        } else if (p.action != MoveAction::Draw) {
            // A discard that got no place in the rows is not framed: the newest placed one is
            // another tile.
            const bool unplaced = p.isDiscard() && !record(i - 1).placed;
            if (const auto won = unplaced ? std::nullopt : st.rows.newest(p.seat)) {
                drawing_->frameWinningTile(*won, true);
                rec.framed = true;
            }
        } else if (m.seat != 0 && !w.hand.empty()) {
            drawing_->frameWinningTile(st.TumoRect, true);
        }
    }
    drawing_->drawSeatLabels(SeatLabels::WithResult);
    showTurn(i, previous(i).seat);
    drawing_->showNow();
    if (events_)
        events_->handEnded(header_);
    st.AgariNo = std::string(1, static_cast<char>('0' + m.seat));
}

// ---------------------------------------------------------------- backward

void ReplayEngine::stepBack(int i) {
    if (i < 0 || i >= moves_.count() || static_cast<std::size_t>(i) >= steps_.size())
        return;
    const Move& m = decoded_[static_cast<std::size_t>(i)];
    if (m.listEnd)
        return;
    const StepRecord done = record(i);
    record(i) = StepRecord{};

    auto& st = state_;
    st.StepText = m.line + ":" + (m.letter ? std::string(1, m.letter) : std::string{});
    const int s = m.seat;
    SeatWork w{s, s ? st.Tehai[s] : std::string{}, s ? st.Furo[s] : std::string{}, {}};

    if (s != 0 && done.played) {
        switch (m.action) {
        case MoveAction::Draw:
            undoDraw(m, w, done);
            break;
        case MoveAction::Discard:
        case MoveAction::DiscardDrawn:
            undoDiscard(m, w, done);
            break;
        case MoveAction::Pon:
        case MoveAction::Chi:
            undoMeld(w, done);
            break;
        case MoveAction::Kan:
            if (done.kan == KanKind::Added)
                undoAddedKan(w, done);
            else
                undoMeld(w, done);
            break;
        case MoveAction::Riichi:
            undoRiichi(m, done);
            break;
        case MoveAction::Win:
        case MoveAction::End:
        case MoveAction::Other:
            break;
        }
    }

    // The marker goes back from the seat of the line after this one.
    showTurn(i, i <= moves_.count() - 3 ? decoded_[static_cast<std::size_t>(i) + 1].seat : 0);
    showHand(s, w.hand);
    if (s != 0) {
        st.SuteMarkCopy[s] = st.SuteMark[s];
        st.Tehai[s] = w.hand;
        if (w.melds != st.Furo[s]) {
            st.Furo[s] = w.melds;
            showMelds(s, w.melds);
        }
    }

    if (endsTheHand(m))
        takeBackHandEnd(i, m, done);
}

void ReplayEngine::undoDraw(const Move& m, SeatWork& w, const StepRecord& rec) {
    if (!rec.changed)
        return;
    if (const std::size_t p = handTilePos(w.hand, m.tile, false))
        w.hand.erase(p - 1, 2);
    sortHand(w.hand);
}

void ReplayEngine::undoDiscard(const Move& m, SeatWork& w, const StepRecord& rec) {
    // A discard of the drawn tile gives back the tile it really took, at the end of the hand.
    if (rec.changed)
        w.hand =
            m.action == MoveAction::Discard ? HaiSort(w.hand + m.tile) : w.hand + rec.handTaken;
    if (!state_.SuteMark[m.seat].empty())
        state_.SuteMark[m.seat].pop_back();
    if (rec.placed)
        if (const auto r = state_.rows.takeBack(m.seat))
            drawing_->eraseDiscard(*r);
}

void ReplayEngine::undoMeld(SeatWork& w, const StepRecord& rec) {
    // The meld this line made stands first in the meld text: later melds were taken back
    // before it.
    if (!rec.changed || w.melds.compare(0, rec.meldMade.size(), rec.meldMade) != 0)
        return;
    w.melds.erase(0, rec.meldMade.size());
    w.hand += rec.handTaken;
    sortHand(w.hand);
    if (rec.claimedSeat != 0)
        unclaimDiscard(rec);
    if (rec.kan != KanKind::None) {
        state_.DoraCount -= 1;
        showDora(state_.DoraCount);
    }
}

void ReplayEngine::undoAddedKan(SeatWork& w, const StepRecord& rec) {
    if (!rec.changed || rec.addedAt + 3 > w.melds.size() || w.melds[rec.addedAt] != 'X')
        return;
    w.melds.erase(rec.addedAt, 3);
    w.hand += rec.handTaken;
    sortHand(w.hand);
    state_.DoraCount -= 1;
    showDora(state_.DoraCount);
}

void ReplayEngine::unclaimDiscard(const StepRecord& rec) {
    if (rec.claimedMarkBefore != '\0')
        setLastMark(state_.SuteMark[rec.claimedSeat], rec.claimedMarkBefore);
    if (rec.marked)
        if (const auto r = state_.rows.newest(rec.claimedSeat))
            drawing_->toggleClaimMark(*r);
}

void ReplayEngine::undoRiichi(const Move& m, const StepRecord& rec) {
    auto& st = state_;
    if (rec.changed && st.RiichiText.size() >= 2)
        st.RiichiText.erase(st.RiichiText.size() - 2);
    // The mark stays: the discard it marked was taken back before, or it marks the one before.
    setLastMark(st.SuteMark[m.seat], 'R');
}

void ReplayEngine::takeBackHandEnd(int i, const Move& m, const StepRecord& rec) {
    auto& st = state_;
    showDora(st.DoraCount);
    const Move& p = previous(i);
    if (m.action == MoveAction::Win && p.action != MoveAction::Draw &&
        p.action != MoveAction::Kan && rec.framed) {
        if (const auto won = st.rows.newest(p.seat))
            drawing_->frameWinningTile(*won, false);
    }
    drawing_->drawSeatLabels(SeatLabels::WithoutResult);
    if (events_)
        events_->handEndUndone();
}

} // namespace zuvex::replay
