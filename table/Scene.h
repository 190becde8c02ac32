#pragma once
// The table of one position as a scene: every tile and mark placed in table coordinates (the
// 623 x 433 table image), ready for a painter that draws what it is given and keeps nothing.
// Seats here are display seats 1..4 (1 bottom, the front seat; 2 right; 3 top; 4 left).
#include "table/DiscardRows.h"
#include "table/Rect.h"
#include "table/TableLayout.h"

#include "replay/HandModel.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zuvex::table {

// A discard in its row.
struct SceneDiscard {
    int seat = 0; // display seat 1..4 whose row it lies in
    table::DiscardPlacement place;
    std::string code;      // its tile code
    bool drawn = false;    // the tile just drawn: the tsumogiri mark
    bool claimed = false;  // another seat called it: the claim mark over place.record
    bool sideways = false; // laid sideways (the riichi declaration's discard)
};

// The seats' texts, Shift-JIS, from the program around the table (names and scores are not in the
// hand model). Index: display seat 1..4 (0 unused); an empty label: the seat has no place at this
// table (no player line, or seat 4 of three players), so it gets neither label nor hand.
struct SceneTexts {
    std::array<std::string, 5> startLabels; // before and during the hand
    std::array<std::string, 5> endLabels;   // at its end, with the result
    std::array<std::string, 2> resultLines; // the result panel's two lines at the end
    // The hand's round and honba as its header gives them ("東1局 0本場"), for the status line.
    std::string round;
    // The result panel's seat entries ("[東]name") and each seat's change over the hand as the
    // running scores give it (riichi deposits included); an empty entry gets no place.
    std::array<std::string, 5> resultSeats;
    std::array<std::int64_t, 5> gains{};
    friend bool operator==(const SceneTexts&, const SceneTexts&) = default;
};

struct Scene {
    int seats = 4;
    // Index: display seat 1..4 (0 unused). Hands as laid out (hidden ones as the half backs),
    // melds oldest unit first.
    std::array<std::vector<table::TilePlacement>, 5> hands;
    std::array<std::vector<table::TilePlacement>, 5> melds;
    std::array<std::string, 5> handText; // the hand each seat's tiles come from
    std::array<std::string, 5> meldText; // the meld text of each seat, as drawn
    std::array<bool, 5> hidden{};        // the seat's hand is drawn hidden
    std::vector<SceneDiscard> discards;  // in the order they were discarded, seat by seat
    // Where each seat's discards start in discards, the seats in the game's order (entry
    // seatCount: the end). Only a scene made by buildScene has them.
    std::array<std::size_t, 5> discardRuns{};
    // The dora boxes: indicators face up, every one when open (a won hand's end), from the
    // hand's dora and ura-dora lists.
    int doraShown = 1;
    bool doraOpen = false;
    std::string dora, ura;
    int turn = 0; // the seat of the current-player marker, 0 for none
    // The hand has ended (a win or its end): hands face up, the labels with the result.
    bool ended = false;
    bool won = false; // it ended with a win (the marker stays over the result labels)
    // The 2-pixel red frame of the winning tile, when there is one to frame.
    std::optional<table::Rect> winFrame;
    // The riichi of each display seat stood (its 1000 lies on the table), the sticks on the
    // table and the tiles left to draw.
    std::array<bool, 5> riichiStood{};
    std::int64_t sticks = 0;
    int wallCount = 0;
    SceneTexts texts;

    // What the layouts above were made from (the model's tiles, for the front seat and seat count
    // given), so that a scene built over this one lays out again only what changed. Only
    // buildScene reads and writes them (the one that returns a scene leaves them empty, so a scene
    // built over it is built whole).
    struct Sources {
        int front = -1;
        int seatCount = 0;
        std::array<std::vector<replay::Tile>, 5> concealed;   // by display seat
        std::array<std::vector<replay::Meld>, 5> melds;       // by display seat
        std::array<std::vector<replay::Discard>, 4> discards; // by game seat
        std::vector<replay::Tile> dora, ura;
    } sources;
};

} // namespace zuvex::table
