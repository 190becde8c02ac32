#pragma once
// Plays one hand on a shuffled wall and records its move tokens. The players follow simple
// habits (keep pairs and neighbours, call for a yaku, declare riichi when ready, take every win
// that has a yaku), so the record looks like play and every move is possible for its hand.
#include "tools/gen/PlayerHand.h"
#include "tools/gen/Random.h"
#include "tools/gen/Scoring.h"
#include "tools/gen/Wall.h"
#include "tools/gen/YakuFinder.h"

#include "tools/gen/ScoreGenerator.h"

#include <array>
#include <string>

namespace zuvex::gen {

struct HandSetup {
    int players = 4;
    int dealer = 0;           // player index, 0-based
    int roundWind = East;     // kind of the round wind
    bool longPonForm = false; // "2N5m5m" instead of "2N"
    bool redFives = true;
};

struct HandResult {
    HandEnd end = HandEnd::Draw;
    int winner = -1;    // player index
    int discarder = -1; // player index for a win on a discard
    YakuList yaku;
    int dora = 0; // dora, red fives and (after riichi) ura-dora in the winning hand
    int fu = 0;
    std::array<bool, 4> riichi{}; // riichi that stood (its discard was not won on)
    std::array<bool, 4> ready{};  // ready at the end of a drawn hand
    int kans = 0;
};

class HandSimulator {
public:
    void play(const HandSetup& setup, Random& random);

    // The move tokens, separated by single blanks, player digits 1..k.
    const std::string& tokens() const { return tokens_; }
    const HandResult& result() const { return result_; }
    const PlayerHand& hand(int player) const { return hands_[player]; }
    // The 13 starting tiles of a player, sorted.
    const std::array<Tile, 13>& startHand(int player) const { return start_[player]; }
    // The dora and ura-dora indicators in play: 1 plus one per kan.
    int indicators() const { return 1 + result_.kans; }
    Tile indicator(int i) const { return wall_.indicator(i); }
    Tile uraIndicator(int i) const { return wall_.uraIndicator(i); }

private:
    int next(int player) const { return (player + 1) % setup_.players; }
    int seatWind(int player) const {
        return East + (player - setup_.dealer + setup_.players) % setup_.players;
    }
    bool valueHonour(int player, int kind) const {
        return kind >= White || kind == setup_.roundWind || kind == seatWind(player);
    }
    char direction(int caller, int discarder) const;

    void emit(int player, char action);
    void emit(int player, char action, Tile t);

    // After a draw: wins, or makes kans with replacement draws. True when the hand ended.
    bool afterDraw(int player, bool replacement);
    // Plays a kan of the kind (its replacement draw included). True when the hand ended.
    bool makeKan(int player, int kind, int discarder);
    Tile chooseDiscard(int player, bool justDrew);
    // After a discard: a win on it, the end of the wall, or a call. Returns the caller (who
    // then discards; callerDrew tells whether an open kan gave them a replacement draw), or -1.
    int reactToDiscard(int discarder, Tile t, bool& ended, bool& callerDrew);
    bool tryWin(int player, Tile t, int discarder, bool replacement);
    bool wantsCall(int player, int kind, bool chi);
    int doraKinds(int* kinds, bool ura) const;

    HandSetup setup_;
    Random* random_ = nullptr;
    Wall wall_;
    std::array<PlayerHand, 4> hands_;
    std::array<std::array<Tile, 13>, 4> start_{};
    // Whether each player's hand has been ready since their last discard (or the deal).
    std::array<bool, 4> readyNow_{};
    HandResult result_;
    std::string tokens_;
};

} // namespace zuvex::gen
