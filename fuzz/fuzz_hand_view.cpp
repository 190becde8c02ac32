// The hand view of every hand of every game found in arbitrary bytes, and the cut-outs that read
// the same lines: each must hold exactly the lines the text holds there.
#include "FuzzCheck.h"
#include "InputFile.h"

#include "score/CutOut.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"
#include "score/ScoreLayout.h"
#include "score/SjisText.h"
#include "score/TextFile.h"

#include <algorithm>
#include <string>

using namespace zuvex;

namespace {

constexpr std::size_t kMaxGames = 32;
constexpr std::size_t kMaxHands = 64;

bool endsHandRecord(std::string_view line) {
    return line.size() < 5 || score::sjisContains(line, score::layout::kKyoku) ||
           score::sjisContains(line, score::layout::kHonba) ||
           score::sjisContains(line, score::layout::kResult);
}

std::string lineAt(const score::ScoreIndex& index, score::TextFile& file, std::int64_t n) {
    std::string line;
    index.getPosText(file, n, line);
    return line;
}

void checkHand(const score::ScoreIndex& index, std::int64_t header, const score::HandView& hand) {
    FUZZ_CHECK(hand.ok(), "a readable file gave an error");
    score::TextFile file;
    file.open(index.path());
    // The header and the outcome line always; then lines up to the first that ends the record.
    // A hand whose header line is missing (header -o: its outcome line is o) holds an empty
    // first line in its place.
    FUZZ_CHECK(hand.lines.size() >= 2, "header and outcome line");
    FUZZ_CHECK(hand.hasHeader == (header > 0), "hasHeader");
    std::size_t first = 0;
    if (header < 0) {
        FUZZ_CHECK(hand.lines[0].empty(), "a missing header stands as an empty line");
        header = -header - 1; // line i of the record is line header + i of the text
        first = 1;
    }
    for (std::size_t i = first; i < hand.lines.size(); ++i) {
        const std::int64_t n = header + static_cast<std::int64_t>(i);
        FUZZ_CHECK(n <= index.lineCount(), "a line past the end");
        FUZZ_CHECK(hand.lines[i] == lineAt(index, file, n), "hand line differs from the text");
        if (i >= 2)
            FUZZ_CHECK(!endsHandRecord(hand.lines[i]), "a line that ends the record was kept");
    }
    const std::int64_t next = header + static_cast<std::int64_t>(hand.lines.size());
    if (next <= index.lineCount())
        FUZZ_CHECK(endsHandRecord(lineAt(index, file, next)), "the record stopped early");
    FUZZ_CHECK(hand.traceable() == (hand.lines.size() >= 3), "traceable");
    FUZZ_CHECK(score::HandView::statusCaption("  abcdefghijklmnop", true).size() == 13,
               "hidden-hands caption");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = fuzz::InputFile::write("hand.txt", data, size);
    const score::ScoreIndex index = score::ScoreIndex::open(path);
    FUZZ_CHECK(index.ok(), "a readable file gave an error");

    const std::size_t games = std::min(index.gameCount(), kMaxGames);
    for (std::size_t row = 0; row < games; ++row) {
        const score::GameView game = score::GameView::build(index, row);
        const std::size_t hands = std::min(game.handLines.size(), kMaxHands);
        for (std::size_t h = 0; h < hands; ++h) {
            const score::HandView hand = score::HandView::build(index, game.handLines[h]);
            checkHand(index, game.handLines[h], hand);
            const auto cut = score::CutOut::handLines(index, row, hand);
            // The game's header and player line (only the header when the game has no player
            // line, neither for hands outside any game), then the record without a missing
            // hand header.
            const std::size_t own = hand.lines.size() - (hand.hasHeader ? 0 : 1);
            if (!index.headed(row))
                FUZZ_CHECK(cut.size() == own, "hand cut-out of a hand outside any game");
            else
                FUZZ_CHECK(cut.size() == own + 2 || cut.size() == own + 1,
                           "hand cut-out: header, player line, hand record");
        }
        const auto gameCut = score::CutOut::gameLines(index, row);
        FUZZ_CHECK(!gameCut.empty(), "game cut-out");
        if (index.headed(row))
            FUZZ_CHECK(score::layout::isGameHeader(gameCut.front()),
                       "game cut-out starts with its header");
        for (std::size_t i = 1; i < gameCut.size(); ++i)
            FUZZ_CHECK(!score::layout::isGameHeader(gameCut[i]),
                       "game cut-out holds the next game");
        const std::int64_t last = game.headerLine + static_cast<std::int64_t>(gameCut.size()) - 1;
        FUZZ_CHECK(last <= index.lineCount(), "game cut-out past the end");
    }
    // Lines outside the index give an empty view, not a read.
    FUZZ_CHECK(score::HandView::build(index, 0).lines.empty(), "hand at line 0");
    FUZZ_CHECK(score::HandView::build(index, index.lineCount() + 1).lines.empty(),
               "hand past the end");
    return 0;
}
