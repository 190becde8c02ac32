/*
 * Draws nothing, but notes in the attached ReplayState what drawing would leave there: the last
 * tile's rectangle, the kan's rectangle and the places in the discard rows. attach comes first,
 * since the other methods return early while the state is null. It keeps bare pointers, so both
 * objects must outlive those calls.
 */
#include "replay/NullDrawing.h"

#include "replay/MoveList.h"
#include "replay/ReplayState.h"
#include "replay/TableLayout.h"

namespace zuvex::replay {

void NullDrawing::attach(const MoveList* moves, ReplayState* state) {
    moves_ = moves;
    state_ = state;
}

void NullDrawing::TakuDisp() {
    if (!state_)
        return;
    const int seats = state_->SanninFlag ? 3 : 4;
    for (int i = 1; i <= seats; ++i)
        HaiDisp(i, state_->Tehai[i]);
    DoraDisp(state_->DoraCount, state_->DoraText, state_->UraText);
}

void NullDrawing::HaiDisp(int area, const std::string& text) {
    if (!state_)
        return;
    if (area >= 1 && area <= 4) {
        // The hide box changes the picture, not the rectangle of the last tile.
        const int n = static_cast<int>(text.size() / 2);
        // A tile code takes two bytes: 28 bytes are 14 tiles, so the last index is 13. An empty
        // text keeps the old rectangle.
        if (n > 0)
            state_->TumoRect = handTileRect(area, n - 1);
    } else if (area >= 5 && area <= 8 && state_->KanPos >= 0) {
        for (const auto& unit : meldLayout(area, text))
            if (unit.unit == state_->KanPos)
                state_->KanRect = unit.full;
    }
}

void NullDrawing::SuteHaiDisp(int seat, int count, int moveIndex, const std::string&) {
    if (!state_)
        return;
    bool sideways = false;
    if (moves_) {
        const std::string& before = moves_->line(moveIndex - 1);
        sideways = before.size() >= 2 && before[1] == 'R';
    }
    state_->rows.place(seat, count, sideways);
}

void NullDrawing::SuteRev(int mode, int moveIndex) {
    if (!state_ || !moves_ || mode != 0)
        return;
    // Index 0 gets an empty text here and "0E" has seat digit 0; neither takes a discard back.
    const std::string& before = moves_->line(moveIndex - 1);
    if (!before.empty() && before[0] >= '1' && before[0] <= '4')
        state_->rows.takeBack(before[0] - '0');
}

void NullDrawing::DoraDisp(int, const std::string&, const std::string&) {
    if (state_)
        state_->DoraOpen = -1;
}

} // namespace zuvex::replay
