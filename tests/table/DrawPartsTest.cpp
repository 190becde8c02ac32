// The draw list kept in parts as a trace keeps it: each position's scene built over the last one,
// and only the parts its changes reach made again. On every position of real and generated hands,
// reached forward, back from the end and by jumps, with the front seat, the hide boxes, the draw
// options and the seats' texts changed on the way, the parts' items in order must be the list
// made from nothing (a scene built afresh and its whole list): a part wrongly kept shows there.
#include "table/DrawParts.h"

#include "support/Corpus.h"
#include "support/GeneratedFile.h"
#include "tools/gen/ScoreGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zuvex::table {
namespace {

void seek(replay::HandModel& model, int played) {
    while (model.played() > played)
        model.undo();
    while (model.played() < played)
        model.play(model.moves()[static_cast<std::size_t>(model.played())]);
}

// Two sets of texts that differ in every field the list draws.
SceneTexts textsOf(int which, int seats) {
    SceneTexts t;
    const std::string tag = which == 0 ? "a" : "bb";
    for (int s = 1; s <= seats; ++s) {
        const auto i = static_cast<std::size_t>(s);
        t.startLabels[i] = "start " + tag + std::to_string(s);
        t.endLabels[i] = "end " + tag + std::to_string(s);
        t.resultSeats[i] = "[" + tag + "]" + std::to_string(s);
        t.gains[i] = which == 0 ? 1000 * s : -500 * s;
    }
    t.resultLines = {"outcome " + tag, "seats " + tag};
    t.round = "round " + tag;
    return t;
}

// Steps the first most traceable hands through their positions, counting them in positions.
void checkHands(const std::vector<test::CorpusHand>& hands, int most, int& positions) {
    int traced = 0;
    for (const auto& h : hands) {
        if (!h.traceable || traced == most)
            continue;
        replay::HandModel model;
        if (!model.start(h.record, h.view->threePlayer))
            continue;
        ++traced;
        const int seats = model.state().seatCount;
        const int n = static_cast<int>(model.moves().size()) - 1; // the list's end is never played
        std::vector<int> route;
        for (int k = 0; k <= n; ++k)
            route.push_back(k);
        for (int k = n; k >= 0; --k)
            route.push_back(k);
        for (int k = 0; k < 30; ++k)
            route.push_back((k * 37 + traced * 11) % (n + 1));
        TableOptions table{traced % seats, {}, false};
        DrawOptions draw;
        Scene scene;
        DrawParts parts;
        std::array<DrawList, part::kCount> was;
        DrawList flat;
        for (std::size_t i = 0; i < route.size(); ++i) {
            if (i == route.size() / 4)
                table.hideBoxes = {false, true, false, true};
            if (i == route.size() / 3)
                draw = {false, true, true};
            if (i == route.size() / 2)
                table.front = (table.front + 1) % seats;
            if (i == 3 * route.size() / 4)
                table.showAll = true;
            seek(model, route[i]);
            const SceneTexts texts = textsOf(static_cast<int>(i / 9) % 2, seats);
            const SceneChanges changes = buildScene(model.state(), table, texts, scene);
            updateDrawParts(scene, draw, changes, parts, was);
            flatten(parts, flat);
            const DrawList whole = buildDrawList(buildScene(model.state(), table, texts), draw);
            ASSERT_EQ(flat.size(), whole.size())
                << h.where() << " at " << route[i] << " step " << i;
            for (std::size_t k = 0; k < whole.size(); ++k)
                ASSERT_TRUE(flat[k] == whole[k])
                    << h.where() << " at " << route[i] << " step " << i << " item " << k;
            ++positions;
        }
    }
}

TEST(DrawParts, PartsKeptFromStepToStepMakeTheWholeListOnRealHands) {
    int positions = 0;
    checkHands(test::corpusHands(), 40, positions);
    EXPECT_GE(positions, 8000);
}

TEST(DrawParts, PartsKeptFromStepToStepMakeTheWholeListOnGeneratedGames) {
    int positions = 0;
    for (const auto& [seed, three] : {std::pair{71, 0}, std::pair{72, 100}}) {
        const zuvex::test::GeneratedFile generated(zuvex::test::generatorOptions(seed, 2, three),
                                                   "parts");
        checkHands(test::handsOf({generated.path()}), 30, positions);
    }
    EXPECT_GE(positions, 5000);
}

} // namespace
} // namespace zuvex::table
