// The scene of each position, built from the hand model's state alone, on every move of every
// real and generated hand, from every front seat (the rotation is the scene's: the model knows
// only the game's seats). Each seat's hand, melds and discards sit at its place around the front;
// a called tile lies toward the place it was called from (worked from the table: the left is
// marker 1, the opposite 2, the right 3, in three-player games too); no two tiles of the table
// overlap and all lie on it; a row holds at most 33 discards. A position has one scene however it
// was reached.
#include "table/SceneBuilder.h"
#include "table/SeatPlaces.h"

#include "support/Corpus.h"
#include "support/GeneratedFile.h"
#include "tools/gen/ScoreGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace zuvex::table {
namespace {

namespace fs = std::filesystem;
using table::Rect;

struct Box {
    int x, y, w, h;
    std::string what;
};

// No two of the boxes overlap, and each lies on the table.
void expectApartOnTheTable(const std::vector<Box>& boxes, const std::string& at) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= table::kTableWidth &&
                    a.y + a.h <= table::kTableHeight)
            << at << " " << a.what << " off the table";
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& b = boxes[j];
            const bool apart =
                a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << at << " " << a.what << " overlaps " << b.what;
        }
    }
}

void checkScene(const replay::HandState& st, const Scene& scene, int front, bool geometry,
                const std::string& at) {
    const int seats = st.seatCount;
    std::vector<Box> boxes;
    for (int s = 0; s < seats; ++s) {
        const replay::SeatState& seat = st.seats[static_cast<std::size_t>(s)];
        const int place = placeOf(replay::Seat{s}, front, seats);
        const auto p = static_cast<std::size_t>(place);
        const std::string where =
            at + " seat " + std::to_string(s) + " place " + std::to_string(place);
        EXPECT_EQ(scene.handText[p], replay::textOf(seat.concealed)) << where;
        EXPECT_EQ(scene.hands[p].size(), seat.concealed.size()) << where;
        // The melds as drawn, newest first: the called tile's marker tells its side.
        const std::string& text = scene.meldText[p];
        std::size_t unit = 0;
        for (const replay::Meld& m : seat.melds) {
            // The meld's units as drawn (the called tile moved toward its side).
            std::string markers;
            for (std::size_t k = 0; k < m.tiles.size(); ++k, ++unit) {
                ASSERT_LT(unit * 3, text.size()) << where;
                markers += text[unit * 3];
            }
            const auto count = [&](replay::MeldTile::From from) {
                return std::count_if(m.tiles.begin(), m.tiles.end(),
                                     [from](const replay::MeldTile& t) { return t.from == from; });
            };
            EXPECT_EQ(std::count(markers.begin(), markers.end(), 'X'),
                      count(replay::MeldTile::From::Added))
                << where << " meld " << markers;
            EXPECT_EQ(std::count(markers.begin(), markers.end(), '0'),
                      count(replay::MeldTile::From::Hand))
                << where << " meld " << markers;
            if (m.calledFrom) {
                const int from = placeOf(*m.calledFrom, front, seats);
                const char side = static_cast<char>('0' + (place - from + 4) % 4);
                EXPECT_EQ(std::count(markers.begin(), markers.end(), side), 1)
                    << where << " meld " << markers << " called from place " << from;
            }
        }
        EXPECT_EQ(text.size(), unit * 3) << where;
        std::size_t shown = 0;
        for (const SceneDiscard& d : scene.discards) {
            if (d.seat != place)
                continue;
            ASSERT_LT(shown, seat.discards.size()) << where;
            const replay::Discard& mine = seat.discards[shown++];
            EXPECT_EQ(d.code, replay::textOf({mine.tile})) << where;
            EXPECT_EQ(d.claimed, mine.claimed != replay::ClaimMark::None) << where;
            boxes.push_back({d.place.x, d.place.y, d.place.width, d.place.height,
                             "discard of place " + std::to_string(place)});
        }
        EXPECT_EQ(shown, std::min<std::size_t>(seat.discards.size(), 33)) << where;
        for (const auto& t : scene.hands[p])
            boxes.push_back(
                {t.x, t.y, t.width, t.height, "hand tile of place " + std::to_string(place)});
        for (const auto& t : scene.melds[p])
            boxes.push_back(
                {t.x, t.y, t.width, t.height, "meld tile of place " + std::to_string(place)});
    }
    if (geometry)
        expectApartOnTheTable(boxes, at);
}

// Plays record and checks the scene from front seat front after every move; returns the moves.
int check(const std::vector<std::string>& record, bool sannin, int front,
          const std::string& where) {
    replay::HandModel model;
    if (!model.start(record, sannin))
        return 0;
    int steps = 0;
    for (std::size_t i = 0; i < model.moves().size(); ++i) {
        model.play(model.moves()[i]);
        const Scene scene = buildScene(model.state(), {front, {}, false});
        // The tiles' places: at every eighth move and at the end, the fullest table.
        const bool geometry = i % 8 == 0 || i + 1 == model.moves().size();
        checkScene(model.state(), scene, front, geometry,
                   where + " move " + std::to_string(i + 1) + " " + model.moves()[i].line);
        if (::testing::Test::HasFailure())
            return steps;
        ++steps;
    }
    return steps;
}

int checkHands(const std::vector<test::CorpusHand>& hands) {
    int steps = 0;
    for (const auto& h : hands) {
        if (!h.traceable)
            continue;
        const int seats = h.view->threePlayer ? 3 : 4;
        for (int front = 0; front < seats; ++front)
            steps += check(h.record, h.view->threePlayer, front,
                           h.where() + " front " + std::to_string(front));
        if (::testing::Test::HasFailure())
            break;
    }
    return steps;
}

TEST(SceneBuilder, EverySeatInItsPlaceOnEveryMoveOfTheRealFiles) {
    EXPECT_GE(checkHands(test::corpusHands()), 20000);
}

TEST(SceneBuilder, EverySeatInItsPlaceOnEveryMoveOfGeneratedGames) {
    int steps = 0;
    for (const auto& [seed, three] : {std::pair{51, 0}, std::pair{52, 100}}) {
        const zuvex::test::GeneratedFile generated(zuvex::test::generatorOptions(seed, 4, three),
                                                   "scene");
        const fs::path& file = generated.path();
        steps += checkHands(test::handsOf({file}));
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
