#include "stats/StatsCollector.h"

#include "score/GameFacts.h"
#include "score/HandScore.h"
#include "score/MoveToken.h"
#include "score/RiichiMoves.h"
#include "score/ScoreLayout.h"
#include "score/SjisText.h"
#include "stats/TitleDate.h"

#include <algorithm>
#include <numeric>

namespace zuvex::stats {

namespace {

namespace layout = score::layout;

// A plain byte search first: most lines hold none of the markers, and the character walk that
// rules out a match on a second byte is needed only where the bytes occur at all.
bool holds(std::string_view text, std::string_view marker) {
    return text.find(marker) != std::string_view::npos && score::sjisContains(text, marker);
}

// First byte after the leading blanks, or 0 for a blank line.
char firstByte(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x21)
            return c;
    return 0;
}

} // namespace

StatsCollector::StatsCollector(StatsOptions options) : options_(std::move(options)) {}

void StatsCollector::line(std::string_view text) {
    ++lineNo_;
    // Move lines are most of a file: they go straight to the tally.
    if (hand_.open && hand_.lineNo >= 2 && !hand_.movesEnded && text.size() >= 5 &&
        firstByte(text) == '*') {
        ++hand_.lineNo;
        readMoves(text);
        return;
    }
    if (holds(text, layout::kGameMarker)) {
        endGame();
        startGame(text);
        return;
    }
    if (!game_.active)
        return;
    if (lineNo_ == game_.headerLine + 1) {
        readPlayers(text);
        return;
    }
    if (hand_.open) {
        ++hand_.lineNo;
        if (hand_.lineNo == 2) {
            hand_.score.drawn = holds(text, layout::kRyukyoku);
            hand_.winNamed = score::outcomeNamesWin(text);
            return;
        }
        const bool recordEnds = text.size() < 5 || holds(text, layout::kKyoku) ||
                                holds(text, layout::kHonba) || holds(text, layout::kResult);
        if (!recordEnds) {
            if (text.find('*') != std::string_view::npos)
                readMoves(text);
            else if (hand_.movesStarted)
                hand_.movesEnded = true;
            return;
        }
        endHand();
    }
    if (game_.rankingLeft > 0) {
        --game_.rankingLeft;
        readRanking(text);
        return;
    }
    if (holds(text, layout::kHonba) && holds(text, layout::kKyoku)) {
        startHand(text);
        return;
    }
    if (!game_.resultSeen && holds(text, layout::kResultLine)) {
        game_.resultSeen = true;
        game_.rankingLeft = game_.seats;
    }
}

void StatsCollector::finish() {
    endGame();
}

void StatsCollector::startGame(std::string_view headerLine) {
    ++gamesRead_;
    game_ = Game{};
    const std::string_view title = layout::gameTitle(headerLine);
    game_.headerLine = lineNo_;
    game_.title.assign(title);
    game_.date = titleDate(title);
    game_.active = game_.date == 0 || ((options_.since == 0 || game_.date >= options_.since) &&
                                       (options_.until == 0 || game_.date <= options_.until));
}

void StatsCollector::readPlayers(std::string_view playerLine) {
    // As the game view decides it. A game without a player line names nobody here, so its first
    // hand is not looked at.
    game_.seats = layout::threePlayerGame(game_.title, playerLine, 0) ? 3 : 4;
    game_.resultOrder.fill(game_.seats);
    for (int n = 0; n < game_.seats; ++n) {
        const auto i = static_cast<std::size_t>(n);
        game_.storedName[i] =
            layout::splitSegment(layout::playerSegment(playerLine, n + 1, game_.seats)).name;
        const std::string bare(score::layout::bareName(game_.storedName[i]));
        if (!bare.empty()) {
            game_.record[i] = recordFor(bare, game_.seats);
            game_.named = true;
        }
    }
}

std::size_t StatsCollector::recordFor(const std::string& bareName, int seats) {
    std::string key = bareName;
    key += static_cast<char>('0' + seats);
    const auto [it, added] = recordIndex_.try_emplace(std::move(key), records_.size());
    if (added) {
        records_.emplace_back();
        records_.back().player = bareName;
        records_.back().seats = seats;
    }
    return it->second;
}

void StatsCollector::startHand(std::string_view headerLine) {
    hand_ = Hand{};
    hand_.open = true;
    hand_.lineNo = 1;
    hand_.score.playerCount = game_.seats;
    tally_.reset();
    if (game_.broken)
        return;
    const std::string_view header = score::trimLeadingBlanks(headerLine);
    std::string text;
    for (int n = 0; n < game_.seats; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const auto change = score::headerChangeOf(header, game_.storedName[i], text);
        if (!change) {
            game_.broken = true;
            return;
        }
        hand_.score.headerChange[i] = *change;
    }
    hand_.score.sticksBefore = score::sticksOnTable(header);
}

void StatsCollector::readMoves(std::string_view moveLine) {
    hand_.movesStarted = true;
    const std::size_t star = moveLine.find('*');
    if (star + 2 >= moveLine.size())
        return;
    if (hand_.pastBound)
        return;
    const std::string_view tokens = moveLine.substr(star + 2);
    // Counted before the tally so that a hand past the bound is never tallied.
    score::forEachMoveToken(tokens, [&](std::string_view) { ++hand_.moves; });
    if (hand_.moves > score::kMaxHandMoves) {
        hand_.pastBound = true;
        return;
    }
    tally_.moves(tokens);
}

void StatsCollector::endHand() {
    hand_.open = false;
    if (game_.broken || !game_.named)
        return;
    std::array<HandTally::Seat, 4> seats{};
    bool won = false;
    for (int n = 1; n <= game_.seats; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        seats[i] = tally_.seat(n);
        won = won || seats[i].won;
    }
    if (hand_.pastBound) {
        seats = {};
        ++handsPastBound_;
    } else if (hand_.winNamed && !won) {
        ++handsCutOff_;
    }
    for (std::size_t i = 0; i < seats.size(); ++i)
        hand_.score.riichiStood[i] = seats[i].riichiStood;
    hand_.score.settleStyle();
    game_.scores.push_back(hand_.score);
    game_.tallies.push_back(seats);
}

// Adds the game's hands to the records with their net changes (read as the game's kind, as the
// game view reads them), and the changes to total.
void StatsCollector::countHands(std::array<std::int64_t, 4>& total) {
    const score::HeaderStyle style = score::gameHeaderStyle(game_.scores);
    for (std::size_t h = 0; h < game_.scores.size(); ++h) {
        score::HandScore& score = game_.scores[h];
        score.applyStyle(style);
        for (int n = 0; n < game_.seats; ++n) {
            const auto i = static_cast<std::size_t>(n);
            const HandTally::Seat& s = game_.tallies[h][i];
            const std::int64_t change = score.netChange[i];
            total[i] += change;
            if (game_.record[i] == kNobody)
                continue;
            PlayerFigures& f = records_[game_.record[i]];
            ++f.hands;
            f.draws += score.drawn ? 1 : 0;
            f.riichi += s.riichi ? 1 : 0;
            f.callHands += s.called ? 1 : 0;
            if (s.won) {
                ++f.wins;
                f.tsumoWins += s.tsumo ? 1 : 0;
                f.riichiWins += s.riichi ? 1 : 0;
                f.winPointsSum += change;
            }
            if (s.dealtIn) {
                ++f.dealIns;
                f.dealInPointsSum += change;
            }
        }
    }
}

void StatsCollector::readRanking(std::string_view rankingLine) {
    const std::string_view head = score::copyBytes(rankingLine, 3, 23);
    for (int n = 0; n < game_.seats; ++n) {
        auto& order = game_.resultOrder[static_cast<std::size_t>(n)];
        if (order == game_.seats &&
            layout::findStoredName(head, game_.storedName[static_cast<std::size_t>(n)]) != 0) {
            order = game_.rankingRead;
            // A figure ending in 点 is the final score, which the hands already give.
            const score::ResultRow row = score::resultRow(rankingLine);
            if (row.figure && !row.finalScore)
                game_.resultPoints[static_cast<std::size_t>(n)] = row.figure;
        }
    }
    ++game_.rankingRead;
}

void StatsCollector::endGame() {
    if (hand_.open)
        endHand();
    if (!game_.active || !game_.named) {
        game_ = Game{};
        return;
    }
    std::array<std::int64_t, 4> total{}; // final totals less the starting points
    countHands(total);
    if (game_.broken || !game_.resultSeen) {
        game_ = Game{};
        return;
    }
    std::array<int, 4> bySeat{};
    const auto seats = static_cast<std::size_t>(game_.seats);
    std::iota(bySeat.begin(), bySeat.begin() + game_.seats, 0);
    std::stable_sort(bySeat.begin(), bySeat.begin() + game_.seats, [&](int a, int b) {
        const auto i = static_cast<std::size_t>(a);
        const auto j = static_cast<std::size_t>(b);
        if (total[i] != total[j])
            return total[i] > total[j];
        return game_.resultOrder[i] < game_.resultOrder[j];
    });
    for (std::size_t place = 0; place < seats; ++place) {
        const auto i = static_cast<std::size_t>(bySeat[place]);
        if (game_.record[i] == kNobody)
            continue;
        PlayerFigures& f = records_[game_.record[i]];
        const std::int64_t points = total[i];
        ++f.games;
        ++f.rankCount[place];
        f.rankSum += static_cast<std::int64_t>(place) + 1;
        f.pointsSum += points;
        const auto resultPoints = game_.resultPoints[i];
        if (resultPoints) {
            ++f.resultPointGames;
            f.resultPointsSum += *resultPoints;
        }
        if (!options_.seriesPlayer.empty() && f.player == options_.seriesPlayer)
            series_.push_back({game_.headerLine, game_.date, game_.seats,
                               static_cast<int>(place) + 1, points, resultPoints});
    }
    game_ = Game{};
}

std::vector<PlayerFigures> StatsCollector::figures() const {
    std::vector<PlayerFigures> out = records_;
    std::sort(out.begin(), out.end(), [](const PlayerFigures& a, const PlayerFigures& b) {
        if (a.games != b.games)
            return a.games > b.games;
        if (a.hands != b.hands)
            return a.hands > b.hands;
        if (a.player != b.player)
            return a.player < b.player;
        return a.seats < b.seats;
    });
    return out;
}

} // namespace zuvex::stats
