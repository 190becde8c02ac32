#pragma once
// Paints the picture of a position: the draw list (table/DrawList.h) of its scene, item by item,
// on an image of the table and the band below it (623 x kPictureH). The picture is a function of
// the list and the tile sheet; the list starts with a fill of the whole table, so nothing of an
// earlier picture remains. A painter object keeps only its image buffer and its fonts with the
// texts they have rendered, for speed.
#include "render/BandText.h"
#include "render/DispFont.h"
#include "render/LabelData.h"
#include "render/RenderOptions.h"
#include "render/TableCanvas.h"
#include "render/TileSheet.h"
#include "table/DrawList.h"
#include "table/Scene.h"

#include <QFont>
#include <QImage>
#include <QRect>

#include <optional>
#include <vector>

namespace zuvex::render {

// The seats' labels and the result panel's lines of labels' hand, for the scene.
using table::sceneTexts;
// The draw list's options from the display options.
table::DrawOptions drawOptions(const RenderOptions& options);

class ScenePainter {
public:
    // The picture of list; valid until the next paint. Needs a QGuiApplication (for the font).
    const QImage& paint(const table::DrawList& list, const TileSheet& sheet);
    // The picture of next on an image that shows previous, the list this painter painted last
    // with the same sheet: only where the two lists differ is painted again, each such part from
    // the bottom of next up, so the picture is the one paint(next, sheet) gives.
    const QImage& paintChanges(const table::DrawList& previous, const table::DrawList& next,
                               const TileSheet& sheet);
    // The picture of scene with the texts of labels (in place of the scene's own).
    const QImage& paint(const table::Scene& scene, const TileSheet& sheet,
                        const RenderOptions& options, const LabelData& labels);

    const QImage& image() const { return canvas_.image(); }

private:
    void paintItem(const table::DrawItem& item, const TileSheet& sheet);
    // Paints the items of list (whose boxes are boxes_) that reach into the clip rectangle,
    // clipped to it.
    void paintClipped(const table::DrawList& list, const TileSheet& sheet, const QRect& clip);
    // The result band's lines, made once: a font made for every line costs more than its text.
    BandText& bandText();

    TableCanvas canvas_{table::kPictureH};
    DispFont font_;
    std::optional<BandText> bandText_;
    std::vector<QRect> boxes_;  // scratch: the boxes of the list being painted
    std::vector<QRect> damage_; // scratch: the parts painted again
};

// One picture with a painter of its own.
QImage paintScene(const table::Scene& scene, const TileSheet& sheet, const RenderOptions& options,
                  const LabelData& labels);

} // namespace zuvex::render
