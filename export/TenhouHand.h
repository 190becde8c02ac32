#pragma once
// One hand record as one entry of the tenhou.net/6 "log" array (see TenhouLog.h).
#include "export/DoraEvidence.h"
#include "score/HandScore.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zuvex::exporter {

class TenhouHand {
public:
    // Reads record (the hand view's lines, CP932) of a game of playerCount players (3 or 4):
    // its header (round, hand number, honba), the seat labels of its starting hands, its dora
    // lines, and its moves, played by replay::HandTracker. score is the hand's entry of the
    // game view (changes, riichi that stood, sticks); start holds each player's points before
    // the hand (entry n-1 for player n). False, with error set (UTF-8), when the hand cannot be
    // converted.
    bool convert(const std::vector<std::string>& record, int playerCount,
                 const score::HandScore& score, const std::array<std::int64_t, 4>& start,
                 std::string& error);

    // The format's seat of player n (1-based): the hand's dealer, labelled 東, sits at seat
    // (hand number - 1), the others follow in the order of their winds.
    int seatOf(int player) const { return seatOfPlayer_[static_cast<std::size_t>(player)]; }
    // The player at a seat (0-based).
    int playerAt(int seat) const;

    // Tells evidence about the hand's dora lists and, for a win naming "ドラN", the winner's
    // tiles.
    void addEvidence(DoraEvidence& evidence) const;

    // Bits 0, 1, 2: the red five of man, pin, sou occurs in the hand (starting hands, draws,
    // calls).
    unsigned redFives() const { return redFives_; }

    // The log entry, its dora lists read as listing says. Moves the tile lists into it: call
    // it once, last.
    nlohmann::ordered_json takeEntry(DoraListing listing);

private:
    bool playMoves(const std::vector<std::string>& record, std::string& error);

    int playerCount_ = 4;
    std::array<int, 5> seatOfPlayer_{};
    int round_ = 0, handNumber_ = 1, honba_ = 0;
    std::int64_t sticks_ = 0;
    std::array<std::int64_t, 4> start_{};  // by seat
    std::array<std::int64_t, 4> change_{}; // by seat, the format's changes
    std::vector<int> dora_, ura_;
    std::array<nlohmann::ordered_json, 4> haipai_, takes_, discards_; // by seat
    bool drawn_ = false;
    int winner_ = 0, wonFrom_ = 0; // players; 0 without a win
    std::vector<int> winnerTiles_;
    int namedDora_ = -1;
    bool uraNamedApart_ = false; // the outcome has a "裏ドラN" word of its own
    bool winnerRiichi_ = false;
    std::string pointText_; // UTF-8
    std::vector<std::string> yaku_;
    unsigned redFives_ = 0;
};

} // namespace zuvex::exporter
