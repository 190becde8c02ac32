// The picture painted from the scene of a position against the picture the trace drew step by
// step on the way there (coded tile sheet): every real hand and generated games, from every front
// seat, with the other hands hidden from odd front seats, at the start and after every forward
// step up to the end of the hand. Painting every step is slow in a checked build: each real hand
// is traced from one front seat, the next hand from the next one.
#include "CodedSheet.h"

#include "render/ScenePainter.h"
#include "render/TableRenderer.h"
#include "replay/HandModel.h"
#include "replay/ReplayEngine.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"
#include "support/GeneratedFile.h"
#include "support/TestPaths.h"
#include "table/SceneBuilder.h"
#include "tools/gen/ScoreGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace zuvex::render {
namespace {

namespace fs = std::filesystem;

// The first pixel of the trace's table a where the scene's picture b differs, as text; empty when
// they are equal. From rows skipFrom on nothing is compared.
std::string firstDifference(const QImage& a, const QImage& b, int skipFrom) {
    for (int y = 0; y < std::min(a.height(), skipFrom); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return std::to_string(x) + "," + std::to_string(y);
    return {};
}

// Steps compared in the hand of row of game view from front seat front.
// painter is shared by every hand of a file: what it painted before must leave no trace.
int compareHand(const score::ScoreIndex& index, const score::GameView& view, std::size_t row,
                int front, ScenePainter& painter, const std::string& where) {
    const auto hand = score::HandView::build(index, view.handLines[row]);
    if (!hand.traceable())
        return 0;
    const LabelData labels = LabelData::fromViews(view, hand.lines, row, front);
    TableRenderer r;
    r.setSheet(test::codedSheet());
    r.setLabels(labels);
    std::array<bool, 4> hide{};
    if (front % 2 == 1)
        hide = {false, true, true, true};
    r.setHideBoxes(hide);
    replay::ReplayEngine engine(r);
    if (!engine.build(hand.lines, front, view.sanninFlag).ok())
        return 0;
    engine.resetForTrace();
    engine.showStartTable();
    replay::HandModel model;
    if (!model.start(hand.lines, view.sanninFlag))
        return 0;
    const table::TableOptions options{front, hide, false};
    int steps = 0;
    const auto compare = [&](const std::string& at) {
        // The table alone, with the labels as the trace writes them: the trace knows neither the
        // band below the table nor the points a riichi put on it. At the end it paints the
        // result over the table's bottom rows, which the scene leaves to the band.
        table::SceneTexts texts = sceneTexts(labels);
        texts.riichiLabels = {};
        const table::Scene scene = table::buildScene(model.state(), options, texts);
        const QImage& painted =
            painter.paint(table::buildTableItems(scene, drawOptions(r.options())), r.sheet());
        const std::string d =
            firstDifference(r.image(), painted, scene.ended ? 406 : table::kTableH);
        EXPECT_EQ(d, "") << where << " " << at;
        if (!d.empty() && std::getenv("ZUVEX_SCENE_DUMP")) {
            // Both pictures, to look at: ZUVEX_SCENE_DUMP=/tmp/x writes /tmp/x-trace.png,
            // -scene.png.
            const std::string stem = std::getenv("ZUVEX_SCENE_DUMP");
            r.image().save(QString::fromStdString(stem + "-trace.png"));
            painted.save(QString::fromStdString(stem + "-scene.png"));
        }
        ++steps;
        return d.empty();
    };
    if (!compare("start"))
        return steps;
    const auto& moves = model.moves();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (moves[i].listEnd)
            break;
        const auto outcome = engine.stepForward(static_cast<int>(i));
        model.play(moves[i]);
        if (!compare("move " + std::to_string(i + 1) + " " + moves[i].line))
            return steps;
        if (outcome == replay::StepOutcome::HandEnded)
            break;
    }
    return steps;
}

int compareFile(const fs::path& file, bool everyFront) {
    const auto index = score::ScoreIndex::open(file);
    int steps = 0;
    ScenePainter painter;
    for (std::size_t g = 0; g < index.gameCount(); ++g) {
        const auto view = score::GameView::build(index, g);
        for (std::size_t h = 0; h < view.handLines.size(); ++h)
            for (int f = 0; f < view.playerCount; ++f) {
                if (!everyFront && f != static_cast<int>(h) % view.playerCount)
                    continue;
                steps += compareHand(index, view, h, f, painter,
                                     file.filename().string() + " g" + std::to_string(g + 1) +
                                         " h" + std::to_string(h + 1) + " f" + std::to_string(f));
                if (::testing::Test::HasFailure())
                    return steps;
            }
    }
    return steps;
}

TEST(ScenePicture, EveryRealPositionPaintsAsTheTraceDrewIt) {
    int steps = 0;
    for (const auto& f : zuvex::test::corpusFiles()) {
        steps += compareFile(f, false);
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_GE(steps, 3000);
}

TEST(ScenePicture, EveryGeneratedPositionPaintsAsTheTraceDrewIt) {
    int steps = 0;
    for (const auto& [seed, three] : {std::pair{61, 0}, std::pair{62, 100}}) {
        const zuvex::test::GeneratedFile generated(zuvex::test::generatorOptions(seed, 1, three),
                                                   "scenepic");
        const fs::path& file = generated.path();
        steps += compareFile(file, true);
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_GE(steps, 1000);
}

} // namespace
} // namespace zuvex::render
