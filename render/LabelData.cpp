#include "render/LabelData.h"

#include "replay/HandModel.h"
#include "score/GameFacts.h"
#include "score/GameView.h"

namespace zuvex::render {

LabelData LabelData::fromViews(const score::GameView& game,
                               const std::vector<std::string>& handRecord, std::size_t handRow,
                               int front) {
    LabelData labels;
    labels.handRecord = handRecord;
    labels.players = game.playerRows;
    const auto names = score::gameNames(game);
    labels.names.assign(names.begin(), names.begin() + game.playerCount);
    labels.PointTable = game.pointTable;
    labels.handIndex = static_cast<int>(handRow);
    labels.ResultState = game.resultState;
    labels.front = front < 0 ? 0 : front;
    labels.threePlayer = game.sanninFlag;
    return labels;
}

void LabelData::follow(const replay::HandState& state) {
    std::array<std::int64_t, 4> points{};
    for (std::size_t p = 0; p < points.size(); ++p)
        points[p] = state.seats[p].points;
    pointsNow = points;
}

} // namespace zuvex::render
