// The game view of every game found in arbitrary bytes: players, ranking, hand list, hand index
// and running scores must stay consistent with each other and with the text, whatever it holds.
#include "FuzzCheck.h"
#include "InputFile.h"

#include "score/GameView.h"
#include "score/ScoreIndex.h"
#include "score/ScoreLayout.h"
#include "score/TextFile.h"

#include <algorithm>
#include <string>

using namespace zuvex;

namespace {

// Inputs are small, but a text of thousands of one-line games would spend the run on one input.
constexpr std::size_t kMaxGames = 64;

void checkView(const score::ScoreIndex& index, std::size_t row, const score::GameView& v) {
    const std::size_t k = static_cast<std::size_t>(v.playerCount);
    FUZZ_CHECK(v.playerCount == (v.threePlayer ? 3 : 4), "player count");
    FUZZ_CHECK(v.headerLine == index.gameLine(row), "header line");
    FUZZ_CHECK(v.playerRows.size() == k, "one player row per player");
    FUZZ_CHECK(v.rankingRows.size() <= k, "ranking rows");
    FUZZ_CHECK(v.frontSeat >= -1 && v.frontSeat < v.playerCount, "front seat");
    FUZZ_CHECK(v.handLines.size() == v.handRows.size(), "hand index beside hand list");
    for (std::size_t n = 0; n < k; ++n)
        FUZZ_CHECK(v.pointTable[n].size() == v.handRows.size() + 1, "runningPoints length");
    for (std::size_t n = k; n < 4; ++n)
        FUZZ_CHECK(v.pointTable[n].empty() && v.playerName[n].empty(), "unused player row");
    FUZZ_CHECK(v.ok() || v.resultState == 0, "resultState after an error");
    FUZZ_CHECK(v.resultState == 0 || v.resultState == -1, "resultState");
    if (v.ok() && v.resultState == -1)
        FUZZ_CHECK(v.rankingRows.size() == k, "blank ranking rows");

    score::TextFile file;
    file.open(index.path());
    std::string line;
    // A game's hands start after its header line (right after it when the player line is
    // missing); the hands outside any game start at the row's own line.
    std::int64_t previous = index.headed(row) ? v.headerLine : v.headerLine - 1;
    for (const std::int64_t h : v.handLines) {
        if (h < 0) {
            // A hand whose header line is missing: -h is its outcome line.
            FUZZ_CHECK(-h > previous && -h <= index.lineCount(), "outcome line number");
            previous = -h;
            continue;
        }
        // Each hand header is followed by its outcome line, so hands are two lines apart at least.
        FUZZ_CHECK(h > previous && h < index.lineCount(), "hand header line number");
        FUZZ_CHECK(index.getPosText(file, h, line), "hand header read back");
        FUZZ_CHECK(score::layout::isHandHeader(line), "hand index names a non-header line");
        previous = h + 1;
    }
    // The index lists hands outside any game only where the view finds one: the row starts at
    // its first hand.
    if (!index.headed(row) && v.ok())
        FUZZ_CHECK(!v.handLines.empty() && (v.handLines.front() == v.headerLine ||
                                            v.handLines.front() == -v.headerLine),
                   "the row of hands outside any game starts at its first hand");
    // The scan ends at the next game's header, except where that header stands in the player
    // line or in the outcome line of a hand: the scan reads neither as a line of the game, so it
    // runs on into that game.
    for (std::size_t g = row + 1; g < index.gameCount(); ++g) {
        const std::int64_t next = index.gameLine(g);
        if (v.handLines.empty() || next > v.handLines.back())
            break;
        FUZZ_CHECK(next == v.headerLine + 1 || std::find(v.handLines.begin(), v.handLines.end(),
                                                         next - 1) != v.handLines.end(),
                   "a hand of the next game");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = fuzz::InputFile::write("game.txt", data, size);
    const score::ScoreIndex index = score::ScoreIndex::open(path);
    FUZZ_CHECK(index.ok(), "a readable file gave an error");

    // The user name comes from the input's first bytes, so the front-seat search is fuzzed too.
    score::GameViewOptions options;
    options.useUserName = size > 0 && (data[0] & 1) != 0;
    options.userName.assign(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 2));

    const std::size_t games = std::min(index.gameCount(), kMaxGames);
    for (std::size_t row = 0; row < games; ++row) {
        const score::GameView view = score::GameView::build(index, row, options);
        checkView(index, row, view);
        // Building twice gives the same view: nothing is kept between builds.
        const score::GameView again = score::GameView::build(index, row, options);
        FUZZ_CHECK(again.handRows == view.handRows && again.pointTable == view.pointTable &&
                       again.rankingRows == view.rankingRows && again.error == view.error,
                   "the same game built twice");
    }
    return 0;
}
