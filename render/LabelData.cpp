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
    // From the point table and the riichi flags rather than the model's own points, so that a
    // model started without the points still gives the right figures.
    std::array<std::int64_t, 4> points{};
    for (std::size_t p = 0; p < points.size(); ++p) {
        const auto& row = PointTable[p];
        const auto h = static_cast<std::size_t>(handIndex);
        points[p] = (handIndex >= 0 && h < row.size() ? row[h] : 0) -
                    (state.seats[p].riichiStood ? 1000 : 0);
    }
    pointsNow = points;
}

} // namespace zuvex::render
