#include "render/LabelData.h"

#include "score/GameView.h"

namespace zuvex::render {

LabelData LabelData::fromViews(const score::GameView& game,
                               const std::vector<std::string>& handRecord, std::size_t handRow,
                               int front) {
    LabelData labels;
    labels.handRecord = handRecord;
    labels.players = game.playerRows;
    labels.PointTable = game.pointTable;
    labels.handIndex = static_cast<int>(handRow);
    labels.ResultState = game.resultState;
    labels.front = front < 0 ? 0 : front;
    labels.threePlayer = game.sanninFlag;
    return labels;
}

} // namespace zuvex::render
