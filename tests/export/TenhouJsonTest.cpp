// The tenhou.net/6 export of every corpus hand and of generated games of both header styles, read
// back by the test's own replayer (TenhouReplayer): every move possible, every win complete,
// scores chained from hand to hand and to the game's totals, dora indicators agreeing with the
// "ドラN" the winner's outcome names.
#include "TenhouReplayer.h"

#include "export/DoraEvidence.h"
#include "export/TenhouLog.h"
#include "score/GameView.h"
#include "score/LineBlock.h"
#include "score/ScoreIndex.h"
#include "support/FileSizeLimit.h"
#include "support/TestPaths.h"
#include "tools/gen/ScoreGenerator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

namespace zuvex::exporter {
namespace {

using nlohmann::json;
using test::ReplayedHand;

const std::string kDora = "\xE3\x83\x89\xE3\x83\xA9";                // ドラ
const std::string kUraDora = "\xE8\xA3\x8F\xE3\x83\x89\xE3\x83\xA9"; // 裏ドラ

// The N of a yaku "ドラ(N飜)" (not 裏ドラ, not 赤ドラ); -1 without one.
int namedDora(const std::vector<std::string>& yaku) {
    for (const auto& y : yaku)
        if (y.rfind(kDora + "(", 0) == 0 && y.size() > kDora.size() + 1 &&
            std::isdigit(y[kDora.size() + 1]))
            return std::stoi(y.substr(kDora.size() + 1));
    return -1;
}

// What the checks of one file saw, to show that the kinds of move the issue names were covered.
struct Coverage {
    int hands = 0, wins = 0, draws = 0, calls = 0, openKans = 0, closedKans = 0, addedKans = 0,
        riichiStood = 0, riichiWonOn = 0, doraChecked = 0, threePlayer = 0;
};

// The format's names of yaku, as its own logs write them (the reader's list, not the exporter's).
const std::set<std::string> kFormatYaku = {
    "立直",     "両立直",     "一発",       "門前清自摸和", "断幺九",   "平和",     "一盃口",
    "二盃口",   "混全帯幺九", "純全帯幺九", "一気通貫",     "三色同順", "三色同刻", "対々和",
    "三暗刻",   "三槓子",     "小三元",     "混老頭",       "七対子",   "混一色",   "清一色",
    "海底摸月", "河底撈魚",   "嶺上開花",   "槍槓",         "役牌 白",  "役牌 發",  "役牌 中",
    "場風 東",  "場風 南",    "場風 西",    "場風 北",      "自風 東",  "自風 南",  "自風 西",
    "自風 北",  "ドラ",       "赤ドラ",     "裏ドラ",       "国士無双", "四暗刻",   "大三元",
    "小四喜",   "大四喜",     "字一色",     "緑一色",       "清老頭",   "九蓮宝燈", "四槓子",
    "天和",     "地和"};

// Yaku names the reader did not know, over the whole run (listed at the end of each test).
std::set<std::string>& unknownYaku() {
    static std::set<std::string> names;
    return names;
}

// The win of one entry judged by the format's rules: the point text's form for ron, dealer's
// and non-dealer's tsumo, its figures against the payers' changes (less honba: the changes hold
// no riichi payments), and every yaku as "name(N飜)" or "name(役満)" adding up to the han.
void checkWin(const json& entry, const ReplayedHand& r) {
    static const std::regex point(
        "^(?:([0-9]+)符([0-9]+)飜|満貫|跳満|倍満|三倍満|役満)?([0-9]+)(?:-([0-9]+))?点(∀)?$");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r.pointText, m, point)) << r.pointText;
    const int honba = entry[0][1].get<int>();
    const int dealer = entry[0][0].get<int>() % 4;
    const bool tsumo = r.winner == r.from;
    const auto paid = [&](int seat) { return -r.changes[static_cast<std::size_t>(seat)]; };
    if (!tsumo) {
        EXPECT_FALSE(m[4].matched || m[5].matched) << r.pointText;
        EXPECT_EQ(std::stoll(m[3]), paid(r.from) - 300 * honba) << r.pointText;
    } else if (r.winner == dealer) {
        EXPECT_TRUE(m[5].matched && !m[4].matched) << r.pointText;
        for (int s = 0; s < r.seats; ++s) {
            if (s != r.winner) {
                EXPECT_EQ(std::stoll(m[3]), paid(s) - 100 * honba) << r.pointText;
            }
        }
    } else {
        EXPECT_TRUE(m[4].matched && !m[5].matched) << r.pointText;
        for (int s = 0; s < r.seats; ++s) {
            if (s != r.winner) {
                EXPECT_EQ(std::stoll(s == dealer ? m[4] : m[3]), paid(s) - 100 * honba)
                    << r.pointText;
            }
        }
    }
    static const std::regex yaku("^(.+)\\((?:([0-9]+)飜|役満)\\)$");
    int han = 0;
    for (const auto& y : r.yaku) {
        std::smatch ym;
        ASSERT_TRUE(std::regex_match(y, ym, yaku)) << y;
        if (!kFormatYaku.count(ym[1]))
            unknownYaku().insert(ym[1]);
        han += ym[2].matched ? std::stoi(ym[2]) : 13;
    }
    if (m[2].matched) {
        EXPECT_EQ(han, std::stoi(m[2])) << r.pointText;
    }
}

// The export as a reader gets it: the written text, parsed.
json exportJson(const std::filesystem::path& path, std::size_t game,
                std::optional<std::size_t> hand) {
    const auto index = score::ScoreIndex::open(path);
    score::TextFile file;
    file.open(index.path());
    const auto built = TenhouLog::build(index, file, game, hand);
    EXPECT_TRUE(built.ok()) << built.error;
    return built.ok() ? json::parse(tenhouJson(built.game)) : json();
}

// Exports every game of path and checks it with the replayer. The seat order of "name" is the
// order every hand's seats follow.
void checkFile(const std::filesystem::path& path, Coverage& seen, bool checkDora = true) {
    SCOPED_TRACE(path.filename().string());
    const auto index = score::ScoreIndex::open(path);
    ASSERT_TRUE(index.ok());
    for (std::size_t g = 0; g < index.gameCount(); ++g) {
        SCOPED_TRACE("game " + std::to_string(g + 1));
        const auto view = score::GameView::build(index, g);
        ASSERT_TRUE(view.ok());
        const json log = exportJson(path, g, std::nullopt); // read back as a reviewer would
        const int seats = view.playerCount;
        // The public converter's rules: four names, 三 in rule.disp exactly for three players,
        // and an empty name only in the fourth slot of a three-player game.
        ASSERT_EQ(log["name"].size(), 4u);
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(log["name"][static_cast<std::size_t>(s)] == "", s >= seats) << log["name"];
        EXPECT_EQ(log["rule"]["disp"].get<std::string>().find("三") != std::string::npos,
                  seats == 3);
        ASSERT_EQ(log["log"].size(), view.handLines.size());
        seen.threePlayer += seats == 3 ? 1 : 0;

        // Seat s of the log is a player of the game: find which from the first hand's scores
        // and the game view's running points, hand by hand.
        std::vector<std::int64_t> expectedStart;
        for (std::size_t h = 0; h < log["log"].size(); ++h) {
            SCOPED_TRACE("hand " + std::to_string(h + 1));
            ReplayedHand r;
            const std::string why = test::replayHand(log["log"][h], seats, r);
            ASSERT_EQ(why, "");
            const json& meta = log["log"][h][0];
            EXPECT_TRUE(meta[0] <= 15 && meta[1] <= 255 && meta[2] <= 255) << meta;
            if (meta[0] >= 4) {
                EXPECT_EQ(log["rule"]["disp"].get<std::string>().find("東"), std::string::npos)
                    << "a game past its east round read as east-only";
            }
            if (r.won)
                checkWin(log["log"][h], r);
            ++seen.hands;
            seen.calls += r.calls;
            seen.openKans += r.openKans;
            seen.closedKans += r.closedKans;
            seen.addedKans += r.addedKans;
            for (bool stood : r.riichiStood)
                seen.riichiStood += stood ? 1 : 0;
            seen.riichiWonOn += r.riichis - static_cast<int>(std::count(r.riichiStood.begin(),
                                                                        r.riichiStood.end(), true));
            (r.won ? seen.wins : seen.draws) += 1;

            if (h > 0) {
                EXPECT_EQ(r.start, expectedStart) << "the scores do not chain";
            }
            // Riichi sticks: what the text says is on the table, in the format's field.
            expectedStart.clear();
            for (int s = 0; s < seats; ++s)
                expectedStart.push_back(r.start[static_cast<std::size_t>(s)] +
                                        r.changes[static_cast<std::size_t>(s)] -
                                        (r.riichiStood[static_cast<std::size_t>(s)] ? 1000 : 0));
            std::int64_t sum = 0;
            for (const auto v : r.start)
                sum += v;
            EXPECT_EQ(sum % 100, 0);

            const int named = r.won && checkDora ? namedDora(r.yaku) : -1;
            if (named >= 0) {
                // 東風荘 counts a riichi winner's ura-dora in "ドラN"; Tenhou's client names
                // them apart ("裏ドラN").
                bool uraApart = false;
                for (const auto& y : r.yaku)
                    uraApart = uraApart || y.rfind(kUraDora, 0) == 0;
                std::vector<int> indicators = r.dora;
                if (!uraApart && r.winnerRiichi)
                    indicators.insert(indicators.end(), r.ura.begin(), r.ura.end());
                int counted = 0;
                for (const int ind : indicators) {
                    int dora = test::plain(ind);
                    if (dora < 40)
                        dora = dora % 10 == 9 ? dora - 8 : dora + 1;
                    else if (dora <= 44)
                        dora = dora == 44 ? 41 : dora + 1;
                    else
                        dora = dora == 47 ? 45 : dora + 1;
                    for (const int t : r.winnerTiles)
                        counted += test::plain(t) == dora ? 1 : 0;
                }
                EXPECT_EQ(counted, named) << "the indicators do not give the named dora";
                ++seen.doraChecked;
            }
        }
        // "sc": each seat's final score, then its result point.
        if (log.contains("sc")) {
            ASSERT_EQ(log["sc"].size(), 8u);
            for (int s = 0; s < seats; ++s)
                EXPECT_EQ(log["sc"][static_cast<std::size_t>(2 * s)].get<double>(),
                          static_cast<double>(expectedStart[static_cast<std::size_t>(s)]));
        }
        // Over the game each seat gains what some player gains in the game view.
        if (!expectedStart.empty()) {
            ReplayedHand first;
            test::replayHand(log["log"][0], seats, first);
            std::vector<std::int64_t> gains, viewGains;
            for (int s = 0; s < seats; ++s) {
                const auto p = static_cast<std::size_t>(s);
                gains.push_back(expectedStart[p] - first.start[p]);
                viewGains.push_back(view.pointTable[p].back() - view.pointTable[p].front());
            }
            std::sort(gains.begin(), gains.end());
            std::sort(viewGains.begin(), viewGains.end());
            EXPECT_EQ(gains, viewGains);
        }
    }
}

TEST(TenhouJson, EveryCorpusHandReplays) {
    Coverage seen;
    for (const auto& file : test::corpusFiles())
        checkFile(file, seen);
    EXPECT_GT(seen.hands, 50);
    EXPECT_GT(seen.calls, 0);
    EXPECT_GT(seen.draws, 0);
    EXPECT_GT(seen.doraChecked, 20) << "both writers' won hands name their dora";
    std::string unknown;
    for (const auto& name : unknownYaku())
        unknown += name + " ";
    EXPECT_EQ(unknown, "") << "yaku names the format does not know";
    unknownYaku().clear();

    EXPECT_EQ(seen.closedKans + seen.addedKans, 2); // 03's 1K白 and 02's 4K白
}

// Generated games of both header styles, three and four players. The generator counts red fives
// in its "ドラN", which neither real writer does, so the dora check runs on games without them.
TEST(TenhouJson, GeneratedGamesOfBothHeaderStylesReplay) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("zuvex-export-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Coverage seen;
    for (const int style : {0, 1, 2}) {
        // Red fives or not; the third style is the other writer's layout throughout.
        const bool red = style != 0;
        gen::GeneratorOptions options;
        options.seed = style == 0 ? 14 : style == 1 ? 13 : 15;
        options.games = 30;
        options.threePlayerPercent = 40;
        options.riichiLeftOutPercent = 50;
        options.otherWriterPercent = style == 2 ? 100 : 0;
        options.redFives = red;
        const auto path = dir / ("style" + std::to_string(style) + ".txt");
        {
            std::ofstream out(path, std::ios::binary);
            out << gen::generateScoreText(options);
        }
        checkFile(path, seen, !red);
    }
    std::filesystem::remove_all(dir);
    EXPECT_GT(seen.threePlayer, 0);
    EXPECT_GT(seen.wins, 0);
    EXPECT_GT(seen.draws, 0);
    EXPECT_GT(seen.calls, 0);
    EXPECT_GT(seen.openKans, 0);
    EXPECT_GT(seen.closedKans, 0);
    EXPECT_GT(seen.addedKans, 0);
    EXPECT_GT(seen.riichiStood, 0);
    EXPECT_GT(seen.riichiWonOn, 0);
    EXPECT_GT(seen.doraChecked, 10);
    std::string unknown;
    for (const auto& name : unknownYaku())
        unknown += name + " ";
    EXPECT_EQ(unknown, "") << "yaku names the format does not know";
    unknownYaku().clear();
}

// Hands worked by hand from the score text.
json exportHand(const char* file, std::size_t game, std::size_t hand) {
    return exportJson(test::corpusDir() / file, game, hand);
}

TEST(TenhouJson, TenhouClientHandsByHand) {
    // 03, 東1局 0本場: player 1 is 東, so the seats are players 1 2 3 4. A draw with riichi by
    // players 1 and 3: the header's tenpai payments are the format's changes as they are.
    const json first = exportHand("03-tenhou-hounan-3games.txt", 0, 0);
    EXPECT_EQ(first["name"][0], "\xE3\x82\xAC\xE3\x83\x9F\xE3\x82\xB4\xE3\x83\xB3"); // ガミゴン
    EXPECT_EQ(first["dan"][1], "\xE5\x85\xAB\xE6\xAE\xB5");                          // 八段
    EXPECT_EQ(first["sx"], json({"M", "F", "M", "F"}));
    EXPECT_EQ(first["rate"][2], 2185.0);
    const json& e = first["log"][0];
    EXPECT_EQ(e[0], json({0, 0, 0}));
    EXPECT_EQ(e[1], json({25000, 25000, 25000, 25000}));
    EXPECT_EQ(e[2], json({28})); // "[表ドラ]8p" names the indicator
    EXPECT_EQ(e[4], json({11, 13, 15, 18, 21, 52, 26, 27, 33, 37, 38, 41, 43}));
    EXPECT_EQ(e[5][0], 42); // 1G南
    EXPECT_EQ(e[6][0], 60); // 1D南
    // "2d北 4N北北": seat 3's first take is the pon of 北 from seat 1, opposite it.
    EXPECT_EQ(e[5 + 9][0], "44p4444");
    EXPECT_EQ(e.back(), json({"\xE6\xB5\x81\xE5\xB1\x80", {1000, 1000, 1000, -3000}}));

    // 東1局 1本場 (リーチ2): starts are the first hand's less the two riichi sticks.
    const json second = exportHand("03-tenhou-hounan-3games.txt", 0, 1);
    const json& s = second["log"][0];
    EXPECT_EQ(s[0], json({0, 1, 2}));
    EXPECT_EQ(s[1], json({25000, 26000, 25000, 22000}));
    EXPECT_EQ(s.back()[1], json({-1300, 0, 0, 3300}));
    EXPECT_EQ(s.back()[2][0], 3);
    EXPECT_EQ(s.back()[2][1], 0);
    EXPECT_EQ(s.back()[2][3], "30符1飜1000点");
    EXPECT_EQ(s.back()[2][4], "断幺九(1飜)");
    // "2D6m 3C5M7m": seat 2 chis the 6m of seat 1 with the red 5m and 7m.
    const json& takes = s[5 + 6];
    EXPECT_NE(std::find(takes.begin(), takes.end(), json("c165117")), takes.end());
}

TEST(TenhouJson, LooseHandsAndGamesWithoutAPlayerLine) {
    // 05 has no player line: the names are those its hand header gives ("ガミゴン -1300
    // ネームレス７ 3300" in 東1局 1本場); the other two are named by their seat winds. It has no
    // 持点 either: under a 天鳳 title each starts at 25000, the two sticks on the table taken
    // from players 1 and 2 (seats 0 and 1), so that the scores add up to the real total.
    const json noPlayers = exportHand("05-tenhou-cut-no-player-line.txt", 0, 0);
    EXPECT_EQ(noPlayers["name"], json({"ガミゴン", "南家", "西家", "ネームレス７"}));
    EXPECT_EQ(noPlayers["log"][0][1], json({24000, 24000, 25000, 25000}));
    EXPECT_FALSE(noPlayers.contains("sc"));
    // 06 starts at a hand's outcome line: no title, no names, 東1局 0本場 without sticks and
    // no changes; the player labelled 東 ("[1東]") is the dealer, seat 0.
    const json loose = exportHand("06-tonpu-hand-fragment-noheader.txt", 0, 0);
    EXPECT_EQ(loose["title"], json({"", ""}));
    EXPECT_EQ(loose["name"], json({"東家", "南家", "西家", "北家"}));
    const json& e = loose["log"][0];
    EXPECT_EQ(e[0], json({0, 0, 0}));
    EXPECT_EQ(e.back()[1], json({0, 0, 0, 0}));
}

// The export takes each hand's record by the number of lines the game's scan gave it, from the
// hand's first line on; a hand without its header line starts at its outcome line. 06 is such a
// hand running to the end of the file; followed by lines that end it, the hand must read the same,
// whether its lines come through the file or from the game's lines held in memory.
TEST(TenhouJson, AHandWithoutItsHeaderReadsTheSameWhateverFollowsIt) {
    const auto corpus = test::corpusDir() / "06-tonpu-hand-fragment-noheader.txt";
    std::ifstream in(corpus, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const json alone = exportJson(corpus, 0, std::nullopt);
    ASSERT_FALSE(alone.is_null());
    const auto dir =
        std::filesystem::temp_directory_path() / ("zuvex-headless-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const char* after : {"\r\n", "\r\n\r\n",
                              "\r\n  \x93\x8C"
                              "2\x8B\xC7 x\r\n"}) {
        const auto path = dir / "followed.txt";
        std::ofstream(path, std::ios::binary) << text << after;
        EXPECT_EQ(exportJson(path, 0, std::nullopt), alone) << after;
        const auto index = score::ScoreIndex::open(path);
        score::TextFile file;
        file.open(index.path());
        score::LineBlock block;
        block.read(index, file, 1, index.lineCount(), 1 << 20);
        const auto held = TenhouLog::build(index, file, 0, std::nullopt, &block);
        ASSERT_TRUE(held.ok()) << held.error;
        EXPECT_EQ(json::parse(tenhouJson(held.game)), alone) << after;
    }
    std::filesystem::remove_all(dir);
}

TEST(TenhouJson, TonpusoHandsByHand) {
    // 02, game 1, 東1局: player 4 is 東, so seat 0 is player 4 and the names start with him.
    const json g = exportHand("02-tonnan-tonpuso-2games-2000.txt", 0, 0);
    EXPECT_EQ(g["name"][0], "yoko-chan");
    EXPECT_EQ(g["name"][1], "\xE6\xB5\x81\xE7\xAB\x9C\xE4\xB8\x80"); // 流竜一
    EXPECT_FALSE(g.contains("dan"));
    // "東南戦ランキング超上級 490卓" is a two-round game: its disp holds no 東, which the public
    // converter would read as east-only; 01's "東風戦：ランキング卓" is east-only.
    EXPECT_EQ(g["title"][0], "東南戦ランキング超上級 490卓");
    EXPECT_EQ(g["rule"]["disp"], "半荘戦");
    EXPECT_EQ(exportHand("01-tonpu-mattari-1game.txt", 0, 0)["rule"]["disp"], "東風戦");
    // The final scores and the result section's points, seat by seat (yoko-chan -12, 流竜一 +9,
    // 爆牌のたつ -28, 泉れい +31).
    EXPECT_EQ(g["sc"], json({21700.0, -12.0, 35200.0, 9.0, 9600.0, -28.0, 41500.0, 31.0}));
    const json& e = g["log"][0];
    EXPECT_EQ(e[2], json({36})); // "[表ドラ]7s" names the dora: its indicator is 6s
    EXPECT_EQ(e[3], json({28})); // "[裏ドラ]9p": 8p
    // 流竜一 (seat 1) wins 2600 on 爆牌のたつ (seat 2).
    EXPECT_EQ(e.back()[1], json({0, 2600, -2600, 0}));
    EXPECT_EQ(e.back()[2][0], 1);
    EXPECT_EQ(e.back()[2][1], 2);
}

// Rating texts the player line may hold: digits give the rate, dots alone give none and throw
// nothing ("R." once ended the export with an uncaught exception).
TEST(TenhouJson, RatingTextsThatAreNoNumberGiveNoRate) {
    std::ifstream in(test::corpusDir() / "01-tonpu-mattari-1game.txt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Players 1 to 4 in the player line, in order; the seats of its first hand are players
    // 2, 3, 4, 1.
    const std::string ratings[] = {"R.", "R12.5x", "R...", "R1500"};
    std::size_t at = 0;
    for (const auto& r : ratings) {
        at = text.find("R1500", at);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 5, r);
        at += r.size();
    }
    const auto dir =
        std::filesystem::temp_directory_path() / ("zuvex-rate-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "rates.txt", std::ios::binary) << text;
    EXPECT_EQ(exportJson(dir / "rates.txt", 0, std::nullopt)["rate"],
              json({12.5, 0.0, 1500.0, 0.0}));
    std::filesystem::remove_all(dir);
}

struct ListingCase {
    const char* name;
    std::vector<int> dora, ura;
    std::vector<int> winnerTiles;
    int named; // -1: no win
    DoraListing expected;
};

TEST(DoraEvidence, DecidesByTheNamedDoraThenByTheUraShape) {
    const std::vector<int> hand{11, 12, 13, 22, 22, 22, 33, 34, 35, 41, 41, 41, 47, 47};
    const ListingCase cases[] = {
        // 2p listed: 2p itself gives 3, 1p (shown by 2p as indicator... its dora 3p) gives 0.
        {"tiles", {22}, {11}, hand, 3, DoraListing::DoraTiles},
        {"indicators", {21}, {}, hand, 3, DoraListing::Indicators},
        {"honour wraps", {44}, {44}, hand, 3, DoraListing::Indicators}, // 北 shows 東
        {"no vote, ura short", {22}, {}, hand, -1, DoraListing::Indicators},
        {"no vote, ura full", {22}, {19}, hand, -1, DoraListing::DoraTiles},
        {"ambiguous vote", {29}, {29}, hand, 0, DoraListing::DoraTiles},
    };
    for (const auto& c : cases) {
        DoraEvidence e;
        e.addLists(c.dora, c.ura);
        if (c.named >= 0)
            e.addWin(c.winnerTiles, c.dora, c.named);
        EXPECT_EQ(e.decide(), c.expected) << c.name;
    }
}

// More than four copies of a tile kind in a hand's starting hands, draws and indicators rule a
// reading out, whatever the votes say.
TEST(DoraEvidence, AReadingThatMakesAFifthCopyLoses) {
    const std::vector<int> hand{11, 12, 13, 22, 22, 22, 33, 34, 35, 41, 41, 41, 47, 47};
    // Four 1m seen; "2m" listed: as a dora tile its indicator would be a fifth 1m.
    const std::vector<int> seen{11, 11, 11, 11, 15, 16};
    for (const bool againstVotes : {false, true}) {
        DoraEvidence e;
        e.addLists({12}, {12});
        e.addSeenTiles(seen, {12}, {12});
        if (againstVotes) {
            e.addWin(hand, {22}, 3); // two votes for dora tiles
            e.addWin(hand, {22}, 3);
        }
        EXPECT_EQ(e.decide(), DoraListing::Indicators);
    }
    // Four 2m seen and "2m" listed: as an indicator it is the fifth.
    DoraEvidence e;
    e.addLists({12}, {});
    e.addSeenTiles({12, 12, 12, 12}, {12}, {});
    EXPECT_EQ(e.decide(), DoraListing::DoraTiles);
}

} // namespace
} // namespace zuvex::exporter
