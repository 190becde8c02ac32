#pragma once
// Replays one hand record token by token on the players' hand texts, the way the replay engine
// changes them, and reports every move that the hand making it could not have made. Written for
// the tests from the layout and the move-token rules alone.
#include "ScoreTextParser.h"

#include <array>
#include <string>
#include <vector>

namespace zuvex::test {

struct ReplayedHand {
    std::vector<std::string> problems;
    std::array<std::string, 4> hand;  // concealed tiles at the end (hand text)
    std::array<std::string, 4> melds; // meld text, newest meld first, no seat rotation
    std::array<int, 4> discards{};
    int winner = 0;    // player number, 0 when nobody won
    int discarder = 0; // player number who dealt the winning tile, 0 for a self-drawn win
    int kans = 0;
    int draws = 0; // "G" tokens, replacement draws included
};

// The tile kind 0-33 of the two bytes at code (a red five counts as its kind), or -1.
int tileKind(const char* code);

// Hand text sorted into hand order: m, p, s by digit, then 東南西北白発中; an upper-case red
// five right before the plain fives of its suit (the order the replay engine sorts into).
std::string sortHand(const std::string& hand);

// True when the tile counts (34 kinds) form four sets and a pair, or, with allowSevenPairs,
// seven different pairs.
bool isCompleteHand(const std::array<int, 34>& counts, bool allowSevenPairs);

// Replays the hand. Player numbers follow the player line; there is no seat rotation. With
// doraInWall, the tile before each listed dora and ura-dora counts as a tile of the wall (the
// list names the dora; its indicator lies in the dead wall). Files from another client that list
// the indicators themselves need it off.
ReplayedHand replayHand(const ParsedHand& hand, bool doraInWall = true);

} // namespace zuvex::test
