#pragma once
// One whole game: header, player line, hands until the game is over, result section and the
// closing line, with the players' points carried from hand to hand.
#include "tools/gen/HandSimulator.h"
#include "tools/gen/Random.h"
#include "tools/gen/ScoreGenerator.h"
#include "tools/gen/ScoreWriter.h"

#include <cstdint>

namespace zuvex::gen {

struct GameSetup {
    int players = 4;
    bool southRound = false;  // 東南戦 (else 東風戦)
    bool longPonForm = false; // pon tokens name their hand tiles
    bool redFives = true;
    // Hand headers leave the declarers' riichi payments out (as other clients write them);
    // otherwise they give net changes.
    bool riichiLeftOut = false;
    // Written as other clients write (see GeneratorOptions::otherWriterPercent).
    bool otherWriter = false;
    int room = 0;                 // index of the room word in the title
    int table = 1;                // table number in the title and the closing line
    std::int64_t startMinute = 0; // minutes since 2000/01/01 00:00
};

class GameGenerator {
public:
    // Writes the game and returns the minute it ended. With summary set, fills it.
    std::int64_t write(ScoreWriter& writer, Random& random, const GameSetup& setup,
                       GameSummary* summary);

private:
    void writeHand(ScoreWriter& writer, const GameSetup& setup, int dealer, int round,
                   int handNumber, int repeats, int sticks, const std::array<int, 4>& change);
    void writeResult(ScoreWriter& writer, const GameSetup& setup, const std::array<int, 4>& points,
                     std::int64_t endMinute);
    void summarise(HandSummary& hand, const GameSetup& setup, std::int64_t headerLine,
                   const std::array<int, 4>& change) const;

    HandSimulator simulator_;
    std::array<std::string, 4> names_;  // bare names, as hand headers and rankings write them
    std::array<std::string, 4> stored_; // as the player line stores them, without the blank
};

// "YYYY/MM/DD HH:MM" for minutes since 2000/01/01 00:00.
std::string formatMinute(std::int64_t minute);

} // namespace zuvex::gen
