// Shanten and improving tiles: a table of hands worked by hand, and a brute-force search over
// complete hands checked against the table-based calculation on every position of generated games.
#include "replay/Shanten.h"
#include "replay/HandModel.h"
#include "replay/TileKind.h"
#include "replay/Tiles.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"
#include "tools/gen/ScoreGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace zuvex::replay {
namespace {

namespace fs = std::filesystem;

// "123m0p東" style: digits then their suit (m p s; 0 is the red five, written 5M/5P/5S); honours
// 1z..7z for 東 南 西 北 白 発 中. Returns the CP932 tile codes.
std::string codes(std::string_view short_) {
    std::string out;
    std::string digits;
    for (const char c : short_) {
        if (c >= '0' && c <= '9') {
            digits += c;
            continue;
        }
        for (const char d : digits) {
            if (c == 'z') {
                out += kHonours.substr(static_cast<std::size_t>(d - '1') * 2, 2);
            } else if (d == '0') {
                out += '5';
                out += static_cast<char>(c - 'a' + 'A');
            } else {
                out += d;
                out += c;
            }
        }
        digits.clear();
    }
    return out;
}

TileCounts countsOf(std::string_view text) {
    TileCounts c{};
    countTiles(text, c);
    return c;
}

std::string kindsText(std::uint64_t bits) {
    std::string out;
    for (int k = 0; k < kTileKinds; ++k)
        if (bits >> k & 1)
            out += kindCode(k);
    return out;
}

TEST(Shanten, KnownHands) {
    const std::string allBut1mEast = [] {
        std::string s;
        for (int k = 0; k < kTileKinds; ++k)
            if (k != 0 && k != 27)
                s += kindCode(k);
        return s;
    }();
    const struct {
        const char* name;
        const char* hand;
        bool closed;
        int shanten;
        std::string improving; // short form, or the codes themselves when it starts with '='
    } cases[] = {
        {"complete standard", "123m456p789s11122z", true, -1, ""},
        {"complete as both sets and seven pairs", "22334455m667788p", true, -1, ""},
        {"nine gates waits on every m", "1112345678999m", true, 0, "123456789m"},
        {"seven pairs single wait", "1122m3344p5566s7z", true, 0, "7z"},
        {"seven pairs and sets overlap", "2233445m667788p", true, 0, "25m"},
        {"thirteen orphans, thirteen waits", "19m19p19s1234567z", true, 0, "19m19p19s1234567z"},
        {"thirteen orphans, one wait", "119m19p19s123456z", true, 0, "7z"},
        {"thirteen orphans need a closed hand", "119m19p19s123456z", false, 7, "="},
        {"honours: four pungs wait on the single", "1112223334445z", true, 0, "5z"},
        {"honours: six pairs wait on the seventh", "1122334455667z", true, 0, "7z"},
        {"a fifth tile cannot be waited on", "1111m456p789s111z", true, 1, "=" + allBut1mEast},
        {"four of a kind beside a wait", "11112345m678p11z", true, 0, "36m"},
        {"red five counts as a five", "123406789m99p11z", true, 0, "9p1z"},
        {"two red fives as a pair", "123m00p678s111222z", true, -1, ""},
        {"one meld, ready", "23m456p789s11z", false, 0, "14m"},
        {"three melds, ready", "45m11p", false, 0, "36m"},
        {"four melds, single wait", "5p", false, 0, "5p"},
        {"just drawn, one swap from complete", "1123m456p789s1112z", true, 0, ""},
        {"just called, as it stands", "123m45p789s", false, 0, ""},
        {"far: seven pairs is nearest", "147m258p369s1234z", true, 6, "="},
    };
    for (const auto& c : cases) {
        const auto r = Shanten::analyse(countsOf(codes(c.hand)), c.closed);
        EXPECT_EQ(r.shanten, c.shanten) << c.name;
        EXPECT_EQ(Shanten::of(countsOf(codes(c.hand)), c.closed), c.shanten) << c.name;
        if (c.improving == "=")
            continue; // not listed: too many to write out
        const std::string expected =
            c.improving.rfind('=', 0) == 0 ? c.improving.substr(1) : codes(c.improving);
        EXPECT_EQ(kindsText(r.improving), expected) << c.name;
    }
}

// The least number of tiles to add to hand before it holds a complete hand of its size (with
// counts of at most 4), found by trying complete hands: sets and a pair, and for closed hands of
// 13 or 14 tiles seven pairs and the thirteen orphans. Groups that share no tile with the hand
// are tried once each, as their cost does not depend on which tiles they are.
class BruteForce {
public:
    explicit BruteForce(const TileCounts& hand, bool closed) : h_(hand) {
        for (auto& c : h_)
            c = std::min<std::uint8_t>(c, 4);
        for (const auto c : h_)
            tiles_ += c;
        sets_ = std::min(tiles_ / 3, 4);
        std::vector<std::array<int, 3>> all;
        for (int s = 0; s < 3; ++s)
            for (int d = 0; d < 7; ++d)
                all.push_back({s * 9 + d, s * 9 + d + 1, s * 9 + d + 2});
        for (int k = 0; k < kTileKinds; ++k)
            all.push_back({k, k, k});
        for (const auto& g : all) {
            if (std::any_of(g.begin(), g.end(), [&](int k) { return h_[std::size_t(k)] > 0; }))
                groups_.push_back(g);
        }
        std::stable_sort(groups_.begin(), groups_.end(),
                         [&](const auto& a, const auto& b) { return cost0(a) < cost0(b); });
        best_ = 14;
        for (int k = 0; k < kTileKinds; ++k) {
            t_.fill(0);
            t_[std::size_t(k)] = 2;
            const int pairCost = std::max(0, 2 - int(h_[std::size_t(k)]));
            searchSets(0, sets_, pairCost);
        }
        if (closed && tiles_ >= 13) {
            sevenPairs(0, 0, 0);
            static constexpr int orphans[] = {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33};
            for (const int pair : orphans) {
                int cost = 0;
                for (const int k : orphans)
                    cost += std::max(0, (k == pair ? 2 : 1) - int(h_[std::size_t(k)]));
                best_ = std::min(best_, cost);
            }
        }
    }
    int need() const { return best_; }

private:
    int cost0(const std::array<int, 3>& g) const {
        TileCounts t{};
        int cost = 0;
        for (const int k : g)
            cost += ++t[std::size_t(k)] > h_[std::size_t(k)] ? 1 : 0;
        return cost;
    }
    void searchSets(std::size_t from, int left, int cost) {
        if (cost >= best_)
            return;
        if (left == 0) {
            best_ = cost;
            return;
        }
        // A set of tiles the hand does not hold costs 3 wherever it stands.
        if (cost + 3 * left < best_)
            best_ = cost + 3 * left;
        for (std::size_t i = from; i < groups_.size(); ++i) {
            if (cost + left * cost0(groups_[i]) >= best_)
                break;
            const auto& g = groups_[i];
            int add = 0;
            bool fits = true;
            for (const int k : g) {
                auto& tk = t_[std::size_t(k)];
                ++tk;
                fits = fits && tk <= 4;
                add += tk > h_[std::size_t(k)] ? 1 : 0;
            }
            if (fits)
                searchSets(i, left - 1, cost + add);
            for (const int k : g)
                --t_[std::size_t(k)];
        }
    }
    void sevenPairs(int from, int chosen, int cost) {
        if (cost >= best_)
            return;
        if (chosen == 7) {
            best_ = cost;
            return;
        }
        for (int k = from; k < kTileKinds; ++k)
            sevenPairs(k + 1, chosen + 1, cost + std::max(0, 2 - int(h_[std::size_t(k)])));
    }

    TileCounts h_;
    TileCounts t_{};
    int tiles_ = 0;
    int sets_ = 0;
    int best_ = 14;
    std::vector<std::array<int, 3>> groups_;
};

TEST(Shanten, BruteForceAgreesOnTheKnownHands) {
    for (const char* hand : {"1111m456p789s111z", "2233445m667788p", "147m258p369s1234z",
                             "11112345m678p11z", "1122m3344p5566s7z"}) {
        const auto c = countsOf(codes(hand));
        EXPECT_EQ(BruteForce(c, true).need() - 1, Shanten::of(c, true)) << hand;
    }
}

// Every position of generated games, every seat: the shanten of the hand as it stands, and for a
// hand of 3n+1 tiles each kind that improves it (checked by the brute force on the hand with that
// tile added).
TEST(Shanten, BruteForceAgreesOnEveryPositionOfGeneratedGames) {
    gen::GeneratorOptions options;
    options.seed = 14;
    options.games = 2;
    options.threePlayerPercent = 50;
    const fs::path file =
        fs::temp_directory_path() / ("zuvex-shanten-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file, std::ios::binary) << gen::generateScoreText(options);
    const auto index = score::ScoreIndex::open(file);

    HandModel model;
    int positions = 0;
    int improvingChecked = 0;
    for (std::size_t g = 0; g < index.gameCount(); ++g) {
        const auto game = score::GameView::build(index, g);
        for (const auto line : game.handLines) {
            const auto hand = score::HandView::build(index, line);
            if (!hand.traceable())
                continue;
            ASSERT_TRUE(model.start(hand.lines, game.threePlayer));
            for (std::size_t played = 0;; ++played) {
                const auto& st = model.state();
                for (int seat = 0; seat < st.seatCount; ++seat) {
                    const std::string tiles = textOf(st.seats[std::size_t(seat)].concealed);
                    const auto counts = countsOf(tiles);
                    const bool closed = st.seats[std::size_t(seat)].melds.empty();
                    const auto fast = Shanten::analyse(counts, closed);
                    const int need = BruteForce(counts, closed).need();
                    ASSERT_EQ(fast.shanten, need - 1) << tiles;
                    ++positions;
                    if (tiles.size() / 2 % 3 != 1 || fast.shanten > 1)
                        continue;
                    for (int k = 0; k < kTileKinds; ++k) {
                        if (counts[std::size_t(k)] >= 4)
                            continue;
                        auto more = counts;
                        ++more[std::size_t(k)];
                        const bool improves = BruteForce(more, closed).need() < need;
                        ASSERT_EQ(bool(fast.improving >> k & 1), improves)
                            << tiles << " + " << kindCode(k);
                        ++improvingChecked;
                    }
                }
                if (played >= model.moves().size() || model.moves()[played].listEnd)
                    break;
                model.play(model.moves()[played]);
            }
        }
    }
    fs::remove(file);
    EXPECT_GT(positions, 1000);
    EXPECT_GT(improvingChecked, 1000);
}

} // namespace
} // namespace zuvex::replay
