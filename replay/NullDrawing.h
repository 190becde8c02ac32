#pragma once
// A TableDrawing that draws nothing and keeps the drawing's records exactly as the renderer
// does: TumoRect and KanRect through TableLayout, the discard rows through DiscardRows, DoraOpen
// back to -1. For zuvex-cli without a picture, for benchmarks and as the base of test drawings.
#include "replay/TableDrawing.h"

#include <array>
#include <string>

namespace zuvex::replay {

class NullDrawing : public TableDrawing {
public:
    void attach(const MoveList* moves, ReplayState* state) override;
    void TakuDisp() override;
    void GenzaiDisp(int) override {}
    void GenzaiRevDisp(int) override {}
    void HaiDisp(int area, const std::string& text) override;
    void SuteHaiDisp(int seat, int count, int moveIndex, const std::string& token) override;
    void SuteHaiPon(int, int) override {}
    void SuteRev(int mode, int moveIndex) override;
    void DoraDisp(int count, const std::string& dora, const std::string& ura) override;
    void TokutenDisp(int) override {}
    void FrameWin(const Rect&, bool) override {}
    void Repaint() override {}
    std::array<bool, 4> hideBoxes() const override { return hide_; }
    void setHideBoxes(const std::array<bool, 4>& boxes) override { hide_ = boxes; }

protected:
    const MoveList* moves_ = nullptr;
    ReplayState* state_ = nullptr;

private:
    std::array<bool, 4> hide_{};
};

} // namespace zuvex::replay
