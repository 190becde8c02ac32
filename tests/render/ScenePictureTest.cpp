// The picture of a position does not depend on how it was reached: at every position of every real
// hand and of generated games, from several front seats (the other hands hidden from odd front
// seats), the picture reached stepping forward from the start, stepping back from the end, and
// seeking from far positions is the picture of the position shown directly and painted whole,
// byte for byte. Painting
// every position three times is slow in a checked build: each real hand is traced from one front
// seat, the next hand from the next one; generated games from every front seat.
#include "CodedSheet.h"

#include "render/HandPicture.h"
#include "render/ScenePainter.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"
#include "support/GeneratedFile.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace zuvex::render {
namespace {

namespace fs = std::filesystem;

// The first pixel where a and b differ, as text; empty when they are the same bytes.
std::string firstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format())
        return "size or format";
    if (std::memcmp(a.constBits(), b.constBits(), static_cast<std::size_t>(a.sizeInBytes())) == 0)
        return {};
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return std::to_string(x) + "," + std::to_string(y);
    return "padding bytes";
}

// One hand of a file from one front seat.
struct HandSetup {
    std::vector<std::string> record;
    LabelData labels;
    bool sannin = false;
    int front = 0;
};

void setUp(HandPicture& picture, const HandSetup& h) {
    picture.setSheet(test::codedSheet());
    picture.setLabels(h.labels);
    picture.setFront(h.front);
    std::array<bool, 4> hide{};
    if (h.front % 2 == 1)
        hide = {false, true, true, true};
    picture.setHideBoxes(hide);
}

// The positions of the hand compared (0 when the model cannot read it).
int compareHand(const HandSetup& h, const std::string& where) {
    HandPicture forward, backward, seek, direct;
    for (HandPicture* p : {&forward, &backward, &seek, &direct}) {
        setUp(*p, h);
        if (!p->start(h.record, h.sannin))
            return 0;
    }
    // The last position: the list's own end is never played.
    const auto& moves = forward.model().moves();
    int last = 0;
    while (static_cast<std::size_t>(last) < moves.size() &&
           !moves[static_cast<std::size_t>(last)].listEnd)
        ++last;
    int compared = 0;
    const auto same = [&](const QImage& a, int k, const char* how) {
        // The reference: the position shown directly and painted whole (a new sheet leaves
        // nothing of the picture before).
        direct.setSheet(test::codedSheet());
        const std::string d = firstDifference(a, direct.show(k));
        EXPECT_EQ(d, "") << where << " move " << k << " " << how << " against a direct show";
        if (!d.empty() && std::getenv("ZUVEX_SCENE_DUMP")) {
            // Both pictures, to look at: ZUVEX_SCENE_DUMP=/tmp/x writes /tmp/x-<how>.png and
            // /tmp/x-direct.png.
            const std::string stem = std::getenv("ZUVEX_SCENE_DUMP");
            a.save(QString::fromStdString(stem + "-" + how + ".png"));
            direct.image().save(QString::fromStdString(stem + "-direct.png"));
        }
        ++compared;
        return d.empty();
    };
    for (int k = 0; k <= last; ++k)
        if (!same(forward.show(k), k, "forward"))
            return compared;
    backward.show(last);
    for (int k = last; k >= 0; --k)
        if (!same(backward.show(k), k, "backward"))
            return compared;
    // One picture seeking from position to position, far apart, both ways.
    for (int i = 0; i <= last; ++i) {
        const int k = (i * 37 + last / 2) % (last + 1);
        if (!same(seek.show(k), k, "seek"))
            return compared;
    }
    return compared;
}

int compareFile(const fs::path& file, bool everyFront) {
    const auto index = score::ScoreIndex::open(file);
    int positions = 0;
    for (std::size_t g = 0; g < index.gameCount(); ++g) {
        const auto view = score::GameView::build(index, g);
        for (std::size_t h = 0; h < view.handLines.size(); ++h) {
            const auto hand = score::HandView::build(index, view.handLines[h]);
            if (!hand.traceable())
                continue;
            for (int f = 0; f < view.playerCount; ++f) {
                if (!everyFront && f != static_cast<int>(h) % view.playerCount)
                    continue;
                const HandSetup setup{hand.lines, LabelData::fromViews(view, hand.lines, h, f),
                                      view.threePlayer, f};
                positions +=
                    compareHand(setup, file.filename().string() + " g" + std::to_string(g + 1) +
                                           " h" + std::to_string(h + 1) + " f" + std::to_string(f));
                if (::testing::Test::HasFailure())
                    return positions;
            }
        }
    }
    return positions;
}

TEST(ScenePicture, EveryRealPositionLooksTheSameHoweverItIsReached) {
    int positions = 0;
    for (const auto& f : zuvex::test::corpusFiles()) {
        positions += compareFile(f, false);
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_GE(positions, 3 * 3000);
}

TEST(ScenePicture, EveryGeneratedPositionLooksTheSameHoweverItIsReached) {
    int positions = 0;
    for (const auto& [seed, three] : {std::pair{61, 0}, std::pair{62, 100}}) {
        const zuvex::test::GeneratedFile generated(zuvex::test::generatorOptions(seed, 1, three),
                                                   "scenepic");
        positions += compareFile(generated.path(), true);
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_GE(positions, 3 * 1000);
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
                const std::string d = firstDifference(shown, full);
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
