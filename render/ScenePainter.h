#pragma once
// Paints the scene of a position (table/Scene.h) on a table image: the picture is a function of
// the scene, the tile sheet, the display options and the labels. Each picture starts from a bare
// table covering the whole image, so nothing of an earlier picture remains; a painter object
// keeps only its font with the texts it has rendered, and its image buffer, for speed.
#include "render/LabelData.h"
#include "render/RenderOptions.h"
#include "render/TableRenderer.h"
#include "render/TileSheet.h"
#include "table/Scene.h"

#include <QImage>

namespace zuvex::render {

class ScenePainter {
public:
    // The picture of scene; valid until the next paint. Needs a QGuiApplication (for the font).
    const QImage& paint(const table::Scene& scene, const TileSheet& sheet,
                        const RenderOptions& options, const LabelData& labels);

private:
    TableRenderer table_;
};

// One picture with a painter of its own.
QImage paintScene(const table::Scene& scene, const TileSheet& sheet, const RenderOptions& options,
                  const LabelData& labels);

} // namespace zuvex::render
