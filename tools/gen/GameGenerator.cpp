/*
 * Turns random hands into the text of a finished riichi mahjong game and, on request, a matching
 * summary of what was written. GameGenerator::write picks names, writes the title and player line,
 * then loops: the simulator plays a hand, the scoring code turns its result into point changes,
 * and writeHand prints it before the totals, dealer and round move on. writeHand and summarise
 * read the result from the shared simulator_, so both must run before the next play call
 * overwrites it. names_ is set at the start of each game and read by the hand headers and the
 * ranking. Text collects in the writer's buffer and is closed line by line with endLine.
 */
#include "tools/gen/GameGenerator.h"

#include "tools/gen/Cp932.h"
#include "tools/gen/PlayerNames.h"
#include "tools/gen/Scoring.h"
#include "tools/gen/Words.h"

#include <algorithm>
#include <cstdio>

namespace zuvex::gen {

namespace {

// A game ends after this many hands even when dealers keep winning.
constexpr int MaxHands = 24;

// Negative numbers bring their own minus sign but positive ones get no plus, so writeResult adds
// that itself.
void appendNumber(std::string& out, std::int64_t n) {
    out += std::to_string(n);
}

void appendTiles(std::string& out, const Tile* tiles, int count) {
    for (int i = 0; i < count; ++i)
        appendTileCode(out, tiles[i]);
}

// Points to the ranking value in thousands, rounded half away from zero.
int thousands(int points) {
    // Integer division truncates toward zero, so negatives are rounded as positives and negated:
    // 500 gives 1, -500 gives -1 and -499 gives 0.
    return points >= 0 ? (points + 500) / 1000 : -((-points + 500) / 1000);
}

} // namespace

// Expects a minute count of zero or more, because the divisions and remainders below truncate
// toward zero.
std::string formatMinute(std::int64_t minute) {
    // Days since 2000/01/01 to a civil date (proleptic Gregorian calendar).
    const std::int64_t days = minute / 1440 + 10957; // days since 1970/01/01
    // Shifts the day count to start at 0000/03/01. With years running from March, the leap day
    // falls at the end of a year and the month lengths follow one formula.
    const std::int64_t z = days + 719468;
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    // Year within the 400-year era, 0 to 399; the three corrections take out the leap days before
    // dividing by 365. For minute 0, z is 730425, era 4, doe 146037 and yoe 399.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March as 0. For minute 0, doy is 306 and mp 10, which gives day 1 and
    // month 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the year that began the March before, so they need one more:
    // 399 + 1600 + 1 = 2000.
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2));
    const int hour = static_cast<int>(minute % 1440 / 60);
    const int min = static_cast<int>(minute % 60);
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", year, month, day, hour, min);
    return text;
}

std::int64_t GameGenerator::write(ScoreWriter& writer, Random& random, const GameSetup& setup,
                                  GameSummary* summary) {
    const Words& w = Words::get();
    const int k = setup.players;
    names_ = PlayerNames::pick(random, k);
    stored_ = names_;
    if (setup.otherWriter) {
        static const char* const ranks[] = {"六段", "七段", "八段", "九段"};
        static const char* const sexes[] = {"男", "女"};
        for (int p = 0; p < k; ++p)
            stored_[p] = names_[p] + "/" + toCp932(ranks[random.below(4)]) + "/" +
                         toCp932(sexes[random.below(2)]);
    }
    // Three players start with 35000 whatever the game length; the round setting matters only for
    // four.
    const int startPoints = k == 3 ? 35000 : setup.southRound ? 27000 : 25000;
    std::array<int, 4> points{};
    for (int p = 0; p < k; ++p)
        points[p] = startPoints;

    if (summary) {
        *summary = GameSummary();
        // Taken before any text is written, so it names the title line about to be produced.
        summary->headerLine = writer.lines() + 1;
        summary->players = k;
        summary->riichiLeftOut = setup.riichiLeftOut;
        summary->otherWriter = setup.otherWriter;
        summary->startingPoints = startPoints;
        // The added blank is the one that stands between the name and "R" in the player line.
        for (int p = 0; p < k; ++p)
            summary->storedNames[p] = stored_[p] + ' ';
    }

    std::string& out = writer.out();
    out += "===== ";
    if (setup.otherWriter) {
        // "天鳳 L0000 三鳳南喰赤": three players without "三人".
        out += toCp932("天鳳 L0000 ");
        if (k == 3)
            out += toCp932("三");
        out += toCp932(setup.southRound ? "鳳南喰赤" : "鳳東喰赤");
    } else {
        if (k == 3)
            out += w.threePlayers;
        out += setup.southRound ? w.tonnan : w.tonpu;
        // setup.room must be a valid index into w.rooms; the other writer's title does not use it.
        out += w.rooms[setup.room];
    }
    out += ' ';
    appendNumber(out, setup.table);
    out += w.table;
    out += ' ';
    out += w.start;
    out += ' ';
    out += formatMinute(setup.startMinute);
    out += " =====";
    writer.endLine();

    out += "  ";
    out += w.startingPoints;
    appendNumber(out, startPoints);
    for (int p = 0; p < k; ++p) {
        out += " [";
        out += static_cast<char>('1' + p);
        out += ']';
        out += stored_[p];
        out += " R";
        appendNumber(out, 1500 + random.below(800));
    }
    writer.endLine();

    const int firstDealer = static_cast<int>(random.below(static_cast<std::uint32_t>(k)));
    const int lastRound = setup.southRound ? 1 : 0;
    int round = 0;
    int handNumber = 0;
    int repeats = 0;
    std::int64_t minute = setup.startMinute;
    int sticks = 0; // riichi sticks on the table
    for (int played = 0; played < MaxHands && round <= lastRound; ++played) {
        // handNumber counts deals passed on within the round, so the deal moves one seat each time
        // and is back at firstDealer when a new round starts.
        const int dealer = (firstDealer + handNumber) % k;
        HandSetup hand;
        hand.players = k;
        hand.dealer = dealer;
        hand.roundWind = East + round;
        hand.longPonForm = setup.longPonForm;
        hand.redFives = setup.redFives;
        simulator_.play(hand, random);
        const HandResult& result = simulator_.result();

        // Net changes: every riichi that stood pays its stick; a drawn hand leaves the sticks
        // on the table and the next winner takes them all.
        const int sticksBefore = sticks;
        std::array<int, 4> change{};
        if (result.end == HandEnd::Draw) {
            change = Scoring::drawChanges(k, result.ready);
            for (int p = 0; p < k; ++p)
                if (result.riichi[p]) {
                    change[p] -= 1000;
                    ++sticks;
                }
        } else {
            const WinValue value = Scoring::value(result.yaku.han + result.dora, result.fu);
            change = Scoring::winChanges(value, k, result.winner, result.discarder, dealer, repeats,
                                         result.riichi);
            // sticks holds only what earlier hands left behind; this hand's declarations reach
            // winChanges through result.riichi and are not added to it. Two sticks left over give
            // the winner 2000 more.
            change[result.winner] += 1000 * sticks;
            sticks = 0;
        }
        // Only the printed copy gets the 1000 back; the running points keep using change. A
        // declarer whose net change is just the stick's -1000 is written as 0, and writeHand then
        // leaves that name out.
        std::array<int, 4> written = change;
        if (setup.riichiLeftOut)
            for (int p = 0; p < k; ++p)
                if (result.riichi[p])
                    written[p] += 1000;
        const std::int64_t headerLine = writer.lines() + 1;
        writeHand(writer, setup, dealer, round, handNumber, repeats, sticksBefore, written);
        if (summary) {
            summary->hands.emplace_back();
            summarise(summary->hands.back(), setup, headerLine, written);
            // scoreChange, filled by summarise, holds the changes as printed; netChange keeps the
            // real ones even when the header leaves riichi payments out.
            summary->hands.back().netChange = change;
            summary->hands.back().sticksBefore = sticksBefore;
        }

        bool belowZero = false;
        for (int p = 0; p < k; ++p) {
            points[p] += change[p];
            // Exactly zero points lets the game go on; only a negative total ends it.
            belowZero = belowZero || points[p] < 0;
        }
        minute += 2 + random.below(4);
        // After a draw the dealer keeps the deal by being ready, otherwise by winning.
        const bool dealerStays =
            result.end == HandEnd::Draw ? result.ready[dealer] : result.winner == dealer;
        // A draw raises the repeat count even when the deal passes. With a dealer who is not
        // ready, repeats goes from 0 to 1 and handNumber moves on as well.
        if (result.end == HandEnd::Draw || dealerStays)
            ++repeats;
        else
            repeats = 0;
        // The increment sits behind the short circuit, so handNumber changes only when the deal
        // passes. Reaching k wraps it to 0 and opens the next round.
        if (!dealerStays && ++handNumber == k) {
            handNumber = 0;
            ++round;
        }
        if (belowZero)
            break;
    }

    writeResult(writer, setup, points, minute);
    if (summary) {
        summary->finalPoints = points;
        // Sticks still lying on the table are reported here and not credited to anyone in
        // finalPoints.
        summary->sticksLeft = sticks;
        summary->hasResult = true;
    }
    return minute;
}

void GameGenerator::writeHand(ScoreWriter& writer, const GameSetup& setup, int dealer, int round,
                              int handNumber, int repeats, int sticks,
                              const std::array<int, 4>& change) {
    const Words& w = Words::get();
    const HandResult& result = simulator_.result();
    const int k = setup.players;
    std::string& out = writer.out();

    // Header: label, then the players whose points changed, gains first.
    out += "  ";
    appendTileCode(out, makeTile(East + round));
    appendNumber(out, handNumber + 1);
    out += w.hand;
    out += ' ';
    appendNumber(out, repeats);
    out += w.repeats;
    out += w.riichiSticks;
    appendNumber(out, sticks);
    if (setup.otherWriter) {
        // Two blanks after ")", the players in seat order, no blank at the end.
        out += ") ";
        for (int p = 0; p < k; ++p)
            if (change[p] != 0) {
                out += ' ';
                out += names_[p];
                out += ' ';
                appendNumber(out, change[p]);
            }
    } else {
        out += ") ";
        // Two passes over the seats, gains and then losses, each in seat order. Changes of -1000,
        // 3000, -1000, -1000 name the second player first, then the first, third and fourth.
        for (const bool gains : {true, false})
            for (int p = 0; p < k; ++p)
                if (change[p] != 0 && (change[p] > 0) == gains) {
                    out += names_[p];
                    out += ' ';
                    appendNumber(out, change[p]);
                    out += ' ';
                }
    }
    writer.endLine();

    out += "    ";
    if (result.end == HandEnd::Draw) {
        out += w.drawnHand;
    } else {
        // Computed from the same han, dora and fu as in write, so the printed outcome agrees with
        // the points that were moved.
        const WinValue value = Scoring::value(result.yaku.han + result.dora, result.fu);
        Scoring::appendOutcome(out, value, result.end == HandEnd::Tsumo, result.yaku, result.dora);
    }
    writer.endLine();

    for (int p = 0; p < k; ++p) {
        out += "    [";
        out += static_cast<char>('1' + p);
        // Seat wind relative to the dealer; adding k keeps the remainder from going negative. With
        // four players and dealer 2, player 0 gets East + 2.
        appendTileCode(out, makeTile(East + (p - dealer + k) % k));
        out += ']';
        appendTiles(out, simulator_.startHand(p).data(), 13);
        writer.endLine();
    }

    out += "    ";
    out += w.doraMarker;
    // The simulator holds the indicators, but the line lists the dora they point to, hence
    // doraAfter.
    for (int i = 0; i < simulator_.indicators(); ++i)
        appendKindCode(out, doraAfter(kindOf(simulator_.indicator(i))));
    out += ' ';
    out += w.uraMarker;
    // Uses the same count as the dora above and is written for every hand, whether or not anyone
    // declared riichi.
    for (int i = 0; i < simulator_.indicators(); ++i)
        appendKindCode(out, doraAfter(kindOf(simulator_.uraIndicator(i))));
    writer.endLine();

    writer.writeMoves(simulator_.tokens());
    writer.endLine(); // the blank line after each hand
}

void GameGenerator::writeResult(ScoreWriter& writer, const GameSetup& setup,
                                const std::array<int, 4>& points, std::int64_t endMinute) {
    const Words& w = Words::get();
    const int k = setup.players;
    std::array<int, 4> order{0, 1, 2, 3};
    // Only the first k entries are sorted, so a three-player game never ranks the fourth slot. The
    // stable sort leaves equal points in seat order, giving the lower seat the better rank.
    std::stable_sort(order.begin(), order.begin() + k,
                     [&points](int a, int b) { return points[a] > points[b]; });
    // Thousands above the return points plus the placement bonus; first place takes what makes
    // the values sum to zero.
    const int returnPoints = k == 3 ? 40000 : 30000;
    const int bonus4[] = {20, 10, -10, -20};
    const int bonus3[] = {20, 0, -20};
    std::array<int, 4> value{};
    int rest = 0;
    for (int r = 1; r < k; ++r) {
        value[r] = thousands(points[order[r]] - returnPoints) + (k == 3 ? bonus3[r] : bonus4[r]);
        rest += value[r];
    }
    // Rounding is absorbed here. Final points of 40000, 30000, 20000 and 10000 give 10, -20 and
    // -40 for the lower ranks, so first place gets 50.
    value[0] = -rest;

    std::string& out = writer.out();
    out += "  ";
    out += w.resultLine;
    writer.endLine();
    for (int r = 0; r < k; ++r) {
        out += "  ";
        appendNumber(out, r + 1);
        out += w.rank;
        out += ' ';
        const std::string& name = names_[order[r]];
        out += name;
        // Pads short names to 14 bytes, so a 6-byte name gets 8 blanks. The size test comes before
        // the subtraction because an unsigned difference would wrap; longer names and the other
        // writer's form get a single blank.
        out.append(name.size() < 14 && !setup.otherWriter ? 14 - name.size() : 1, ' ');
        // Zero counts as a gain and is written "+0".
        if (value[r] >= 0)
            out += '+';
        appendNumber(out, value[r]);
        writer.endLine();
    }
    out += "----- ";
    appendNumber(out, setup.table);
    out += w.table;
    out += ' ';
    out += w.end;
    out += ' ';
    out += formatMinute(endMinute);
    out += " -----";
    writer.endLine();
    // The second call adds an empty line after the closing line.
    writer.endLine();
}

void GameGenerator::summarise(HandSummary& hand, const GameSetup& setup, std::int64_t headerLine,
                              const std::array<int, 4>& change) const {
    const HandResult& result = simulator_.result();
    hand.headerLine = headerLine;
    hand.players = setup.players;
    const std::string& tokens = simulator_.tokens();
    // Splits at single blanks: a trailing blank adds no token, but two in a row would give an
    // empty one.
    for (std::size_t at = 0; at < tokens.size();) {
        std::size_t end = tokens.find(' ', at);
        if (end == std::string::npos)
            end = tokens.size();
        hand.tokens.push_back(tokens.substr(at, end - at));
        at = end + 1;
    }
    hand.end = result.end;
    // Winner and discarder are numbered from 1, like the "[1]" labels in the text, while the
    // per-player arrays below are indexed from 0.
    hand.winner = result.winner + 1;
    hand.discarder = result.discarder + 1;
    hand.scoreChange = change;
    hand.kans = result.kans;
    for (int p = 0; p < setup.players; ++p) {
        const PlayerHand& h = simulator_.hand(p);
        appendTiles(hand.startHand[p], simulator_.startHand(p).data(), 13);
        // Sorts a copy, leaving the simulator's hand in its own order. The array has room for 14
        // tiles, which h.size() must not exceed.
        std::array<Tile, 14> sorted{};
        std::copy(h.tiles(), h.tiles() + h.size(), sorted.begin());
        std::sort(sorted.begin(), sorted.begin() + h.size());
        appendTiles(hand.finalHand[p], sorted.data(), h.size());
        hand.finalMelds[p] = h.meldText();
        hand.discards[p] = h.discards;
    }
}

} // namespace zuvex::gen
