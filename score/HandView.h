#pragma once
// The view of one hand: the lines of its hand record, exactly as in the score text (leading blanks
// kept): the hand header, the outcome line, then the record up to, not including, the first line
// that contains "局", "本場(" or "試合結果", or is shorter than 5 bytes, or the end of the text.
#include "score/ScoreIndex.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zuvex::score {

class LineBlock;

struct HandView {
    // Reads the hand whose header is at headerLine (an entry of GameView::handLines). Never
    // throws: an input/output error ends the view, keeps the lines read before it and sets
    // error. A header line outside the index gives an empty view. A negative headerLine -o
    // stands for a hand whose header line is missing and whose outcome line is o: its first
    // line is then empty, and hasHeader false.
    static HandView build(const ScoreIndex& index, std::int64_t headerLine);
    // The same, reading through file (open on index.path()), as GameView::build does.
    static HandView build(const ScoreIndex& index, TextFile& file, std::int64_t headerLine);
    // The same, reading the lines block holds from it (see GameView::build); block may be null.
    static HandView build(const ScoreIndex& index, TextFile& file, const LineBlock* block,
                          std::int64_t headerLine);

    // Whether line ends a hand record (is not part of it). Unlike layout::endsHandRecord (the
    // game view's scan), a game header line does not.
    static bool endsRecord(std::string_view line);

    // The status-strip caption of a hand row: the whole row, or in the hidden-hands mode only
    // its first 13 bytes (blank, hand label, colon).
    static std::string_view statusCaption(std::string_view handRow, bool hiddenHands);

    // The hand record lines, as recordView shows them.
    std::vector<std::string> lines;

    // False for a hand whose header line is missing (its first line is empty).
    bool hasHeader = true;

    // True when the moves are past what a wall can hold (score::kMaxHandMoves).
    bool tooManyMoves = false;

    // True when the hand can be traced: at least 3 lines, and moves within the wall's bound.
    bool traceable() const { return lines.size() >= 3 && !tooManyMoves; }

    std::string error; // empty, or the input/output error that ended the view
    bool ok() const { return error.empty(); }
};

} // namespace zuvex::score
