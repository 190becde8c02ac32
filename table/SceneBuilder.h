#pragma once
// Builds the scene of a position from the hand model's state alone, so that a position has one
// scene however it was reached (stepping forward, back, or seeking). The front-seat rotation is
// applied here: the model knows only the game's seats.
#include "replay/HandModel.h"
#include "table/Scene.h"

#include <array>

namespace zuvex::table {

struct TableOptions {
    int front = 0; // the 0-based seat drawn at the bottom
    // The hide boxes beside display seats 1..4 (index 0..3): those hands are drawn hidden.
    std::array<bool, 4> hideBoxes{};
    // Every hand face up and every dora open (the end of the hand).
    bool showAll = false;
};

// What a scene built over another one changed in it, part by part: a picture of the other scene
// needs only these parts made again. hands and melds by display seat 1..4; rows by the game's seat
// (0-based), whose discards are the run discardRuns gives.
struct SceneChanges {
    bool texts = false;          // the seats' labels, the result lines, the round
    std::array<bool, 5> hands{}; // the seat's hand or its hiding
    std::array<bool, 5> melds{};
    std::array<bool, 4> rows{}; // the seat's discards (or where its run lies in discards)
    bool dora = false;          // the indicators or how many are shown
    bool marks = false;         // the turn, the end, the win and its frame
    bool table = false;         // the sticks, the wall, the standing riichis, the seats
    // Everything: what a scene built from nothing has.
    static SceneChanges all();
};

// texts: the seats' labels and the result panel's lines, kept in the scene as given.
Scene buildScene(const replay::HandState& state, const TableOptions& options,
                 const SceneTexts& texts = {});
// The same scene written over scene, reusing its storage: a trace that builds a scene for every
// step makes no new vectors or strings, and lays out no hand or discard row, for what did not
// change. scene must hold a scene this function built (of any position) or a default one: its
// layouts are kept where the tiles they were made from are the same. Returns what differs from
// the scene it held (everything for a default one).
SceneChanges buildScene(const replay::HandState& state, const TableOptions& options,
                        const SceneTexts& texts, Scene& scene);

// The meld text of meld as drawn at a table where its caller sits at display seat caller and the
// seat it called from at display seat from: the called tile lies toward that seat.
std::string meldTextAt(const replay::Meld& meld, int caller, int from);

} // namespace zuvex::table
