// The real score files: the figures agree with counts taken from the text here, by a reader of
// its own (UTF-8 text, plain string searches) that shares nothing with the library.
#include "stats/StatsReader.h"

#include "ScoreFixture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iconv.h>
#include <map>
#include <sstream>

using namespace zuvex::stats;
using namespace zuvex::test;

namespace {

std::string toUtf8(const std::string& cp932) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    std::string in = cp932;
    std::string out(in.size() * 3 + 4, '\0');
    char* inp = in.data();
    std::size_t inLeft = in.size();
    char* o = out.data();
    std::size_t outLeft = out.size();
    iconv(cd, &inp, &inLeft, &o, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

struct Counts {
    long games = 0, firsts = 0, hands = 0, wins = 0, tsumo = 0, riichi = 0, draws = 0;
    bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Counts& c) {
    return o << "games " << c.games << " firsts " << c.firsts << " hands " << c.hands << " wins "
             << c.wins << " tsumo " << c.tsumo << " riichi " << c.riichi << " draws " << c.draws;
}

// Counts per player name (UTF-8, before any "/"), four-player games only (the corpus has no
// other). A hand counts for the players of a game with a player line; a game with a result
// section counts as a game, and the name on its "1位" line as its first place.
std::map<std::string, Counts> countText(const std::string& utf8, long& ronWins) {
    std::map<std::string, Counts> counts;
    std::istringstream in(utf8);
    std::vector<std::string> names;
    bool expectPlayers = false;
    bool inHand = false;
    int handLine = 0;
    std::string prev;
    std::vector<bool> riichi(4), won(4);
    auto endHand = [&] {
        if (!inHand)
            return;
        inHand = false;
        for (std::size_t n = 0; n < names.size(); ++n) {
            counts[names[n]].riichi += riichi[n] ? 1 : 0;
            counts[names[n]].wins += won[n] ? 1 : 0;
        }
    };
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find("===== ") != std::string::npos) {
            endHand();
            names.clear();
            expectPlayers = true;
            continue;
        }
        if (expectPlayers) {
            expectPlayers = false;
            // "[n]name R1234" or "[n]name/rank/sex R1234"
            for (char n = '1'; n <= '4'; ++n) {
                const auto at = line.find(std::string("[") + n + "]");
                if (at == std::string::npos)
                    break;
                const auto end = line.find(" R", at);
                const std::string name = line.substr(at + 3, end - at - 3);
                names.push_back(name.substr(0, name.find('/')));
            }
            if (names.size() == 4)
                continue;
            names.clear(); // no player line: the line is read as any other
        }
        if (line.find("本場(") != std::string::npos && line.find("局") != std::string::npos) {
            endHand();
            if (names.empty())
                continue;
            inHand = true;
            handLine = 1;
            prev.clear();
            riichi.assign(4, false);
            won.assign(4, false);
            for (const auto& n : names)
                ++counts[n].hands;
            continue;
        }
        if (inHand && ++handLine == 2 && line.find("流局") != std::string::npos) {
            for (const auto& n : names)
                ++counts[n].draws;
        }
        const auto star = line.find("* ");
        if (inHand && star != std::string::npos) {
            std::istringstream tokens(line.substr(star + 2));
            for (std::string t; tokens >> t; prev = t) {
                if (t.size() < 2 || t[0] < '1' || t[0] > '4' || !std::isalpha(t[1]))
                    continue;
                const int seat = t[0] - '1';
                if (t[1] == 'R')
                    riichi[seat] = true;
                if (t[1] == 'A') {
                    won[seat] = true;
                    if (!prev.empty() && prev[0] == t[0])
                        ++counts[names[seat]].tsumo;
                    else
                        ++ronWins;
                }
            }
        }
        if (line.find(" 試合結果 ") != std::string::npos) {
            endHand();
            for (const auto& n : names)
                ++counts[n].games;
        }
        const auto first = line.find("1位 ");
        if (first != std::string::npos && !names.empty()) {
            for (const auto& n : names)
                if (line.find(n, first) != std::string::npos)
                    ++counts[n].firsts;
        }
    }
    endHand();
    return counts;
}

class StatsCorpus : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(StatsCorpus, FiguresAgreeWithCountsTakenFromTheText) {
    const StatsResult r = StatsReader::read(GetParam());
    ASSERT_TRUE(r.ok()) << r.error;
    long ronWins = 0;
    const auto expected = countText(toUtf8(readBytes(GetParam())), ronWins);

    std::map<std::string, Counts> got;
    long dealIns = 0;
    for (const auto& f : r.players) {
        EXPECT_EQ(f.seats, 4);
        Counts& c = got[toUtf8(f.player)];
        c.games = f.games;
        c.firsts = f.rankCount[0];
        c.hands = f.hands;
        c.wins = f.wins;
        c.tsumo = f.tsumoWins;
        c.riichi = f.riichi;
        c.draws = f.draws;
        dealIns += f.dealIns;
        EXPECT_EQ(f.rankCount[0] + f.rankCount[1] + f.rankCount[2] + f.rankCount[3], f.games);
        EXPECT_LE(f.riichiWins, f.riichi);
        EXPECT_LE(f.callHands, f.hands);
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(dealIns, ronWins); // every win on another's tile has one player who dealt in
}

INSTANTIATE_TEST_SUITE_P(Files, StatsCorpus, ::testing::ValuesIn(corpusFiles()),
                         [](const ::testing::TestParamInfo<std::filesystem::path>& file) {
                             return "file" + file.param.stem().string().substr(0, 2);
                         });

} // namespace
