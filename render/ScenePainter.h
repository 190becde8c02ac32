#pragma once
// Paints the scene of a position (table/Scene.h) on a fresh table image: the picture is a
// function of the scene, the tile sheet, the display options and the labels, and nothing is kept
// from one picture to the next.
#include "render/LabelData.h"
#include "render/RenderOptions.h"
#include "render/TileSheet.h"
#include "table/Scene.h"

#include <QImage>

namespace zuvex::render {

QImage paintScene(const table::Scene& scene, const TileSheet& sheet, const RenderOptions& options,
                  const LabelData& labels);

} // namespace zuvex::render
