// The trace against the test-side replayer (tests/gen/HandReplayer, written from the token rules
// alone and reading the text with its own parser): every hand of the real files and of generated
// games must end with the same hands, melds, discards, winner and kans. (Where a seat is drawn is
// the table's: tests/table.)
#include "HandReplayer.h"
#include "ScoreTextParser.h"
#include "replay/TraceDriver.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"
#include "support/GeneratedFile.h"
#include "support/TestPaths.h"
#include "tools/gen/ScoreGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zuvex::replay {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The two-byte units of a hand text, in sorted order: equal for the same tiles in any order.
std::vector<std::string> tilesOf(const std::string& hand) {
    std::vector<std::string> u;
    for (std::size_t i = 0; i + 2 <= hand.size(); i += 2)
        u.push_back(hand.substr(i, 2));
    std::sort(u.begin(), u.end());
    return u;
}

// Compares the trace's end of every traceable hand of the file with the replayer's; counts the
// hands compared in compared.
void compareFile(const fs::path& file, const std::string& name, int& compared) {
    std::vector<std::string> problems;
    const auto parsed = test::parseScoreText(test::splitCrLf(readFile(file), problems));
    const auto index = score::ScoreIndex::open(file);
    EXPECT_EQ(parsed.size(), index.gameCount()) << name;
    for (std::size_t g = 0; g < std::min(parsed.size(), index.gameCount()); ++g) {
        const auto view = score::GameView::build(index, g);
        const auto& game = parsed[g];
        // Tenhou's client lists the dora indicators, not the dora.
        const bool listsDora = test::sjisFind(game.title, test::sjis("天鳳")) == std::string::npos;
        EXPECT_EQ(game.hands.size(), view.handLines.size()) << name << " game " << g + 1;
        for (std::size_t h = 0; h < std::min(game.hands.size(), view.handLines.size()); ++h) {
            const auto record = score::HandView::build(index, view.handLines[h]);
            if (!record.traceable())
                continue;
            const test::ParsedHand& ph = game.hands[h];
            ASSERT_EQ(record.lines.front(), ph.header) << name << " game " << g + 1;
            const test::ReplayedHand want = test::replayHand(ph, listsDora);
            ++compared;
            const std::string where =
                name + " game " + std::to_string(g + 1) + " hand " + std::to_string(h + 1);
            TraceDriver driver;
            ASSERT_TRUE(driver.start(record.lines, view.threePlayer).ok()) << where;
            while (driver.forwardTick() == TickResult::Continue) {
            }
            const HandState& st = driver.model().state();
            for (int p = 1; p <= view.playerCount; ++p) {
                const auto i = static_cast<std::size_t>(p - 1);
                const SeatState& seat = st.seats[i];
                EXPECT_EQ(tilesOf(textOf(seat.concealed)), tilesOf(want.hand[i]))
                    << where << " player " << p;
                std::string melds;
                for (const Meld& m : seat.melds)
                    melds += meldText(m);
                EXPECT_EQ(melds, want.melds[i]) << where << " player " << p;
                EXPECT_EQ(static_cast<int>(seat.discards.size()), want.discards[i])
                    << where << " player " << p;
            }
            EXPECT_EQ(st.winner ? st.winner->index + 1 : 0, want.winner) << where;
            if (want.winner != 0) {
                const Move& win =
                    driver.model().moves()[static_cast<std::size_t>(driver.nextMove() - 1)];
                EXPECT_EQ(win.action, MoveAction::Win) << where;
                EXPECT_EQ(win.selfDrawn, want.discarder == 0) << where;
                EXPECT_EQ(win.fromSeat, want.discarder) << where;
                EXPECT_EQ(st.wonOn == WonOn::OwnDraw, want.discarder == 0) << where;
                if (st.wonFrom && want.discarder != 0) {
                    EXPECT_EQ(st.wonFrom->index + 1, want.discarder) << where;
                }
            }
            EXPECT_EQ(st.doraShown - 1, want.kans) << where;
        }
    }
}

TEST(ReplayerAgreement, EveryRealHand) {
    int hands = 0;
    for (const auto& f : test::corpusFiles())
        compareFile(f, f.filename().string(), hands);
    EXPECT_GE(hands, 50);
}

TEST(ReplayerAgreement, GeneratedGames) {
    int hands = 0;
    for (const auto& [seed, three] : {std::pair{21, 0}, std::pair{22, 100}, std::pair{23, 50}}) {
        const zuvex::test::GeneratedFile generated(zuvex::test::generatorOptions(seed, 3, three),
                                                   "agreement");
        const fs::path& file = generated.path();
        compareFile(file, "seed " + std::to_string(seed), hands);
    }
    EXPECT_GE(hands, 20);
}

} // namespace
} // namespace zuvex::replay
