#pragma once
// A TableDrawing that draws nothing: for zuvex-cli without a picture, for benchmarks, for code
// that only wants the replay state (statistics, analysis, export), and as the base of test
// drawings. Every seat has a place at its table. The engine keeps the table records itself, so
// the state is the same as with the renderer.
#include "replay/TableDrawing.h"

#include <array>
#include <string>

namespace zuvex::replay {

class NullDrawing : public TableDrawing {
public:
    void clearTable() override {}
    bool drawStartLabel(int) override { return true; }
    void drawHand(int, const std::string&) override {}
    void drawMelds(int, const std::string&) override {}
    void drawDiscard(const DiscardPlacement&, const std::string&, bool) override {}
    void toggleClaimMark(const Rect&) override {}
    void eraseDiscard(const Rect&) override {}
    void drawDora(int, const std::string&, const std::string&, bool) override {}
    void drawSeatLabels(SeatLabels) override {}
    void markTurn(int, int) override {}
    void frameWinningTile(const Rect&, bool) override {}
    void showNow() override {}
    std::array<bool, 4> hideBoxes() const override { return hide_; }
    void setHideBoxes(const std::array<bool, 4>& boxes) override { hide_ = boxes; }

private:
    std::array<bool, 4> hide_{};
};

} // namespace zuvex::replay
