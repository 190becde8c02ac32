#include "replay/ReplayEngine.h"

#include "replay/MoveDecoder.h"
#include "replay/Tiles.h"

#include <optional>
#include <string_view>

namespace zuvex::replay {

namespace {

// Display seat of a move line: its digit when it is 1..4, else 0 (nobody).
int seatOf(std::string_view line) {
    return (!line.empty() && line[0] >= '1' && line[0] <= '4') ? line[0] - '0' : 0;
}

char actionOf(std::string_view line) {
    return line.size() >= 2 ? line[1] : '\0';
}

// The two-byte tile field at 1-based byte pos of a token; empty when the token is too short.
std::string_view tileField(std::string_view token, std::size_t pos) {
    return token.size() >= pos + 1 ? token.substr(pos - 1, 2) : std::string_view{};
}

bool isEndLine(std::string_view line) {
    return line.find("[END]") != std::string_view::npos;
}

void setLastMark(std::string& marks, char c) {
    if (!marks.empty())
        marks.back() = c;
}

// Takes the first hand tile matching code out of hand into taken (as a "0" meld unit).
bool takeFromHand(std::string& hand, std::string_view code, bool noCase, std::string& taken) {
    const std::size_t p = handTilePos(hand, code, noCase);
    if (p == 0)
        return false;
    taken += '0';
    taken.append(hand, p - 1, 2);
    hand.erase(p - 1, 2);
    return true;
}

} // namespace

ReplayEngine::ReplayEngine(TableDrawing& drawing, TraceEvents* events)
    : drawing_(&drawing), events_(events) {
    drawing_->attach(&moves_, &state_);
}

void ReplayEngine::setDrawing(TableDrawing& drawing) {
    drawing_ = &drawing;
    drawing_->attach(&moves_, &state_);
}

BuildResult ReplayEngine::build(const std::vector<std::string>& record, int front, bool sannin) {
    header_ = record.empty() ? std::string{} : record.front();
    BuildResult r = MjhaifuGet(record, front, sannin, moves_, state_);
    notes_.assign(moves_.lines.size(), LineNote{});
    decoded_ = decodeMoves(moves_);
    return r;
}

void ReplayEngine::resetForTrace() {
    for (auto& m : state_.SuteMark)
        m.clear();
    state_.rows.reset();
    state_.TumoRect = {};
}

ReplayEngine::LineNote& ReplayEngine::note(int moveIndex) {
    return notes_[static_cast<std::size_t>(moveIndex)];
}

KanKind ReplayEngine::kanKind(int moveIndex) const {
    if (moveIndex < 0 || static_cast<std::size_t>(moveIndex) >= notes_.size())
        return KanKind::None;
    switch (notes_[static_cast<std::size_t>(moveIndex)].kanKind) {
    case 1:
        return KanKind::Added;
    case 3:
        return KanKind::Open;
    case 4:
        return KanKind::Closed;
    default:
        return KanKind::None;
    }
}

StepOutcome ReplayEngine::stepForward(int i) {
    if (i < 0 || i >= moves_.count() || static_cast<std::size_t>(i) >= notes_.size())
        return StepOutcome::Played;
    const std::string& T = moves_.line(i);
    if (isEndLine(T))
        return StepOutcome::Played;
    LineNote& n = note(i);
    n = LineNote{};
    n.played = true;

    auto& st = state_;
    st.KanPos = -1;
    std::string newMeld;
    const auto noted = drawing_->hideBoxes();

    const int s = seatOf(T);
    std::string H = s ? st.Tehai[s] : std::string{};
    std::string M = s ? st.Furo[s] : std::string{};
    const char A = actionOf(T);
    st.StepText = T + ":" + (A ? std::string(1, A) : std::string{});

    const std::string& P = moves_.line(i - 1);
    const int b = seatOf(P);
    const char pa = actionOf(P);
    const std::string_view c = tileField(P, 3);
    const std::string_view t = tileField(T, 3);
    const std::string_view t2 = tileField(T, 5);
    // A call takes the discard of the line right before it, made by another seat.
    const bool callable = i > 0 && b != 0 && b != s && (pa == 'd' || pa == 'D') && c.size() == 2;
    const bool discardPlaced = i > 0 && note(i - 1).placed;
    const char r = static_cast<char>('0' + MjponCalc(s, b));

    auto sound = [this](char code) {
        if (events_)
            events_->OnseiPlay(code);
    };
    auto claim = [&](char mark) {
        setLastMark(st.SuteMark[b], mark);
        if (discardPlaced) {
            drawing_->SuteHaiPon(s, i);
            n.marked = true;
        }
    };
    auto discard = [&] {
        st.SuteMark[s] += '0';
        // The undo takes back the newest discard of the previous line's seat; a discard it
        // could not reach is not placed at all.
        if (b != s)
            return;
        const int before = st.rows.SuteCount[s];
        drawing_->SuteHaiDisp(s, static_cast<int>(st.SuteMark[s].size()), i, T);
        n.placed = st.rows.SuteCount[s] > before;
    };

    if (s != 0) {
        switch (A) {
        case 'G':
            if (t.size() == 2) {
                H.append(t);
                n.changed = true;
            }
            break;
        case 'd':
            if (const std::size_t p = handTilePos(H, t, false)) {
                H.erase(p - 1, 2);
                n.changed = true;
            }
            H = HaiSort(H);
            discard();
            break;
        case 'D':
            if (H.size() >= 2) {
                n.taken = H.substr(H.size() - 2);
                H.erase(H.size() - 2);
                n.changed = true;
            }
            discard();
            break;
        case 'N': {
            if (!callable)
                break;
            const bool shortForm = T.size() <= 3;
            std::string W = H, first, second;
            if (!takeFromHand(W, shortForm ? c : t, shortForm, first) ||
                !takeFromHand(W, shortForm ? c : t2, shortForm, second))
                break;
            claim('N');
            const std::string called = r + std::string(c);
            newMeld = (r == '1' ? called : "") + first + (r == '2' ? called : "") + second +
                      (r == '3' ? called : "");
            H = W;
            n.changed = true;
            n.taken = newMeld;
            sound('N');
            break;
        }
        case 'C': {
            if (!callable)
                break;
            std::string W = H, taken;
            if (!takeFromHand(W, t, false, taken) || !takeFromHand(W, t2, false, taken))
                break;
            claim('C');
            newMeld = "1" + std::string(c) + taken;
            H = W;
            n.changed = true;
            sound('C');
            break;
        }
        case 'K': {
            std::string W = H, taken;
            int count = 0;
            for (int k = 0; k < 4; ++k)
                count += takeFromHand(W, t, true, taken) ? 1 : 0;
            if (count == 1) {
                const std::size_t p = meldTilePos(M, t, true);
                if (p == 0)
                    break; // no pon of that tile to add to
                M.insert(p - 2, "X" + std::string(t));
                st.KanPos = static_cast<int>((p - 2) / 3);
            } else if (count == 3) {
                if (!callable)
                    break;
                claim('K');
                const std::string u = r + std::string(t);
                if (r == '1') {
                    newMeld = u + taken;
                    st.KanPos = 3;
                } else if (r == '2') {
                    newMeld = taken.substr(0, 3) + u + taken.substr(3);
                    st.KanPos = 1;
                } else {
                    newMeld = taken + u;
                    st.KanPos = 0;
                }
            } else if (count == 4) {
                newMeld = taken;
                st.KanPos = 0;
            } else {
                break; // two tiles or none: no kan can be made
            }
            H = W;
            n.changed = true;
            n.kanKind = count;
            st.DoraCount += 1;
            drawing_->DoraDisp(st.DoraCount, st.DoraText, st.UraText);
            sound('K');
            H = HaiSort(H);
            break;
        }
        case 'R':
            st.RiichiText.append(T, 0, 2);
            if (st.SuteMark[s].empty())
                st.SuteMark[s] = "R";
            else
                st.SuteMark[s].back() = 'R';
            n.changed = true;
            sound('R');
            break;
        case 'A':
            st.DoraOpen = 0;
            drawing_->DoraDisp(4, st.DoraText, st.UraText);
            n.changed = true;
            sound(s == b ? 'A' : 'a');
            break;
        default:
            break;
        }
    }

    drawing_->GenzaiDisp(i);
    drawing_->HaiDisp(s, H);
    if (s != 0) {
        st.Tehai[s] = H;
        st.SuteMarkCopy[s] = st.SuteMark[s];
        if (M != st.Furo[s]) {
            st.Furo[s] = M;
            drawing_->HaiDisp(s + 4, M);
        }
        if (!newMeld.empty()) {
            st.Furo[s] = newMeld + st.Furo[s];
            drawing_->HaiDisp(s + 4, st.Furo[s]);
        }
    }

    if (A != 'A' && A != 'E')
        return StepOutcome::Played;

    // The end display: every hand face up for this one picture.
    drawing_->setHideBoxes({false, false, false, false});
    drawing_->HaiDisp(1, st.Tehai[1]);
    drawing_->HaiDisp(2, st.Tehai[2]);
    drawing_->HaiDisp(3, st.Tehai[3]);
    if (!st.SanninFlag)
        drawing_->HaiDisp(4, st.Tehai[4]);
    drawing_->HaiDisp(s, H); // TumoRect ends on the acting seat's last tile
    drawing_->setHideBoxes(noted);
    if (A == 'A') {
        if (pa == 'K') {
            // Only a kan that was made recorded KanRect.
            if (i > 0 && note(i - 1).kanKind != 0)
                drawing_->FrameWin(st.KanRect, true);
        } else if (pa != 'G') {
            // A discard that got no place in the rows is not framed: the newest placed one is
            // another tile.
            const bool unplaced = (pa == 'd' || pa == 'D') && !note(i - 1).placed;
            if (const auto won = unplaced ? std::nullopt : st.rows.newest(b)) {
                drawing_->FrameWin(*won, true);
                n.framed = true;
            }
        } else if (s != 0 && !H.empty()) {
            drawing_->FrameWin(st.TumoRect, true);
        }
    }
    drawing_->TokutenDisp(0);
    drawing_->GenzaiDisp(i);
    drawing_->Repaint();
    if (events_)
        events_->handEnded(header_);
    st.AgariNo = std::string(1, static_cast<char>('0' + s));
    return StepOutcome::HandEnded;
}

void ReplayEngine::stepBack(int i) {
    if (i < 0 || i >= moves_.count() || static_cast<std::size_t>(i) >= notes_.size())
        return;
    const std::string& T = moves_.line(i);
    if (isEndLine(T))
        return;
    const LineNote done = note(i);
    note(i) = LineNote{};

    auto& st = state_;
    const int s = seatOf(T);
    std::string H = s ? st.Tehai[s] : std::string{};
    std::string M = s ? st.Furo[s] : std::string{};
    const char A = actionOf(T);
    st.StepText = T + ":" + (A ? std::string(1, A) : std::string{});

    const std::string& P = moves_.line(i - 1);
    const int b = seatOf(P);
    const char pa = actionOf(P);
    const std::string_view c = tileField(P, 3);
    const std::string_view t = tileField(T, 3);
    const std::string_view t2 = tileField(T, 5);

    auto unclaim = [&] {
        setLastMark(st.SuteMark[b], '0');
        if (done.marked)
            drawing_->SuteRev(1, i);
    };
    // Removes the meld unit whose tile starts at 1-based position p; returns its tile.
    auto removeUnit = [](std::string& melds, std::size_t p) {
        std::string tile = melds.substr(p - 1, 2);
        melds.erase(p - 2, 3);
        return tile;
    };

    if (s != 0 && done.played) {
        switch (A) {
        case 'G':
            if (done.changed) {
                if (const std::size_t p = handTilePos(H, t, false))
                    H.erase(p - 1, 2);
                H = HaiSort(H);
            }
            break;
        case 'd':
        case 'D':
            // "D" gives back the tile it really took: in a valid record that is the token's tile,
            // in a broken one the last tile of the hand.
            if (done.changed)
                H = A == 'd' ? HaiSort(H + std::string(t)) : H + done.taken;
            if (!st.SuteMark[s].empty())
                st.SuteMark[s].pop_back();
            if (done.placed)
                drawing_->SuteRev(0, i);
            break;
        case 'N': {
            if (!done.changed)
                break;
            // The pon made by this line stands first in the meld text (later melds were taken
            // back before it). Taking off exactly that meld also undoes a pon whose hand tiles
            // differ from the called tile.
            if (!done.taken.empty() && M.compare(0, done.taken.size(), done.taken) == 0) {
                std::string back;
                for (std::size_t u = 0; u + 3 <= done.taken.size(); u += 3)
                    if (done.taken[u] == '0')
                        back += done.taken.substr(u + 1, 2);
                unclaim();
                M.erase(0, done.taken.size());
                H = HaiSort(H + back);
                break;
            }
            std::string W = M, back;
            bool whole = true;
            for (int k = 0; k < 3 && whole; ++k) {
                const std::size_t p = meldTilePos(W, c, true);
                if (p == 0) {
                    whole = false;
                    break;
                }
                const char marker = W[p - 2];
                const std::string tile = removeUnit(W, p);
                if (marker == '0')
                    back += tile;
            }
            if (!whole)
                break; // the meld is not there: leave everything as it is
            unclaim();
            M = W;
            H = HaiSort(H + back);
            break;
        }
        case 'C': {
            if (!done.changed)
                break;
            std::string W = M, back;
            std::size_t p = meldTilePos(W, c, false);
            if (p == 0)
                break;
            removeUnit(W, p);
            bool whole = true;
            for (const std::string_view tile : {t, t2}) {
                p = meldTilePos(W, tile, false);
                if (p == 0) {
                    whole = false;
                    break;
                }
                back += removeUnit(W, p);
            }
            if (!whole)
                break;
            unclaim();
            M = W;
            H = HaiSort(H + back);
            break;
        }
        case 'K': {
            if (!done.changed)
                break;
            std::string W = M, back;
            bool added = false, calledFound = false;
            int handUnits = 0;
            for (int k = 0; k < 4; ++k) {
                const std::size_t p = meldTilePos(W, t, true);
                if (p == 0)
                    continue;
                const char marker = W[p - 2];
                if (marker == 'X')
                    added = true;
                const std::string tile = removeUnit(W, p);
                if (marker == '0') {
                    back += tile;
                    ++handUnits;
                } else if (!added) {
                    calledFound = true;
                }
            }
            if (done.kanKind == 1) {
                // Only the added tile leaves: the pon stays as it was.
                if (!added)
                    break;
                W = M;
                std::size_t x = 0;
                for (std::size_t u = 0; u + 3 <= W.size(); u += 3)
                    if (W[u] == 'X' && meldTilePos(std::string_view(W).substr(u, 3), t, true)) {
                        x = u + 2;
                        break;
                    }
                if (x == 0)
                    break;
                back = removeUnit(W, x);
            } else if (added || !((done.kanKind == 4 && handUnits == 4) ||
                                  (done.kanKind == 3 && handUnits == 3 && calledFound))) {
                break; // the meld does not hold the kan: leave everything as it is
            }
            if (done.kanKind == 3)
                unclaim();
            M = W;
            H = HaiSort(H + back);
            st.DoraCount -= 1;
            drawing_->DoraDisp(st.DoraCount, st.DoraText, st.UraText);
            break;
        }
        case 'R':
            if (done.changed && st.RiichiText.size() >= 2)
                st.RiichiText.erase(st.RiichiText.size() - 2);
            setLastMark(st.SuteMark[s], 'R');
            break;
        default:
            break;
        }
    }

    drawing_->GenzaiRevDisp(i);
    drawing_->HaiDisp(s, H);
    if (s != 0) {
        st.SuteMarkCopy[s] = st.SuteMark[s];
        st.Tehai[s] = H;
        if (M != st.Furo[s]) {
            st.Furo[s] = M;
            drawing_->HaiDisp(s + 4, M);
        }
    }

    if (A != 'A' && A != 'E')
        return;
    drawing_->DoraDisp(st.DoraCount, st.DoraText, st.UraText);
    if (A == 'A' && pa != 'G' && pa != 'K' && done.framed) {
        if (const auto won = st.rows.newest(b))
            drawing_->FrameWin(*won, false);
    }
    drawing_->TokutenDisp(1);
    if (events_)
        events_->handEndUndone();
}

} // namespace zuvex::replay
