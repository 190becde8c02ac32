// The picture painted from the scene of a position against the picture the trace drew step by
// step on the way there (coded tile sheet): every real hand and generated games, from every front
// seat, with the other hands hidden from odd front seats, at the start and after every forward
// step up to the end of the hand. Painting every step is slow in a checked build: each real hand
// is traced from one front seat, the next hand from the next one.
#include "CodedSheet.h"

#include "render/HandPicture.h"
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
    if (!engine.build(hand.lines, front, view.threePlayer).ok())
        return 0;
    engine.resetForTrace();
    engine.showStartTable();
    replay::HandModel model;
    if (!model.start(hand.lines, view.threePlayer))
        return 0;
    const table::TableOptions options{front, hide, false};
    int steps = 0;
    const auto compare = [&](const std::string& at) {
        // The table alone, with the labels as the trace writes them: the trace knows neither the
        // band below the table nor the points a riichi put on it. At the end it paints the
        // result over the table's bottom rows, which the scene leaves to the band.
        table::SceneTexts texts = sceneTexts(labels);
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

// A picture painted over the last one where the draw lists differ, against the whole list painted
// on a bare table: every position of generated hands reached forward, backward, and by jumps
// (the hide boxes and options changed on the way), and the tile sheet changed.
TEST(ScenePicture, PaintingOnlyTheChangesGivesTheWholePicture) {
    const zuvex::test::GeneratedFile generated(zuvex::test::generatorOptions(63, 1, 50),
                                               "scenediff");
    const auto index = score::ScoreIndex::open(generated.path());
    ScenePainter whole;
    int positions = 0;
    for (std::size_t g = 0; g < index.gameCount(); ++g) {
        const auto view = score::GameView::build(index, g);
        for (std::size_t h = 0; h < view.handLines.size(); ++h) {
            const auto hand = score::HandView::build(index, view.handLines[h]);
            if (!hand.traceable())
                continue;
            const int front = static_cast<int>(h) % view.playerCount;
            HandPicture picture;
            picture.setSheet(test::codedSheet());
            picture.setLabels(LabelData::fromViews(view, hand.lines, h, front));
            picture.setFront(front);
            ASSERT_TRUE(picture.start(hand.lines, view.threePlayer));
            const int n = static_cast<int>(picture.model().moves().size());
            std::vector<int> route;
            for (int k = 0; k <= n; ++k)
                route.push_back(k);
            for (int k = n; k >= 0; --k)
                route.push_back(k);
            for (int k = 0; k < 20; ++k)
                route.push_back((k * 37 + static_cast<int>(h) * 11) % (n + 1));
            for (std::size_t i = 0; i < route.size(); ++i) {
                if (i == route.size() / 3)
                    picture.setHideBoxes({false, true, false, true});
                if (i == route.size() / 2) {
                    RenderOptions options;
                    options.tsumogiriMark = false;
                    options.uraDoraFromStart = true;
                    picture.setOptions(options);
                }
                if (i == 2 * route.size() / 3)
                    picture.setSheet(test::codedSheet());
                const QImage& shown = picture.show(route[i]);
                const QImage& full = whole.paint(picture.drawList(), picture.sheet());
                const std::string d =
                    shown == full ? std::string() : firstDifference(shown, full, shown.height());
                ASSERT_EQ(d, "") << "g" << g + 1 << " h" << h + 1 << " at " << route[i] << " (step "
                                 << i << ")";
                ++positions;
            }
        }
    }
    EXPECT_GE(positions, 500);
}

} // namespace
} // namespace zuvex::render
