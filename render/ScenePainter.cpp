#include "render/ScenePainter.h"

namespace zuvex::render {

const QImage& ScenePainter::paint(const table::Scene& scene, const TileSheet& sheet,
                                  const RenderOptions& options, const LabelData& labels) {
    // The table routines draw on a bare table (clearTable paints the whole image in the normal
    // state), in the order a trace lays the table out, so that what overlaps lies as it does
    // there.
    TableRenderer& r = table_;
    r.setSheet(sheet);
    r.setOptions(options);
    r.setLabels(labels);
    r.setHideBoxes({scene.hidden[1], scene.hidden[2], scene.hidden[3], scene.hidden[4]});
    r.clearTable();
    std::array<bool, 5> seated{};
    for (int seat = 1; seat <= scene.seats; ++seat)
        if (r.drawStartLabel(seat)) {
            seated[static_cast<std::size_t>(seat)] = true;
            r.drawHand(seat, scene.handText[static_cast<std::size_t>(seat)]);
        }
    for (int seat = 1; seat <= scene.seats; ++seat) {
        const auto s = static_cast<std::size_t>(seat);
        if (!scene.meldText[s].empty())
            r.drawMelds(seat, scene.meldText[s]);
    }
    // The dora boxes leave the pen white: nothing cleared comes after them.
    r.drawDora(scene.doraShown, scene.dora, scene.ura, scene.doraOpen);
    for (const auto& d : scene.discards) {
        r.drawDiscard(d.place, d.code, d.drawn);
        if (d.claimed)
            r.toggleClaimMark(d.place.record);
    }
    if (scene.winFrame)
        r.frameWinningTile(*scene.winFrame, true);
    // The result labels of a drawn hand lie over the marker; a win shows it again.
    if (!scene.won)
        r.markTurn(scene.turn, 0);
    if (scene.ended)
        r.drawSeatLabels(replay::SeatLabels::WithResult);
    if (scene.won)
        r.markTurn(scene.turn, 0);
    return r.image();
}

QImage paintScene(const table::Scene& scene, const TileSheet& sheet, const RenderOptions& options,
                  const LabelData& labels) {
    ScenePainter painter;
    return painter.paint(scene, sheet, options, labels);
}

} // namespace zuvex::render
