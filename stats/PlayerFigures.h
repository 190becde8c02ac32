#pragma once
// The record of one player at one table size, summed over the games of a score file.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace zuvex::stats {

struct PlayerFigures {
    std::string player; // bare name, CP932 bytes
    int seats = 4;      // 3 or 4: the two table sizes are counted apart

    // Finished games (those with a result section) and the ranks taken in them; rankCount[r] is
    // the number of (r+1)-th places. rankSum and pointsSum add up every finished game's rank and
    // final total minus the starting points.
    std::int64_t games = 0;
    std::array<std::int64_t, 4> rankCount{};
    std::int64_t rankSum = 0;
    std::int64_t pointsSum = 0;
    // The ± points the result section's ranking lines give (not every file gives them): the
    // finished games whose line gave them, and their sum.
    std::int64_t resultPointGames = 0;
    double resultPointsSum = 0;

    // Hands of every game, finished or not.
    std::int64_t hands = 0;
    std::int64_t wins = 0;
    std::int64_t tsumoWins = 0;
    std::int64_t dealIns = 0;         // the player's discard was won on, or the added kan robbed
    std::int64_t riichi = 0;          // hands with the player's riichi declaration
    std::int64_t riichiWins = 0;      // of those, the hands the player won
    std::int64_t callHands = 0;       // hands with a pon, chi or open kan of the player's
    std::int64_t draws = 0;           // hands that ended in a draw
    std::int64_t winPointsSum = 0;    // net change summed over the hands won
    std::int64_t dealInPointsSum = 0; // net change summed over the hands dealt into

    // Means and rates; nullopt where their count is 0.
    std::optional<double> avgRank() const { return mean(rankSum, games); }
    std::optional<double> avgPoints() const { return mean(pointsSum, games); }
    std::optional<double> avgResultPoints() const {
        return mean(resultPointsSum, resultPointGames);
    }
    std::optional<double> winRate() const { return mean(wins, hands); }
    std::optional<double> dealInRate() const { return mean(dealIns, hands); }
    std::optional<double> riichiRate() const { return mean(riichi, hands); }
    std::optional<double> callRate() const { return mean(callHands, hands); }
    std::optional<double> avgWin() const { return mean(winPointsSum, wins); }
    std::optional<double> avgDealIn() const { return mean(dealInPointsSum, dealIns); }

private:
    static std::optional<double> mean(double sum, std::int64_t count) {
        if (count == 0)
            return std::nullopt;
        return sum / static_cast<double>(count);
    }
    static std::optional<double> mean(std::int64_t sum, std::int64_t count) {
        if (count == 0)
            return std::nullopt;
        return static_cast<double>(sum) / static_cast<double>(count);
    }
};

} // namespace zuvex::stats
