// Every figure of the hand-made record, worked out by hand; the move tally on its own; dates;
// the date limits, the series and a cancelled read.
#include "score/GameView.h"
#include "stats/HandTally.h"
#include "stats/StatsColumns.h"
#include "stats/StatsReader.h"
#include "stats/TitleDate.h"

#include "HandMadeRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>

using namespace zuvex::stats;
using namespace zuvex::test;

namespace {

struct Expected {
    const char* player; // UTF-8
    int seats;
    std::int64_t games;
    std::array<std::int64_t, 4> ranks;
    std::int64_t rankSum, pointsSum, hands, wins, tsumo, dealIns, riichi, riichiWins, calls, draws,
        winSum, dealInSum;
};

// Worked out from the hands of HandMadeRecord.h. Game 1 ends アリス +12000, チカ -2400, ダン and
// ボブ both -5300 (ダン third: the ranking lines name him first); game 2 エマ +3000, アリス +500,
// ボブ -3500; game 3 has no result section, so only its hand (ボブ wins on アリス) counts.
// Sorted as the records are: games, then hands, then the CP932 bytes of the name.
const Expected kHandMade[] = {
    // player, seats, games, ranks, rankSum, points, hands, wins, tsumo, dealIns, riichi,
    // riichiWins, calls, draws, winSum, dealInSum
    {"アリス", 4, 1, {1, 0, 0, 0}, 1, 12000, 6, 2, 1, 1, 1, 1, 1, 1, 13000, -1000},
    {"ダン", 4, 1, {0, 0, 1, 0}, 3, -5300, 6, 1, 0, 1, 0, 0, 1, 1, 5100, -7000},
    {"チカ", 4, 1, {0, 1, 0, 0}, 2, -2400, 6, 1, 0, 1, 1, 0, 1, 1, 2000, -5100},
    {"ボブ", 4, 1, {0, 0, 0, 1}, 4, -5300, 6, 1, 0, 1, 1, 0, 1, 1, 1000, -2000},
    {"アリス", 3, 1, {0, 1, 0, 0}, 2, 500, 2, 1, 0, 0, 0, 0, 1, 0, 2000, 0},
    {"エマ", 3, 1, {1, 0, 0, 0}, 1, 3000, 2, 1, 1, 0, 0, 0, 0, 0, 3000, 0},
    {"ボブ", 3, 1, {0, 0, 1, 0}, 3, -3500, 2, 0, 0, 1, 0, 0, 0, 0, 0, -2000},
};

void expectFigures(const PlayerFigures& f, const Expected& e) {
    SCOPED_TRACE(std::string(e.player) + " " + std::to_string(e.seats));
    EXPECT_EQ(f.player, sj(e.player));
    EXPECT_EQ(f.seats, e.seats);
    EXPECT_EQ(f.games, e.games);
    EXPECT_EQ(f.rankCount, e.ranks);
    EXPECT_EQ(f.rankSum, e.rankSum);
    EXPECT_EQ(f.pointsSum, e.pointsSum);
    EXPECT_EQ(f.hands, e.hands);
    EXPECT_EQ(f.wins, e.wins);
    EXPECT_EQ(f.tsumoWins, e.tsumo);
    EXPECT_EQ(f.dealIns, e.dealIns);
    EXPECT_EQ(f.riichi, e.riichi);
    EXPECT_EQ(f.riichiWins, e.riichiWins);
    EXPECT_EQ(f.callHands, e.calls);
    EXPECT_EQ(f.draws, e.draws);
    EXPECT_EQ(f.winPointsSum, e.winSum);
    EXPECT_EQ(f.dealInPointsSum, e.dealInSum);
}

StatsResult readText(const std::string& bytes, const StatsOptions& options = {},
                     const StatsReader::Progress& progress = {}) {
    TempDir dir;
    return StatsReader::read(dir.write("mjscore.txt", bytes), options, progress);
}

TEST(StatsFigures, HandMadeRecordGivesEveryFigureWorkedOutByHand) {
    const StatsResult r = readText(handMadeRecord());
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.gamesRead, 3);
    ASSERT_EQ(r.players.size(), std::size(kHandMade));
    for (std::size_t i = 0; i < r.players.size(); ++i)
        expectFigures(r.players[i], kHandMade[i]);
}

TEST(StatsFigures, ColumnsGiveMeansAndRatesWithTheirPlaces) {
    const StatsResult r = readText(handMadeRecord());
    ASSERT_FALSE(r.players.empty());
    // アリス at four seats: 2 wins, 1 deal-in, 1 riichi, 1 call in 6 hands.
    const std::vector<std::string> expected = {
        sj("アリス"), "4",    "1",     "1",     "0",     "0",     "0",      "1.00",
        "12000.0",    "37.0", "6",     "2",     "1",     "1",     "1",      "1",
        "1",          "1",    "0.333", "0.167", "0.167", "0.167", "6500.0", "-1000.0"};
    ASSERT_EQ(statsColumns().size(), expected.size());
    for (std::size_t c = 0; c < expected.size(); ++c)
        EXPECT_EQ(columnText(r.players[0], c), expected[c]) << statsColumns()[c].name;
    // エマ never dealt in: no mean of it.
    EXPECT_EQ(columnText(r.players[5], 23), "");
    EXPECT_EQ(columnText(r.players[5], 22), "3000.0");
}

TEST(StatsFigures, DatesLimitTheGamesAndUndatedGamesAlwaysCount) {
    StatsOptions options;
    options.since = 20200201;
    options.until = 20201231;
    const StatsResult r = readText(handMadeRecord(), options);
    ASSERT_EQ(r.players.size(), 3u); // game 2 only
    expectFigures(r.players[0], kHandMade[4]);
    expectFigures(r.players[1], kHandMade[5]);
    expectFigures(r.players[2], kHandMade[6]);

    // Without a date in its title, game 1 counts whatever the limits.
    std::string undated = handMadeRecord();
    undated.replace(undated.find("2020/01/05"), 10, "----------");
    options.since = 20210101;
    options.until = 0;
    const StatsResult u = readText(undated, options);
    ASSERT_FALSE(u.players.empty());
    EXPECT_EQ(u.players[0].games, 1);
    EXPECT_EQ(u.players[0].hands, 6); // games 1 and 3
}

TEST(StatsFigures, SeriesListsThePlayersFinishedGames) {
    StatsOptions options;
    options.seriesPlayer = sj("アリス");
    const StatsResult r = readText(handMadeRecord(), options);
    ASSERT_EQ(r.series.size(), 2u);
    EXPECT_EQ(r.series[0].headerLine, 1);
    EXPECT_EQ(r.series[0].date, 20200105);
    EXPECT_EQ(r.series[0].seats, 4);
    EXPECT_EQ(r.series[0].rank, 1);
    EXPECT_EQ(r.series[0].points, 12000);
    EXPECT_EQ(r.series[1].date, 20200210);
    EXPECT_EQ(r.series[1].seats, 3);
    EXPECT_EQ(r.series[1].rank, 2);
    EXPECT_EQ(r.series[1].points, 500);
    EXPECT_EQ(r.series[0].resultPoints, 37);
    EXPECT_EQ(r.series[1].resultPoints, 0);
}

// The result section's ± points are the last word of the player's ranking line; a line without a
// number there, or with the final score (点), gives none, and the raw points still count.
TEST(StatsFigures, RankingLinesGiveTheResultPointsWhereTheyHoldThem) {
    const struct {
        const char* line; // アリス's ranking line in game 1 (UTF-8)
        std::optional<double> points;
    } cases[] = {
        {"  1位 アリス    +37", 37},
        {"  1位 アリス    -5", -5},
        {"  1位 アリス    37  ", 37},
        {"  1位 アリス", std::nullopt},
        {"  1位 アリス    +12.5", 12.5},
        {"  1位 アリス    37500点", std::nullopt}, // the final score, not ± points
        {"  1位 アリス    +", std::nullopt},
        {"  1位 アリス    ＋37", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string text = handMadeRecord();
        const std::string original = sj("  1位 アリス    +37");
        text.replace(text.find(original), original.size(), sj(c.line));
        StatsOptions options;
        options.seriesPlayer = sj("アリス");
        const StatsResult r = readText(text, options);
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_EQ(r.series.size(), 2u);
        EXPECT_EQ(r.series[0].resultPoints, c.points);
        EXPECT_EQ(r.series[0].points, 12000);
        const PlayerFigures& alice = r.players[0];
        ASSERT_EQ(alice.seats, 4);
        EXPECT_EQ(alice.resultPointGames, c.points ? 1 : 0);
        EXPECT_EQ(alice.resultPointsSum, c.points.value_or(0));
        EXPECT_EQ(alice.pointsSum, 12000);
    }
}

TEST(StatsFigures, ScoreChangeThatIsNoIntegerEndsTheGamesCount) {
    std::string text = handMadeRecord();
    text.replace(text.find(" -1300 "), 7, " -13x0 "); // hand 2 of game 1
    const StatsResult r = readText(text);
    // Game 1 keeps hand 1 only and is not ranked; games 2 and 3 count as before.
    ASSERT_FALSE(r.players.empty());
    for (const auto& f : r.players) {
        if (f.seats == 4) {
            EXPECT_EQ(f.games, 0) << f.player;
            EXPECT_EQ(f.hands, 2) << f.player;
        }
    }
}

TEST(StatsFigures, HeadersThatLeaveRiichiOutAreReadNet) {
    // As Tenhou's client writes them: アリス's riichi stood, but the header leaves her 1000
    // points out and still gives ボブ the stick (the sum is +1000, not 0).
    const std::string text = sj(joinLines({
        "===== 天鳳 L0000 四鳳南喰赤 開始 2016/01/02 =====",
        "  持点25000 [1]アリス/七段/女 R2000 [2]ボブ/七段/男 R2000 [3]チカ/六段/女 R2000 "
        "[4]ダン/六段/男 R2000",
        "  東1局 0本場(リーチ0)  ボブ 4900 チカ -3900",
        "    40符 二飜ロン",
        "    [1東]1m2m3m",
        "    [2南]1m2m3m",
        "    [3西]1m2m3m",
        "    [4北]1m2m3m",
        "    [表ドラ]1m [裏ドラ]2m",
        "    * 1G1m 1R 1d2m 2G3m 2d4m 3G5m 3d6m 2A",
        "",
        "  ---- 試合結果 ----",
        "  1位 ボブ +30",
        "  2位 ダン +5",
        "  3位 アリス -6",
        "  4位 チカ -29",
    }));
    const StatsResult r = readText(text);
    ASSERT_EQ(r.players.size(), 4u);
    std::map<std::string, const PlayerFigures*> by;
    for (const auto& f : r.players)
        by[f.player] = &f;
    ASSERT_TRUE(by.count(sj("アリス")));
    const PlayerFigures& alice = *by[sj("アリス")];
    EXPECT_EQ(alice.pointsSum, -1000);
    EXPECT_EQ(alice.rankCount[2], 1); // below ダン's 0
    EXPECT_EQ(by[sj("ダン")]->rankCount[1], 1);
    EXPECT_EQ(by[sj("ボブ")]->winPointsSum, 4900);
    EXPECT_EQ(by[sj("チカ")]->dealInPointsSum, -3900);
}

// A three-player game as Tenhou's client titles it: "三鳳", no "三人"; its player line names three
// players. チカ ends last: third of three, as the game view counts the seats.
TEST(StatsFigures, ThreePlayersNamedOnThePlayerLineMakeAThreePlayerGame) {
    const std::string text = sj(joinLines({
        "===== 天鳳 L0000 三鳳南喰赤 開始 2016/01/02 =====",
        "  持点35000 [1]アリス/七段/女 R2000 [2]ボブ/七段/男 R2000 [3]チカ/六段/女 R2000",
        "  東1局 0本場(リーチ0)  アリス 3900 チカ -3900",
        "    40符 二飜ロン",
        "    [1東]1m2m3m",
        "    [2南]1m2m3m",
        "    [3西]1m2m3m",
        "    [表ドラ]1m [裏ドラ]2m",
        "    * 1G1m 1d2m 2G3m 2d4m 3G5m 3d6m 1A",
        "",
        "  ---- 試合結果 ----",
        "  1位 アリス +43",
        "  2位 ボブ +0",
        "  3位 チカ -43",
    }));
    TempDir dir;
    const auto path = dir.write("mjscore.txt", text);
    const StatsResult r = StatsReader::read(path);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.players.size(), 3u);
    std::map<std::string, const PlayerFigures*> by;
    for (const auto& f : r.players) {
        EXPECT_EQ(f.seats, 3) << f.player;
        EXPECT_EQ(f.games, 1) << f.player;
        by[f.player] = &f;
    }
    ASSERT_TRUE(by.count(sj("チカ")));
    const PlayerFigures& third = *by[sj("チカ")];
    EXPECT_EQ(third.rankCount, (std::array<std::int64_t, 4>{0, 0, 1, 0}));
    EXPECT_EQ(third.rankSum, 3);
    EXPECT_EQ(third.pointsSum, -3900);
    EXPECT_EQ(by[sj("ボブ")]->rankCount[1], 1);

    // The game view reads the same game with three players and the same totals.
    const auto index = zuvex::score::ScoreIndex::open(path);
    const auto view = zuvex::score::GameView::build(index, 0);
    ASSERT_TRUE(view.ok()) << view.error;
    EXPECT_TRUE(view.threePlayer);
    const std::array<const char*, 3> names = {"アリス", "ボブ", "チカ"};
    for (std::size_t n = 0; n < names.size(); ++n) {
        const auto& row = view.pointTable[n];
        ASSERT_FALSE(row.empty());
        EXPECT_EQ(row.back() - row.front(), by[sj(names[n])]->pointsSum) << names[n];
    }
}

TEST(StatsFigures, StickCountBeyondAMillionTellsNoHeaderKind) {
    // アリス's riichi stood. Were the count cut to a million, the sum (1000 over 1000 sticks)
    // would read as a header that leaves her payment out, and she would lose 1000; a count that
    // large is no count, so the hand tells nothing and the header reads as net.
    const std::string text = sj(joinLines({
        "===== 東風戦 1卓 開始 2020/01/05 10:00 =====",
        "  持点25000 [1]アリス R1500 [2]ボブ R1600 [3]チカ R1700 [4]ダン R1800",
        "  東1局 0本場(リーチ1000001) ボブ 1000001000 ",
        "    30符 一飜ロン",
        "    [1東]1m2m3m",
        "    [2南]1m2m3m",
        "    [3西]1m2m3m",
        "    [4北]1m2m3m",
        "    [表ドラ]1m [裏ドラ]2m",
        "    * 1G1m 1R 1d2m 2G3m 2d4m 3G5m 3d6m 2A",
        "",
        "  ---- 試合結果 ----",
        "  1位 ボブ +99",
        "  2位 アリス +0",
        "  3位 チカ +0",
        "  4位 ダン +0",
    }));
    const StatsResult r = readText(text);
    ASSERT_EQ(r.players.size(), 4u);
    for (const auto& f : r.players) {
        if (f.player == sj("アリス")) {
            EXPECT_EQ(f.pointsSum, 0);
            EXPECT_EQ(f.riichi, 1);
        }
    }
}

TEST(StatsFigures, ProgressCanCancelTheRead) {
    std::string big;
    while (big.size() < 3 * 1024 * 1024)
        big += handMadeRecord();
    int calls = 0;
    const StatsResult r = readText(big, {}, [&](std::uint64_t done, std::uint64_t total) {
        ++calls;
        EXPECT_LE(done, total);
        EXPECT_EQ(total, big.size());
        return false;
    });
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(calls, 1);
    EXPECT_LT(r.gamesRead * 2, static_cast<std::int64_t>(big.size() / handMadeRecord().size() * 3));
}

TEST(StatsFigures, MissingFileIsAnError) {
    const StatsResult r = StatsReader::read("/nonexistent/mjscore.txt");
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.players.empty());
}

// Move tokens of one hand, and what each seat did (W won, T by tsumo, C called, I dealt in,
// R riichi, S the riichi stood: its discard was not won on), seats 1..4 separated by "|".
struct TallyCase {
    const char* name;
    const char* moves;
    const char* seats;
};

const TallyCase kTally[] = {
    {"ron on a discard", "1G1m 1d2m 2A", "I|W|-|-"},
    {"ron on a tsumogiri discard", "3G1m 3D1m 4A", "-|-|I|W"},
    {"tsumo on the own draw", "1G1m 1d2m 2G3m 2A", "-|WT|-|-"},
    {"tsumo on the replacement draw after a kan", "2G1m 2K1m 2G5p 2A", "-|WT|-|-"},
    {"double ron on one discard", "1G1m 1d2m 2A 3A", "I|W|W|-"},
    {"robbed added kan", "1G1m 1d東 2N 2d3m 3G5m 3d6m 4G7m 4d8m 1G9m 1d1p 2G東 2K東 4A",
     "-|CI|-|W"},
    {"chi, pon and open kan take a discard", "1G1m 1d2m 2C1m3m 2d5p 3N 3d6p 4K6p", "-|C|C|C"},
    {"closed kan and a call with no discard before it are no calls", "1G1m 1K1m 1G2m 2N",
     "-|-|-|-"},
    {"riichi won and riichi lost", "1G1m 1R 1d2m 2G3m 2R 2d4m 3G5m 3d6m 1A", "WRS|RS|I|-"},
    {"riichi discard won on: the riichi does not stand", "1G1m 1R 1d2m 2A", "IR|W|-|-"},
    {"riichi discard that ends a drawn hand stands", "4G1m 4R 4D1m", "-|-|-|RS"},
    {"tokens without a seat are passed over", "1G1m 1d2m 0E", "-|-|-|-"},
    {"a lone digit is no move and leaves the token after it whole", "1G1m 1d2m 1 2A", "-|W|-|-"},
};

std::string seatText(const HandTally::Seat& s) {
    std::string t;
    t += s.won ? "W" : "";
    t += s.tsumo ? "T" : "";
    t += s.called ? "C" : "";
    t += s.dealtIn ? "I" : "";
    t += s.riichi ? "R" : "";
    t += s.riichiStood ? "S" : "";
    return t.empty() ? "-" : t;
}

TEST(HandTallyTable, EachCaseGivesItsSeats) {
    for (const auto& c : kTally) {
        SCOPED_TRACE(c.name);
        HandTally tally;
        tally.reset();
        tally.moves(c.moves);
        std::string seats;
        for (int n = 1; n <= 4; ++n)
            seats += (n > 1 ? "|" : "") + seatText(tally.seat(n));
        EXPECT_EQ(seats, c.seats);
    }
}

TEST(TitleDates, ReadAndParse) {
    struct Case {
        const char* text;
        int title; // titleDate
        int given; // parseDate
    };
    const Case cases[] = {
        {"2005/02/07", 20050207, 20050207},
        {"2005-02-07", 0, 20050207},
        {"20050207", 0, 20050207},
        {"2005/2/7", 20050207, 0},
        {"2005/13/07", 0, 0},
        {"12005/02/07", 0, 0},
        {"2005/02/071", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(titleDate(c.text), c.title);
        EXPECT_EQ(parseDate(c.text), c.given);
    }
    // The first date of a title; a number before it is passed over.
    EXPECT_EQ(titleDate(sj("天鳳 L0000 鳳南喰赤 開始 2015/12/31 http://tenhou.net/0/"
                           "?log=2016010100gm")),
              20151231);
    EXPECT_EQ(titleDate(sj("東風戦 64卓 開始 2016/01/01 00:43")), 20160101);
}

} // namespace
