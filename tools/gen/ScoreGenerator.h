#pragma once
// Generated score text in the 東風荘 layout: realistic, internally consistent games for tests,
// benchmarks and the bundled sample. The same options always give the same bytes.
//
// Every hand is played out on a shuffled 136-tile wall (three-player games leave out 2m-8m), so
// every move is possible for the hand that makes it: discards come from the hand, calls take the
// discard right before them with tiles the caller holds, each kan is followed by its replacement
// draw, and wins are complete hands. Text is CP932 with CR LF line ends.
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace zuvex::gen {

struct GeneratorOptions {
    std::uint64_t seed = 1;
    // At least this many games are written.
    int games = 1;
    // After the games above, more games are added until the text has at least this many lines.
    std::int64_t minLines = 0;
    // Chance, in percent (0-100), that a game is a three-player game.
    int threePlayerPercent = 25;
    // Chance, in percent (0-100), that a game's hand headers leave the riichi payments out, as
    // other clients write them (the winner still takes the sticks). The other games give net
    // changes: each riichi that stood pays 1000 in its hand's header.
    int riichiLeftOutPercent = 0;
    // Chance, in percent (0-100), that a game is written as other clients write it: a title
    // without "三人" also for three players ("三鳳南喰赤"), names stored as "name/rank/sex", hand
    // headers listing the players in seat order without the riichi payments, bare names in the
    // hand headers and ranking lines.
    int otherWriterPercent = 0;
    // Red fives (written 5M, 5P, 5S) replace one five of each suit in the wall.
    bool redFives = true;
    // Threads that make games at the same time; 0 lets the generator choose (one for small
    // outputs). The text does not depend on it: each game is made from the seed and its number.
    int threads = 0;
};

enum class HandEnd { Tsumo, Ron, Draw };

// What happened in one generated hand, for tests that replay the text and compare.
// Player numbers are 1..k as in the player line; arrays are indexed by player number - 1.
struct HandSummary {
    std::int64_t headerLine = 0;     // 1-based line number of the hand header in the whole text
    int players = 4;                 // 3 or 4
    std::vector<std::string> tokens; // the move tokens in text order (CP932)
    HandEnd end = HandEnd::Draw;
    int winner = 0;                       // player number, 0 for a drawn hand
    int discarder = 0;                    // player number who dealt the ron tile, else 0
    std::array<int, 4> scoreChange{};     // as written in the hand header (0 when not written)
    std::array<int, 4> netChange{};       // the change with riichi payments, whatever the style
    int sticksBefore = 0;                 // riichi sticks on the table before the hand
    std::array<std::string, 4> startHand; // the 13 starting tiles, sorted
    std::array<std::string, 4> finalHand; // concealed tiles at the end, sorted
    // Meld text as the replay builds it with no seat rotation (front seat index 0): three-byte
    // units, newest meld first, call markers from the four-seat direction formula.
    std::array<std::string, 4> finalMelds;
    std::array<int, 4> discards{}; // number of discards each player made
    int kans = 0;                  // kans made in the hand (each adds one dora)
};

struct GameSummary {
    std::int64_t headerLine = 0; // 1-based line number of the game header line
    int players = 4;
    std::array<std::string, 4> storedNames; // name plus one blank, as the player line stores it
    int startingPoints = 0;                 // the 持点 value of the player line
    std::array<int, 4> finalPoints{};       // points after the last hand
    bool hasResult = true;                  // a result section was written
    bool riichiLeftOut = false;             // headers leave the riichi payments out
    bool otherWriter = false;               // written as other clients write (see options)
    int sticksLeft = 0;                     // riichi sticks left on the table at the end
    std::vector<HandSummary> hands;
};

// Called once per game, after the game's text has been written, in text order.
using GameCallback = std::function<void(const GameSummary&)>;

// The whole generated text (CP932, CR LF). For small outputs; large ones should stream.
std::string generateScoreText(const GeneratorOptions& options);

// Streams the generated text to out and returns the number of lines written. The text is never
// held as a whole; memory stays flat however many lines are asked for. onGame, when set, receives
// each game's summary. Throws std::runtime_error when writing fails.
std::int64_t writeScoreText(const GeneratorOptions& options, std::ostream& out,
                            const GameCallback& onGame = {});
std::int64_t writeScoreText(const GeneratorOptions& options, std::FILE* out,
                            const GameCallback& onGame = {});

} // namespace zuvex::gen
