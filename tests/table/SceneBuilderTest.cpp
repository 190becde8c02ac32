// The scene of each position, built from the hand model's state alone, against what the engine
// laid out move by move on the way there: every real and generated hand, from every front seat
// (the rotation is the scene's: the model knows only the game's seats). Hands, melds as drawn
// (a called tile lying toward its display seat, in three-player games too), the discard rows with
// their claim marks, the dora count, and the engine's recorded rectangle of the newest hand tile.
#include "table/SceneBuilder.h"

#include "replay/NullDrawing.h"
#include "replay/ReplayEngine.h"
#include "support/Corpus.h"
#include "support/GeneratedFile.h"
#include "tools/gen/ScoreGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace zuvex::table {
namespace {

namespace fs = std::filesystem;
using replay::Rect;

// Plays record from front seat front through the engine and the model; after every forward
// step the scene of the model's state must show what the engine holds. Returns the steps.
int compare(const std::vector<std::string>& record, bool sannin, int front,
            const std::string& where) {
    replay::NullDrawing drawing;
    replay::ReplayEngine engine(drawing);
    if (!engine.build(record, front, sannin).ok())
        return 0;
    engine.resetForTrace();
    replay::HandModel model;
    if (!model.start(record, sannin))
        return 0;
    const auto& moves = engine.decodedMoves();
    EXPECT_EQ(moves.size(), model.moves().size()) << where;
    int steps = 0;
    for (std::size_t i = 0; i < moves.size() && i < model.moves().size(); ++i) {
        engine.stepForward(static_cast<int>(i));
        model.play(model.moves()[i]);
        const Scene scene = buildScene(model.state(), {front, {}, false});
        const replay::ReplayState& st = engine.state();
        const std::string at = where + " move " + std::to_string(i + 1) + " " + moves[i].line;
        EXPECT_EQ(scene.doraShown, st.doraShown) << at;
        for (int d = 1; d <= scene.seats; ++d) {
            const auto di = static_cast<std::size_t>(d);
            EXPECT_EQ(scene.handText[di], st.concealed[di]) << at << " seat " << d;
            EXPECT_EQ(scene.meldText[di], st.melds[di]) << at << " seat " << d;
            std::vector<const SceneDiscard*> mine;
            for (const auto& disc : scene.discards)
                if (disc.seat == d)
                    mine.push_back(&disc);
            EXPECT_EQ(static_cast<int>(mine.size()), st.rows.discardCount[di])
                << at << " seat " << d;
            if (const auto newest = st.rows.newest(d); newest && !mine.empty()) {
                EXPECT_EQ(mine.back()->place.record, *newest) << at << " seat " << d;
            }
            for (std::size_t k = 0; k < mine.size() && k < st.discardMarks[di].size(); ++k) {
                const char mark = st.discardMarks[di][k];
                if (mark != 'R') {
                    EXPECT_EQ(mine[k]->claimed, mark != '0') << at << " seat " << d << " #" << k;
                }
            }
        }
        // The engine records the newest tile of the acting seat's hand.
        const int acting = moves[i].seat;
        if (acting >= 1 && !scene.hands[static_cast<std::size_t>(acting)].empty()) {
            EXPECT_EQ(scene.hands[static_cast<std::size_t>(acting)].back().full, st.drawnTileRect)
                << at;
        }
        if (::testing::Test::HasFailure())
            return steps;
        ++steps;
    }
    return steps;
}

int compareHands(const std::vector<test::CorpusHand>& hands) {
    int steps = 0;
    for (const auto& h : hands) {
        if (!h.traceable)
            continue;
        const int seats = h.view->threePlayer ? 3 : 4;
        for (int front = 0; front < seats; ++front)
            steps += compare(h.record, h.view->threePlayer, front,
                             h.where() + " front " + std::to_string(front));
        if (::testing::Test::HasFailure())
            break;
    }
    return steps;
}

TEST(SceneBuilder, ShowsWhatTheEngineLaidOutOnEveryMoveOfTheRealFiles) {
    EXPECT_GE(compareHands(test::corpusHands()), 20000);
}

TEST(SceneBuilder, ShowsWhatTheEngineLaidOutOnEveryMoveOfGeneratedGames) {
    int steps = 0;
    for (const auto& [seed, three] : {std::pair{51, 0}, std::pair{52, 100}}) {
        const zuvex::test::GeneratedFile generated(zuvex::test::generatorOptions(seed, 4, three),
                                                   "scene");
        const fs::path& file = generated.path();
        steps += compareHands(test::handsOf({file}));
    }
    EXPECT_GE(steps, 5000);
}

// A position has one scene: taking moves back gives the scene of playing forward to there.
TEST(SceneBuilder, APositionHasOneSceneHoweverItWasReached) {
    const auto& hands = test::corpusHands();
    int checked = 0;
    for (const auto& h : hands) {
        if (!h.traceable || checked > 40)
            continue;
        replay::HandModel model;
        if (!model.start(h.record, h.view->threePlayer))
            continue;
        const TableOptions options{1, {false, true, false, true}, false};
        std::vector<Scene> forward{buildScene(model.state(), options)};
        for (const auto& m : model.moves()) {
            model.play(m);
            forward.push_back(buildScene(model.state(), options));
        }
        for (std::size_t k = forward.size() - 1; k > 0; --k) {
            model.undo();
            const Scene back = buildScene(model.state(), options);
            ASSERT_EQ(back.handText, forward[k - 1].handText) << h.where() << " " << k;
            ASSERT_EQ(back.meldText, forward[k - 1].meldText) << h.where() << " " << k;
            ASSERT_EQ(back.discards.size(), forward[k - 1].discards.size()) << h.where();
            ASSERT_EQ(back.turn, forward[k - 1].turn) << h.where() << " " << k;
        }
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

} // namespace
} // namespace zuvex::table
