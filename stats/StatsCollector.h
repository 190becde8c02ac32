#pragma once
// Every player's record over a score text, built in one pass: it is handed the lines in order
// and keeps one game (players and running totals) and one hand (its move tally) at a time, so
// its memory grows with the number of players, not of games.
//
// Per game (a game header line up to the next one): the player line names the players, and with
// the title tells a three-player game as the game view does (score::layout::threePlayerGame); each
// hand adds its net score changes and what its moves say (see HandTally); the result section ("
// 試合結果 " and the ranking lines after it) makes the game a finished one, ranked by final total,
// ties in the order the ranking lines name the players, then by seat. A game without a result
// section counts for its hands only; so does a game whose player line names nobody. A score change
// that is not an integer ends the game's count at that hand, as the game view ends there.
//
// A hand whose moves are past what a wall can hold (score::kMaxHandMoves) counts with its score
// changes, as a hand that nobody won, dealt in, declared riichi or called in: its moves are not
// read past the bound. A hand whose outcome names a win its moves do not reach (a record cut off,
// score::winCutOff) counts so too, and is no draw. Both are counted apart (handsPastBound,
// handsCutOff), so that a reader can say how many.
//
// Net changes: read as the game view reads them (score/HandScore.h: each hand with a riichi that
// stood tells whether its header leaves the payments out, and the game goes as most of its
// telling hands say), so the whole game is held until its end: one score and one tally per hand,
// about a hundred bytes.
#include "score/HandScore.h"
#include "stats/GamePoint.h"
#include "stats/HandTally.h"
#include "stats/PlayerFigures.h"
#include "stats/StatsOptions.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zuvex::stats {

class StatsCollector {
public:
    explicit StatsCollector(StatsOptions options = {});

    // The next line of the text (CP932, without its line end).
    void line(std::string_view text);
    // Ends the text: closes the game being read. Call once, after the last line.
    void finish();

    // One record per player and table size, most games first (then most hands, then by name
    // bytes and table size).
    std::vector<PlayerFigures> figures() const;
    // The series player's finished games in file order.
    const std::vector<GamePoint>& series() const { return series_; }
    // Game header lines read, counted or not.
    std::int64_t gamesRead() const { return gamesRead_; }
    // Hands counted whose moves were past the wall's bound; hands cut off before their win.
    std::int64_t handsPastBound() const { return handsPastBound_; }
    std::int64_t handsCutOff() const { return handsCutOff_; }

private:
    static constexpr std::size_t kNobody = static_cast<std::size_t>(-1);

    struct Game {
        bool active = false; // in the date range: its lines are read
        std::int64_t headerLine = 0;
        std::string title;
        int date = 0;
        int seats = 4;
        bool named = false;  // the player line named at least one player
        bool broken = false; // a score change was no integer: nothing more is counted
        std::array<std::string, 4> storedName;
        std::array<std::size_t, 4> record{kNobody, kNobody, kNobody, kNobody};
        // The hands so far, counted at the game's end: their scores and move tallies.
        std::vector<score::HandScore> scores;
        std::vector<std::array<HandTally::Seat, 4>> tallies;
        bool resultSeen = false;
        int rankingLeft = 0;
        int rankingRead = 0;
        std::array<int, 4> resultOrder{};
        // The ± points the ranking lines give each seat; nullopt where a line gives none.
        std::array<std::optional<double>, 4> resultPoints{};
    };

    struct Hand {
        bool open = false;
        int lineNo = 0; // line of the hand record, 1 = header
        bool movesEnded = false;
        bool movesStarted = false;
        score::HandScore score; // the header's changes, sticks and outcome; moves at its end
        bool winNamed = false;  // the outcome line names a win
        std::size_t moves = 0;  // move tokens so far
        bool pastBound = false; // more than score::kMaxHandMoves: the tally stopped
    };

    void startGame(std::string_view headerLine);
    void endGame();
    void readPlayers(std::string_view playerLine);
    void startHand(std::string_view headerLine);
    void endHand();
    void countHands(std::array<std::int64_t, 4>& total);
    void readMoves(std::string_view moveLine);
    void readRanking(std::string_view rankingLine);
    std::size_t recordFor(const std::string& bareName, int seats);

    StatsOptions options_;
    std::int64_t lineNo_ = 0;
    std::int64_t gamesRead_ = 0;
    std::int64_t handsPastBound_ = 0;
    std::int64_t handsCutOff_ = 0;
    Game game_;
    Hand hand_;
    HandTally tally_;
    std::vector<PlayerFigures> records_;
    std::unordered_map<std::string, std::size_t> recordIndex_;
    std::vector<GamePoint> series_;
};

} // namespace zuvex::stats
