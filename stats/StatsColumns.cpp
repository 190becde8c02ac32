#include "stats/StatsColumns.h"

#include <array>
#include <cstdio>
#include <optional>

namespace zuvex::stats {

namespace {

using Kind = StatsColumn::Kind;

constexpr std::array<StatsColumn, 24> kColumns{{
    {"player", Kind::Name, 0, "the player's bare name"},
    {"seats", Kind::Count, 0, "players at the table: 3 or 4 (counted apart)"},
    {"games", Kind::Count, 0, "finished games (with a result section)"},
    {"rank1", Kind::Count, 0, "first places"},
    {"rank2", Kind::Count, 0, "second places"},
    {"rank3", Kind::Count, 0, "third places"},
    {"rank4", Kind::Count, 0, "fourth places"},
    {"avg_rank", Kind::Decimal, 2, "mean rank, by final totals"},
    {"avg_points", Kind::Decimal, 1, "mean final total minus the starting points"},
    {"avg_result_points", Kind::Decimal, 1,
     "mean points of the result section's ranking lines, over the games that give them"},
    {"hands", Kind::Count, 0, "hands played (of every game, finished or not)"},
    {"wins", Kind::Count, 0, "hands won"},
    {"tsumo_wins", Kind::Count, 0, "of those, won on the player's own draw"},
    {"deal_ins", Kind::Count, 0, "hands won on the player's discard or robbed kan"},
    {"riichi", Kind::Count, 0, "hands with the player's riichi"},
    {"riichi_wins", Kind::Count, 0, "of those, hands the player won"},
    {"call_hands", Kind::Count, 0, "hands with a pon, chi or open kan of the player's"},
    {"draws", Kind::Count, 0, "hands that ended in a draw"},
    {"win_rate", Kind::Decimal, 3, "wins per hand"},
    {"deal_in_rate", Kind::Decimal, 3, "deal-ins per hand"},
    {"riichi_rate", Kind::Decimal, 3, "riichi per hand"},
    {"call_rate", Kind::Decimal, 3, "call hands per hand"},
    {"avg_win", Kind::Decimal, 1, "mean net change of the hands won"},
    {"avg_deal_in", Kind::Decimal, 1, "mean net change of the hands dealt into"},
}};

std::optional<double> decimal(const PlayerFigures& f, std::size_t column) {
    switch (column) {
    case 7:
        return f.avgRank();
    case 8:
        return f.avgPoints();
    case 9:
        return f.avgResultPoints();
    case 18:
        return f.winRate();
    case 19:
        return f.dealInRate();
    case 20:
        return f.riichiRate();
    case 21:
        return f.callRate();
    case 22:
        return f.avgWin();
    case 23:
        return f.avgDealIn();
    default:
        return std::nullopt;
    }
}

std::int64_t count(const PlayerFigures& f, std::size_t column) {
    switch (column) {
    case 1:
        return f.seats;
    case 2:
        return f.games;
    case 3:
    case 4:
    case 5:
    case 6:
        return f.rankCount[column - 3];
    case 10:
        return f.hands;
    case 11:
        return f.wins;
    case 12:
        return f.tsumoWins;
    case 13:
        return f.dealIns;
    case 14:
        return f.riichi;
    case 15:
        return f.riichiWins;
    case 16:
        return f.callHands;
    case 17:
        return f.draws;
    default:
        return 0;
    }
}

} // namespace

std::span<const StatsColumn> statsColumns() {
    return kColumns;
}

std::string columnText(const PlayerFigures& f, std::size_t column) {
    const StatsColumn& c = kColumns.at(column);
    switch (c.kind) {
    case Kind::Name:
        return f.player;
    case Kind::Count:
        return std::to_string(count(f, column));
    case Kind::Decimal:
        break;
    }
    const auto value = decimal(f, column);
    if (!value)
        return {};
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", c.places, *value);
    std::string out = text;
    if (out.starts_with("-") && out.find_first_not_of("-0.") == std::string::npos)
        out.erase(0, 1); // no "-0.0" for a mean that rounds to zero
    return out;
}

} // namespace zuvex::stats
