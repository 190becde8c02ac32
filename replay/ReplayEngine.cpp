/*
 * Plays a hand's move list forward and back, one line at a time, on a shared table state, and
 * tells the drawing what changed. build fills the lines, their decoded moves and the step records;
 * until then there is nothing to step. stepForward works on a copy of the acting seat's tiles,
 * notes what it did in the line's StepRecord and stores the tiles back, and stepBack reverses the
 * line from that record. Lines must be taken back in the opposite order to their play, because
 * marks and discard rows are undone from their newest entry.
 */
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

bool endsTheHand(const Move& m) {
    return m.action == MoveAction::Win || m.action == MoveAction::End;
}

} // namespace

// The drawing is kept by pointer and must outlive the engine. events may be null; each use tests
// for that.
ReplayEngine::ReplayEngine(TableDrawing& drawing, TraceEvents* events)
    : drawing_(&drawing), events_(events) {}

BuildResult ReplayEngine::build(const std::vector<std::string>& record, int front, bool sannin) {
    header_ = record.empty() ? std::string{} : record.front();
    BuildResult r = buildMoveList(record, front, sannin, moves_, state_);
    // decoded_ and steps_ get one entry per line of moves_, so one index serves all three. The
    // fresh records drop what an earlier hand's steps had noted.
    decoded_ = decodeMoves(moves_);
    steps_.assign(moves_.lines.size(), StepRecord{});
    return r;
}

// Clears only the discard marks, the rows and the drawn tile's rectangle; hands, melds, dora count
// and step records stay as they are.
void ReplayEngine::resetForTrace() {
    for (auto& m : state_.discardMarks)
        m.clear();
    state_.rows.reset();
    state_.drawnTileRect = {};
}

// Reads the step record, so a kan line gives None until it is played and again after stepBack has
// cleared the record.
KanKind ReplayEngine::kanKind(int moveIndex) const {
    if (moveIndex < 0 || static_cast<std::size_t>(moveIndex) >= steps_.size())
        return KanKind::None;
    return steps_[static_cast<std::size_t>(moveIndex)].tiles.kan;
}

// Does not check the index: callers test the range first, and need i > 0 before asking for i - 1.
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
    const int seats = state_.threePlayer ? 3 : 4;
    for (int seat = 1; seat <= seats; ++seat)
        if (drawing_->drawStartLabel(seat))
            showHand(seat, state_.concealed[seat]);
    showDora(state_.doraShown);
}

void ReplayEngine::showHand(int seat, const std::string& hand) {
    // drawnTileRect: the last tile laid out (the hide box changes the picture, not the place).
    const auto tiles = handLayout(seat, hand, false);
    // An empty layout keeps the rectangle of the hand shown before, so the order of showHand calls
    // decides what drawnTileRect ends on.
    if (!tiles.empty())
        state_.drawnTileRect = tiles.back().full;
    drawing_->drawHand(seat, hand);
}

void ReplayEngine::showMelds(int seat, const std::string& melds) {
    // Meld areas are seat + 4, so seat 1 uses area 5 and seat 4 area 8. With kanUnit at -1 the
    // last recorded rectangle stays.
    if (state_.kanUnit >= 0)
        for (const auto& unit : meldLayout(seat + 4, melds))
            if (unit.unit == state_.kanUnit)
                state_.kanUnitRect = unit.full;
    drawing_->drawMelds(seat, melds);
}

void ReplayEngine::showDora(int count) {
    // doraOpen works for one call: playWin sets it to 0, so drawDora gets true, and the reset to
    // -1 makes the next call pass false.
    drawing_->drawDora(count, state_.doraText, state_.uraDoraText, state_.doraOpen != -1);
    state_.doraOpen = -1;
}

void ReplayEngine::showTurn(int i, int clearSeat) {
    const Move& m = decoded_[static_cast<std::size_t>(i)];
    // The end token leaves the marker where it was.
    if (m.line != "0E")
        drawing_->markTurn(m.seat, clearSeat != m.seat ? clearSeat : 0);
}

void ReplayEngine::sound(char code) {
    if (events_)
        events_->playCue(code);
}

// ---------------------------------------------------------------- forward

StepOutcome ReplayEngine::stepForward(int i) {
    if (i < 0 || i >= moves_.count() || static_cast<std::size_t>(i) >= steps_.size())
        return StepOutcome::Played;
    const Move& m = decoded_[static_cast<std::size_t>(i)];
    if (m.listEnd)
        return StepOutcome::Played;
    StepRecord& rec = record(i);
    // Emptied first, so that nothing from an earlier play of this line can reach its undo.
    rec = StepRecord{};
    rec.played = true;

    auto& st = state_;
    // Only the unit is cleared. kanUnitRect must survive into the next step, where a win on the
    // kan frames it.
    st.kanUnit = -1;
    st.stepText = m.line + ":" + (m.letter ? std::string(1, m.letter) : std::string{});
    const int s = m.seat;
    // A working copy: the rules change w, and the state keeps the old tiles until they are stored
    // below. Seat 0 gets empty texts that are not stored.
    SeatTiles w{s ? st.concealed[s] : std::string{}, s ? st.melds[s] : std::string{}};

    if (s != 0) {
        switch (m.action) {
        case MoveAction::Riichi:
            playRiichi(m, rec);
            break;
        case MoveAction::Win:
            playWin(m);
            break;
        default:
            playTiles(i, m, w, rec);
            break;
        }
    }

    showTurn(i, previous(i).seat);
    showHand(s, w.hand);
    if (s != 0) {
        st.concealed[s] = w.hand;
        st.discardMarksCopy[s] = st.discardMarks[s];
        // Compared with the old melds, so only a change is redrawn. For a kan this runs after
        // playTiles has set kanUnit, which showMelds needs to record the rectangle.
        if (w.melds != st.melds[s]) {
            st.melds[s] = w.melds;
            showMelds(s, w.melds);
        }
    }

    if (!endsTheHand(m))
        return StepOutcome::Played;
    showHandEnd(i, m, w, rec);
    return StepOutcome::HandEnded;
}

void ReplayEngine::playTiles(int i, const Move& m, SeatTiles& w, StepRecord& rec) {
    rec.tiles = playOnTiles(m, w);
    const HandChange& c = rec.tiles;
    // Handled before c.changed is looked at: a discard gets its mark even if the hand did not
    // change, and undoTiles removes it on the same terms.
    if (m.isDiscard()) {
        placeDiscard(i, m, rec);
        return;
    }
    // A call the hand could not make stops here, with no claim mark, dora or sound.
    if (!c.changed || m.action == MoveAction::Draw)
        return;
    if (c.claimed())
        claimDiscard(i, m,
                     m.action == MoveAction::Pon ? 'N' : (m.action == MoveAction::Chi ? 'C' : 'K'),
                     rec);
    if (c.kan == KanKind::None) {
        sound(m.action == MoveAction::Pon ? 'N' : 'C');
        return;
    }
    // The kan unit whose rectangle a win on it frames.
    auto& st = state_;
    if (c.kan == KanKind::Added)
        st.kanUnit = static_cast<int>(c.addedAt / 3);
    else if (c.kan == KanKind::Open)
        st.kanUnit = c.calledSide == 1 ? 3 : (c.calledSide == 2 ? 1 : 0);
    else
        st.kanUnit = 0;
    st.doraShown += 1;
    showDora(st.doraShown);
    sound('K');
}

void ReplayEngine::placeDiscard(int i, const Move& m, StepRecord& rec) {
    auto& marks = state_.discardMarks[m.seat];
    // Added before the place is chosen, so the length counts this discard: after six marks it is
    // number 7.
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
    // Set only once the tile has a place. Undo, a claim on the next line and the framing of a win
    // all rely on it to know that the newest tile in the row is this one.
    rec.placed = true;
}

void ReplayEngine::claimDiscard(int i, const Move& m, char mark, StepRecord& rec) {
    auto& marks = state_.discardMarks[m.fromSeat];
    rec.claimedSeat = m.fromSeat;
    // Keeps the mark about to be overwritten: "000" becomes "00N" on a pon, and the undo puts the
    // '0' back. '\0' means there was no mark to change.
    rec.claimedMarkBefore = marks.empty() ? '\0' : marks.back();
    setLastMark(marks, mark);
    // If the claimed discard got no place, the newest tile in that row is an older one and must
    // not be marked.
    if (i > 0 && record(i - 1).placed) {
        if (const auto r = state_.rows.newest(m.fromSeat))
            drawing_->toggleClaimMark(*r);
        rec.marked = true;
    }
}

void ReplayEngine::playRiichi(const Move& m, StepRecord& rec) {
    auto& st = state_;
    // Adds the seat digit and letter, such as "3R"; undoRiichi cuts the same two bytes off the
    // end.
    st.riichiText.append(m.line, 0, 2);
    auto& marks = st.discardMarks[m.seat];
    if (marks.empty())
        marks.assign(1, 'R'); // not = "R": GCC 12 at -O2 warns falsely (-Wrestrict) on that
    else
        marks.back() = 'R';
    rec.riichiNoted = true;
    sound('R');
}

void ReplayEngine::playWin(const Move& m) {
    state_.doraOpen = 0;
    // Passes 4 without touching doraShown, so takeBackHandEnd can return to the real count.
    showDora(4);
    sound(m.selfDrawn ? 'A' : 'a');
}

void ReplayEngine::showHandEnd(int i, const Move& m, const SeatTiles& w, StepRecord& rec) {
    auto& st = state_;
    // The boxes are saved here and put back once the hands are drawn, so the player's choice
    // outlasts the picture.
    const auto noted = drawing_->hideBoxes();
    // Every hand face up for this one picture.
    drawing_->setHideBoxes({false, false, false, false});
    for (int seat = 1; seat <= (st.threePlayer ? 3 : 4); ++seat)
        showHand(seat, st.concealed[seat]);
    showHand(m.seat, w.hand); // drawnTileRect ends on the acting seat's last tile
    drawing_->setHideBoxes(noted);
    if (m.action == MoveAction::Win) {
        const Move& p = previous(i);
        // The line before decides what is framed: a made kan's unit, the newest tile in that
        // seat's row, or the drawn tile.
        if (p.action == MoveAction::Kan) {
            // Only a kan that was made recorded kanUnitRect.
            if (i > 0 && record(i - 1).tiles.kan != KanKind::None)
                drawing_->frameWinningTile(st.kanUnitRect, true);
        } else if (p.action != MoveAction::Draw) {
            // A discard that got no place in the rows is not framed: the newest placed one is
            // another tile.
            const bool unplaced = p.isDiscard() && !record(i - 1).placed;
            if (const auto won = unplaced ? std::nullopt : st.rows.newest(p.seat)) {
                drawing_->frameWinningTile(*won, true);
                // Noted for this case alone; takeBackHandEnd removes a frame only where this is
                // set.
                rec.framed = true;
            }
        } else if (m.seat != 0 && !w.hand.empty()) {
            // An empty hand is left out because drawnTileRect would still belong to a seat shown
            // earlier.
            drawing_->frameWinningTile(st.drawnTileRect, true);
        }
    }
    drawing_->drawSeatLabels(SeatLabels::WithResult);
    showTurn(i, previous(i).seat);
    drawing_->showNow();
    if (events_)
        events_->handEnded(header_);
    st.endingSeat = std::string(1, static_cast<char>('0' + m.seat));
}

// ---------------------------------------------------------------- backward

void ReplayEngine::stepBack(int i) {
    if (i < 0 || i >= moves_.count() || static_cast<std::size_t>(i) >= steps_.size())
        return;
    const Move& m = decoded_[static_cast<std::size_t>(i)];
    if (m.listEnd)
        return;
    // Copied, then cleared: a second stepBack on the same line finds played false and leaves the
    // tiles alone.
    const StepRecord done = record(i);
    record(i) = StepRecord{};

    auto& st = state_;
    st.stepText = m.line + ":" + (m.letter ? std::string(1, m.letter) : std::string{});
    const int s = m.seat;
    SeatTiles w{s ? st.concealed[s] : std::string{}, s ? st.melds[s] : std::string{}};

    if (s != 0 && done.played) {
        if (m.action == MoveAction::Riichi)
            undoRiichi(m, done);
        else
            undoTiles(m, w, done);
    }

    // The marker goes back from the seat of the line after this one.
    showTurn(i, i <= moves_.count() - 3 ? decoded_[static_cast<std::size_t>(i) + 1].seat : 0);
    showHand(s, w.hand);
    if (s != 0) {
        st.discardMarksCopy[s] = st.discardMarks[s];
        st.concealed[s] = w.hand;
        if (w.melds != st.melds[s]) {
            st.melds[s] = w.melds;
            showMelds(s, w.melds);
        }
    }

    if (endsTheHand(m))
        takeBackHandEnd(i, m, done);
}

void ReplayEngine::undoTiles(const Move& m, SeatTiles& w, const StepRecord& rec) {
    const bool undone = undoOnTiles(m, w, rec.tiles);
    if (m.isDiscard()) {
        // The mark goes even when undoOnTiles reports no change, and the tile leaves the row only
        // if this step placed it.
        if (!state_.discardMarks[m.seat].empty())
            state_.discardMarks[m.seat].pop_back();
        if (rec.placed)
            if (const auto r = state_.rows.takeBack(m.seat))
                drawing_->eraseDiscard(*r);
        return;
    }
    if (!undone)
        return;
    if (rec.claimedSeat != 0)
        unclaimDiscard(rec);
    // Mirrors playTiles: a kan that raised doraShown from 1 to 2 brings it back to 1.
    if (rec.tiles.kan != KanKind::None) {
        state_.doraShown -= 1;
        showDora(state_.doraShown);
    }
}

void ReplayEngine::unclaimDiscard(const StepRecord& rec) {
    if (rec.claimedMarkBefore != '\0')
        setLastMark(state_.discardMarks[rec.claimedSeat], rec.claimedMarkBefore);
    // The second toggle cancels the one made by claimDiscard. It reaches the same tile because
    // later discards have already been taken back.
    if (rec.marked)
        if (const auto r = state_.rows.newest(rec.claimedSeat))
            drawing_->toggleClaimMark(*r);
}

void ReplayEngine::undoRiichi(const Move& m, const StepRecord& rec) {
    auto& st = state_;
    if (rec.riichiNoted && st.riichiText.size() >= 2)
        st.riichiText.erase(st.riichiText.size() - 2);
    // The mark stays: the discard it marked was taken back before, or it marks the one before.
    setLastMark(st.discardMarks[m.seat], 'R');
}

void ReplayEngine::takeBackHandEnd(int i, const Move& m, const StepRecord& rec) {
    auto& st = state_;
    // Replaces the dora display of the win with the count reached in play.
    showDora(st.doraShown);
    const Move& p = previous(i);
    if (m.action == MoveAction::Win && p.action != MoveAction::Draw &&
        p.action != MoveAction::Kan && rec.framed) {
        // No step since the win has changed the row, so its newest tile is still the framed one.
        if (const auto won = st.rows.newest(p.seat))
            drawing_->frameWinningTile(*won, false);
    }
    drawing_->drawSeatLabels(SeatLabels::WithoutResult);
    if (events_)
        events_->handEndUndone();
}

} // namespace zuvex::replay
