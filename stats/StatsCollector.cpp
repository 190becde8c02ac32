#include "stats/StatsCollector.h"

#include "score/HandScore.h"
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

constexpr std::int64_t kStick = 1000;

// C of a hand header: the number inside the parentheses after "本場(" ("リーチ2" gives 2); -1
// when there are no digits there.
std::int64_t sticksOnTable(std::string_view header) {
    const std::size_t at = score::sjisPos(header, layout::kHonba);
    if (at == 0)
        return -1;
    std::int64_t value = -1;
    for (std::size_t i = at - 1 + layout::kHonba.size(); i < header.size() && header[i] != ')';
         i += score::charLength(header, i)) {
        const char c = header[i];
        if (c >= '0' && c <= '9')
            value = std::min<std::int64_t>((value < 0 ? 0 : value) * 10 + (c - '0'), 1000000);
        else if (value >= 0)
            break;
    }
    return value;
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
            hand_.entry.drawn = holds(text, layout::kRyukyoku);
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
    game_.date = titleDate(title);
    game_.seats = score::sjisContains(title, layout::kSannin) ? 3 : 4;
    game_.active = game_.date == 0 || ((options_.since == 0 || game_.date >= options_.since) &&
                                       (options_.until == 0 || game_.date <= options_.until));
    game_.resultOrder.fill(game_.seats);
}

void StatsCollector::readPlayers(std::string_view playerLine) {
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
    tally_.reset();
    if (game_.broken)
        return;
    // The added blank lets the last number of the header end at a blank too.
    std::string header(score::trimLeadingBlanks(headerLine));
    header += ' ';
    for (int n = 0; n < game_.seats; ++n) {
        std::size_t length = 0;
        const std::size_t q =
            layout::findStoredName(header, game_.storedName[static_cast<std::size_t>(n)], &length);
        if (q == 0)
            continue;
        const std::size_t from = q - 1 + length;
        const std::size_t blank = header.find(' ', from);
        const auto value = layout::toInteger(std::string_view(header).substr(from, blank - from));
        if (!value) {
            game_.broken = true;
            return;
        }
        hand_.entry.change[static_cast<std::size_t>(n)] = *value;
    }
    hand_.entry.sticks = sticksOnTable(header);
}

void StatsCollector::readMoves(std::string_view moveLine) {
    hand_.movesStarted = true;
    const std::size_t star = moveLine.find('*');
    if (star + 2 >= moveLine.size())
        return;
    if (hand_.pastBound)
        return;
    const std::string_view tokens = moveLine.substr(star + 2);
    // Blanks part the tokens; trailing blanks part nothing. Counted before the tally so that a
    // hand past the bound is never tallied.
    std::string_view counted = tokens;
    while (!counted.empty() && counted.back() == ' ')
        counted.remove_suffix(1);
    if (!counted.empty())
        hand_.moves +=
            1 + static_cast<std::size_t>(std::count(counted.begin(), counted.end(), ' '));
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
    bool won = false;
    for (int n = 1; n <= game_.seats; ++n) {
        hand_.entry.seats[static_cast<std::size_t>(n - 1)] = tally_.seat(n);
        won = won || tally_.seat(n).won;
    }
    if (hand_.pastBound) {
        hand_.entry.seats = {};
        ++handsPastBound_;
    } else if (hand_.winNamed && !won) {
        ++handsCutOff_;
    }
    game_.hands.push_back(hand_.entry);
}

bool StatsCollector::headersLeaveRiichiOut() const {
    // The game's kind as the game view reads it: the one most of its hands tell.
    int net = 0;
    int leftOut = 0;
    for (const HandEntry& h : game_.hands) {
        std::int64_t stood = 0;
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < h.change.size(); ++i) {
            stood += h.seats[i].riichiStood ? 1 : 0;
            sum += h.change[i];
        }
        const auto told = score::styleTold(sum, stood, h.sticks, h.drawn);
        net += told == score::HeaderStyle::Net ? 1 : 0;
        leftOut += told == score::HeaderStyle::RiichiLeftOut ? 1 : 0;
    }
    return leftOut > net;
}

// Adds the game's hands to the records with their net changes, and the changes to total.
void StatsCollector::countHands(bool riichiLeftOut, std::array<std::int64_t, 4>& total) {
    for (const HandEntry& h : game_.hands) {
        for (int n = 0; n < game_.seats; ++n) {
            const auto i = static_cast<std::size_t>(n);
            const HandTally::Seat& s = h.seats[i];
            const std::int64_t change = h.change[i] - (riichiLeftOut && s.riichiStood ? kStick : 0);
            total[i] += change;
            if (game_.record[i] == kNobody)
                continue;
            PlayerFigures& f = records_[game_.record[i]];
            ++f.hands;
            f.draws += h.drawn ? 1 : 0;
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
            layout::findStoredName(head, game_.storedName[static_cast<std::size_t>(n)]) != 0)
            order = game_.rankingRead;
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
    countHands(headersLeaveRiichiOut(), total);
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
        if (!options_.seriesPlayer.empty() && f.player == options_.seriesPlayer)
            series_.push_back(
                {game_.headerLine, game_.date, game_.seats, static_cast<int>(place) + 1, points});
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
