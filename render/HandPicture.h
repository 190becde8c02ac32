#pragma once
// The table picture of any position of one hand: the hand model moved to that position (played
// or taken back move by move), its scene, the scene's draw list, painted. What the picture shows
// depends only on the position and the settings, never on how the position was reached. The
// window, the command-line picture and the GIF show a trace through this.
#include "render/LabelData.h"
#include "render/RenderOptions.h"
#include "render/ScenePainter.h"
#include "render/TileSheet.h"
#include "replay/HandModel.h"
#include "table/DrawList.h"
#include "table/DrawParts.h"
#include "table/SceneBuilder.h"

#include <QImage>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace zuvex::render {

class HandPicture {
public:
    // Reads the hand (the hand view's lines) into the model at its start. False when the model
    // cannot read it; the positions are then those of an empty hand.
    bool start(const std::vector<std::string>& record, bool sannin);

    void setSheet(const TileSheet& sheet) {
        sheet_ = sheet;
        painted_ = false;
    }
    const TileSheet& sheet() const { return sheet_; }
    void setOptions(const RenderOptions& options) { draw_ = drawOptions(options); }
    // The labels, and the front seat they were made for (labels.front is the player list's).
    void setLabels(const LabelData& labels) {
        labels_ = labels;
        textsFor_ = -1;
    }
    const LabelData& labels() const { return labels_; }
    void setFront(int front) { table_.front = front; }
    void setHideBoxes(const std::array<bool, 4>& boxes) { table_.hideBoxes = boxes; }

    // The picture after played moves (0: the starting table; kept inside the hand's moves up to
    // its end). Valid until the next call. Only what changed since the last picture is painted
    // again.
    const QImage& show(int played);
    // The picture of the position state holds, from a model the caller moves (the trace driver's):
    // a trace step then plays its move once. This picture's own model is left where it stands.
    // Valid until the next call; only what changed since the last picture is painted again.
    const QImage& show(const replay::HandState& state);
    const QImage& image() const { return painter_.image(); }
    const replay::HandModel& model() const { return model_; }
    // The draw list of the picture shown (its parts' items in order).
    const table::DrawList& drawList() const;

private:
    void seek(int played);
    // The seats' texts at the model's position: made again only when the set of seats whose
    // riichi stands differs from the one they were made for (nothing else of the position
    // reaches them).
    const table::SceneTexts& texts(const replay::HandState& state);

    replay::HandModel model_;
    bool started_ = false;
    table::TableOptions table_;
    table::SceneTexts texts_;
    int textsFor_ = -1; // the riichi seats (bit s for seat s) texts_ was made for; -1: none
    table::DrawOptions draw_;
    LabelData labels_;
    TileSheet sheet_;
    ScenePainter painter_;
    table::Scene scene_;     // the scene of the position shown last
    table::DrawParts parts_; // the parts of its draw list, which the image shows when painted_
    // What the parts made again for the last picture held before (the storage of the next ones).
    std::array<table::DrawList, table::part::kCount> was_;
    mutable table::DrawList flat_; // drawList(), made when asked
    mutable bool flatMade_ = false;
    bool painted_ = false;
};

} // namespace zuvex::render
