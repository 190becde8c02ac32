#pragma once
// The texts of the seats: what the name labels and the result lines are written from (plain values
// filled from the selected game and hand), and the texts themselves, as the scene takes them. One
// home for the window, the command-line pictures, the GIF and the page. Shift-JIS bytes.
#include "table/Scene.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zuvex::score {
struct GameView;
}
namespace zuvex::replay {
struct HandState;
}

namespace zuvex::table {

struct LabelData {
    // The hand record, line 0 the hand header; line b+1 is the starting-hand line of player b,
    // whose first "[" is followed by the player digit and the two-byte seat wind.
    std::vector<std::string> handRecord;
    // The player list (item b-1 is player b); a label shows the first 20 bytes of the item,
    // without a rating that would be cut.
    std::vector<std::string> players;
    // The players' bare names (item b-1 is player b; score::gameNames): what the result strip
    // names them by. An empty or missing item: the player list's row up to its first blank.
    std::vector<std::string> names;
    // Running scores: runningPoints[b-1][h] is player b's score before hand h (h+1: after it).
    // Missing entries read as 0.
    std::array<std::vector<std::int64_t>, 4> runningPoints;
    int handIndex = 0;        // the hand being traced (index into runningPoints)
    int resultState = 0;      // -1: the game has no result section (the labels show the
                              // running scores all the same)
    int front = 0;            // player list index seated at the bottom (0 when none is selected)
    bool threePlayer = false; // three players: seat 4 gets no label and no hand
    // The points each player holds at the position shown (entry b-1 for player b), for a
    // program that follows the hand move by move (see follow); nullopt: the points before the
    // hand, from runningPoints.
    std::optional<std::array<std::int64_t, 4>> pointsNow;

    // Takes the players' points at the position state holds: the points before the hand
    // (runningPoints) less the 1000 of each riichi that stood so far (the seat's riichiStood in
    // replay::HandModel's state, whose own points agree when it was started with the points),
    // so that the labels follow the position; following an earlier position restores them.
    // Call it after every move and before the label texts are made.
    void follow(const replay::HandState& state);

    // The labels of hand handRow of game, whose record (header first) is handRecord, with front
    // (a player list index; below 0 reads as 0) at the bottom. The one place the views are
    // turned into labels, for the window, the command-line tool, the tests and the benchmarks.
    static LabelData fromViews(const score::GameView& game,
                               const std::vector<std::string>& handRecord, std::size_t handRow,
                               int front);
};

enum class LabelKind {
    Start,     // start of the hand: score before it
    End,       // end of the hand: score before it and the gain in brackets
    EndUndone, // end stepped back: the start text with blanks over where the gain stood
};

// What the labels of display seat 1..4 tell of its player: the player's entry in the player list
// and the point table (0-based), the seat wind of the starting-hand line ("[1東]"), the points
// shown (the position's where the labels follow the hand, else the hand's start), the change from
// them to the next hand's start, and the change over the whole hand. nullopt when the seat's
// starting-hand line has no "[".
struct SeatEntry {
    std::size_t item = 0;
    std::string wind;
    std::int64_t before = 0;
    std::int64_t gain = 0;
    std::int64_t handGain = 0; // next hand's start less this hand's start, deposits included
};
std::optional<SeatEntry> seatEntry(const LabelData& data, int seat);

// The label of display seat 1..4, or an empty text when the seat's starting-hand line has no "["
// (such a seat gets no label).
std::string nameLabel(const LabelData& data, int seat, LabelKind kind);

// The result lines: the outcome line of the hand record trimmed (empty when the record has none),
// and "[wind]name +gain" for each seat from the front seat on.
std::array<std::string, 2> resultLines(const LabelData& labels);

// Every seat's start and end label and the result lines.
SceneTexts sceneTexts(const LabelData& labels);

} // namespace zuvex::table
