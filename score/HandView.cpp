/*
 * Collects the lines of one hand record, taking them from the block or the file. The shorter build
 * overloads lead to the one with a block, which works out the first line, appends lines until
 * endsRecord stops it and then checks the moves against their bound.
 */
#include "score/HandView.h"

#include "score/LineBlock.h"
#include "score/RiichiMoves.h"
#include "score/ScoreError.h"
#include "score/ScoreLayout.h"
#include "score/SjisText.h"

#include <cstdint>
#include <cstdlib>

namespace zuvex::score {

bool HandView::endsRecord(std::string_view line) {
    return line.size() < 5 || sjisContains(line, layout::kKyoku) ||
           sjisContains(line, layout::kHonba) || sjisContains(line, layout::kResult);
}

HandView HandView::build(const ScoreIndex& index, std::int64_t headerLine) {
    TextFile file;
    try {
        // INT64_MIN is ruled out before std::abs, which cannot represent its positive value. For a
        // line outside the index the file stays unopened, and the last overload returns its empty
        // view before reading.
        if (headerLine > INT64_MIN && headerLine != 0 && std::abs(headerLine) <= index.lineCount())
            file.open(index.path());
    } catch (const ScoreError& e) {
        HandView view;
        view.error = e.what();
        return view;
    }
    return build(index, file, headerLine);
}

HandView HandView::build(const ScoreIndex& index, TextFile& file, std::int64_t headerLine) {
    return build(index, file, nullptr, headerLine);
}

HandView HandView::build(const ScoreIndex& index, TextFile& file, const LineBlock* block,
                         std::int64_t headerLine) {
    HandView view;
    const bool headless = headerLine < 0 && headerLine > INT64_MIN;
    const std::int64_t outcomeLine = headless ? -headerLine : headerLine + 1;
    const std::int64_t from = headless ? outcomeLine : headerLine;
    if (from < 1 || from > index.lineCount())
        return view;
    view.hasHeader = !headless;
    try {
        std::string line;
        // The header and the outcome line go in unconditionally; the end of the index ends the
        // hand early. A missing header stands as an empty line.
        if (headless)
            view.lines.emplace_back();
        for (std::int64_t a = from; a <= outcomeLine; ++a) {
            if (!blockOrFileText(index, file, block, a, line))
                return view;
            view.lines.push_back(line);
        }
        for (std::int64_t a = outcomeLine + 1; a <= index.lineCount(); ++a) {
            if (!blockOrFileText(index, file, block, a, line) || endsRecord(line))
                break;
            view.lines.push_back(line);
        }
    } catch (const ScoreError& e) {
        view.error = e.what();
    }
    // Runs after a read error too, on the lines kept. The early returns above skip it, but they
    // leave fewer than 3 lines, so traceable() is false anyway.
    view.tooManyMoves = movesPastBound(view.lines);
    return view;
}

std::string_view HandView::statusCaption(std::string_view handRow, bool hiddenHands) {
    // substr cuts at the end of a shorter row. The result points into handRow's bytes, which must
    // outlive it.
    return hiddenHands ? handRow.substr(0, 13) : handRow;
}

} // namespace zuvex::score
