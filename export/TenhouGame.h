#pragma once
// What a tenhou.net/6 log holds, as plain values: TenhouLog fills it, TenhouWriter writes it.
// Always four slots: a three-player game's fourth seat has the name "", the score 0, and empty
// tile lists, as the format's own three-player logs keep it. Text is UTF-8.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zuvex::exporter {

// One item of a takes or discards list: a tile number (60: the tile just drawn, 0: the place of
// the discard an open kan takes), or a call string ("c165117", "r23" ...).
struct TenhouItem {
    int tile = 0;
    std::string text; // non-empty: the item is this string
};

struct TenhouEntry {
    int kyoku = 0, honba = 0;
    std::int64_t sticks = 0;
    std::array<std::int64_t, 4> scores{};
    std::vector<int> dora, ura; // indicators
    std::array<std::vector<int>, 4> haipai;
    std::array<std::vector<TenhouItem>, 4> takes, discards;
    bool won = false;
    std::array<std::int64_t, 4> changes{};
    std::array<int, 3> winInfo{}; // winner, from, winner
    std::string pointText;
    std::vector<std::string> yaku;

    // Makes the entry a fresh one again, keeping the room of its lists and strings: a walk over
    // many hands fills the same entries again instead of allocating their lists for each hand.
    void clear() {
        kyoku = honba = 0;
        sticks = 0;
        scores = {};
        dora.clear();
        ura.clear();
        for (std::size_t s = 0; s < 4; ++s) {
            haipai[s].clear();
            takes[s].clear();
            discards[s].clear();
        }
        won = false;
        changes = {};
        winInfo = {};
        pointText.clear();
        yaku.clear();
    }
};

struct TenhouGame {
    std::array<std::string, 2> title;
    std::array<std::string, 4> names;
    std::optional<std::array<std::string, 4>> dan, sx;
    std::optional<std::array<double, 4>> rate;
    std::string disp;
    int aka = 0;
    std::optional<std::array<double, 8>> sc; // score, point of each seat
    std::vector<TenhouEntry> log;
};

} // namespace zuvex::exporter
