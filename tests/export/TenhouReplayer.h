#pragma once
// A reader of tenhou.net/6 JSON logs written for the tests, from the public description of the
// format and nothing of the exporter: it replays every hand of a log on its own tile counts and
// reports the first thing that cannot have happened.
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zuvex::test {

struct ReplayedHand {
    int seats = 4;
    std::vector<std::int64_t> start;   // scores before the hand
    std::vector<std::int64_t> changes; // the result's changes
    std::vector<bool> riichiStood;     // a riichi discard not won on
    bool won = false;
    int winner = -1, from = -1;
    std::vector<int> winnerTiles; // hand, melds and the tile won on (red fives as 51-53)
    std::vector<int> dora, ura;   // indicators
    bool winnerRiichi = false;    // the winner made a riichi discard
    std::string pointText;
    std::vector<std::string> yaku;
    int calls = 0, openKans = 0, closedKans = 0, addedKans = 0, riichis = 0;
};

// Replays one entry of "log" of a game of `seats` seats (the format's four slots, the last one
// empty for three players). Returns an empty text when every move
// is possible, else what went wrong.
std::string replayHand(const nlohmann::json& entry, int seats, ReplayedHand& out);

// True when the tiles (14 + one per kan, melds included as they were called) form a complete
// hand: four sets and a pair, seven pairs, or thirteen orphans. Melds are given apart.
bool isCompleteHand(std::vector<int> concealed, int melds);

// The plain tile of a number (red fives as fives).
inline int plain(int t) {
    return t > 50 ? (t - 50) * 10 + 5 : t;
}

} // namespace zuvex::test
