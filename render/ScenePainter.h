#pragma once
// Paints the picture of a position: the draw list (table/DrawList.h) of its scene, item by item,
// on an image of the table and the band below it (623 x kPictureH). The picture is a function of
// the list and the tile sheet; the list starts with a fill of the whole table, so nothing of an
// earlier picture remains. A painter object keeps only its image buffer, its fonts with the
// texts they have rendered, and the boxes of the items it painted last (paintChanges), for speed.
#include "render/BandText.h"
#include "render/DispFont.h"
#include "render/LabelData.h"
#include "render/RenderOptions.h"
#include "render/TableCanvas.h"
#include "render/TileSheet.h"
#include "table/DrawList.h"
#include "table/DrawParts.h"
#include "table/Scene.h"

#include <QFont>
#include <QImage>
#include <QRect>

#include <array>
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
    // The picture of parts' items, in order (paint(flatten(parts))).
    const QImage& paint(const table::DrawParts& parts, const TileSheet& sheet);
    // The picture of parts on an image that shows what this painter painted last with the same
    // sheet: parts as they were then, with was in place of each part that parts.changed marks.
    // Only where a changed part's items differ from those it had is painted again, each such
    // place from the bottom of parts up, so the picture is the one paint(parts, sheet) gives.
    const QImage& paintChanges(const table::DrawParts& parts,
                               const std::array<table::DrawList, table::part::kCount>& was,
                               const TileSheet& sheet);
    // The picture of scene with the texts of labels (in place of the scene's own).
    const QImage& paint(const table::Scene& scene, const TileSheet& sheet,
                        const RenderOptions& options, const LabelData& labels);

    const QImage& image() const { return canvas_.image(); }

private:
    void paintItem(const table::DrawItem& item, const TileSheet& sheet);
    // Notes where the two lists of a part differ in damage_: an item of both, in the same order,
    // is left alone; an item of one list only, or two that stand in each other's place, is damage.
    void compare(const table::DrawList& was, const table::DrawList& now);
    // The boxes of part i's items and their union.
    void measure(const table::DrawParts& parts, std::size_t i);
    // Paints the items of parts (whose boxes are boxes_) that reach into the clip rectangle,
    // clipped to it.
    void paintClipped(const table::DrawParts& parts, const TileSheet& sheet, const QRect& clip);
    // The result band's lines, made once: a font made for every line costs more than its text.
    BandText& bandText();

    TableCanvas canvas_{table::kPictureH};
    DispFont font_;
    std::optional<BandText> bandText_;
    // The boxes of the items of the parts painted last, and of each part the union of its items'.
    std::array<std::vector<QRect>, table::part::kCount> boxes_;
    std::array<QRect, table::part::kCount> bounds_;
    std::vector<QRect> damage_; // scratch: the places painted again
};

// One picture with a painter of its own.
QImage paintScene(const table::Scene& scene, const TileSheet& sheet, const RenderOptions& options,
                  const LabelData& labels);

} // namespace zuvex::render
