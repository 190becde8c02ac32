#pragma once
// The walk over the real score files that the suites share: every hand of every game of every
// corpus file, with what a test needs to trace or draw it. Link the suite with zuvex_score.
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace zuvex::test {

struct CorpusHand {
    std::filesystem::path file;
    std::size_t game = 0;            // 0-based row of the file's game list
    std::size_t hand = 0;            // 0-based row of the game's hand list
    std::string name;                // "f01_g1_h2": file number, game and hand from 1; a test name
    std::vector<std::string> record; // the hand record, header first
    bool traceable = false;
    std::shared_ptr<const score::GameView> view; // the game's view, shared by its hands

    // "01-name.txt game 1 hand 2", for messages.
    std::string where() const {
        return file.filename().string() + " game " + std::to_string(game + 1) + " hand " +
               std::to_string(hand + 1);
    }
};

inline void PrintTo(const CorpusHand& h, std::ostream* os) {
    *os << h.name;
}

// Every hand of the files given, in file, game and hand order.
inline std::vector<CorpusHand> handsOf(const std::vector<std::filesystem::path>& files) {
    std::vector<CorpusHand> out;
    for (const auto& file : files) {
        const score::ScoreIndex index = score::ScoreIndex::open(file);
        for (std::size_t g = 0; g < index.gameCount(); ++g) {
            auto view = std::make_shared<const score::GameView>(score::GameView::build(index, g));
            for (std::size_t h = 0; h < view->handLines.size(); ++h) {
                score::HandView hand = score::HandView::build(index, view->handLines[h]);
                CorpusHand c;
                c.file = file;
                c.game = g;
                c.hand = h;
                c.name = "f" + file.filename().string().substr(0, 2) + "_g" +
                         std::to_string(g + 1) + "_h" + std::to_string(h + 1);
                c.traceable = hand.traceable();
                c.record = std::move(hand.lines);
                c.view = view;
                out.push_back(std::move(c));
            }
        }
    }
    return out;
}

// Every hand of the real score files (empty when the corpus folder is missing). Read once.
inline const std::vector<CorpusHand>& corpusHands() {
    static const std::vector<CorpusHand> hands = handsOf(corpusFiles());
    return hands;
}

// The hands of corpusHands() that can be traced.
inline std::vector<CorpusHand> traceableCorpusHands() {
    std::vector<CorpusHand> out;
    for (const auto& h : corpusHands())
        if (h.traceable)
            out.push_back(h);
    return out;
}

} // namespace zuvex::test
