#include "score/HandView.h"

#include "score/ScoreError.h"
#include "score/ScoreLayout.h"
#include "score/SjisText.h"

namespace zuvex::score {

namespace {

bool endsHandRecord(std::string_view line) {
    return line.size() < 5 || sjisContains(line, layout::kKyoku) ||
           sjisContains(line, layout::kHonba) || sjisContains(line, layout::kResult);
}

} // namespace

HandView HandView::build(const ScoreIndex& index, std::int64_t headerLine) {
    HandView view;
    if (headerLine < 1 || headerLine > index.lineCount())
        return view;
    try {
        TextFile file;
        file.open(index.path());
        std::string line;
        // The header and the outcome line go in unconditionally; the end of the index ends the
        // hand early.
        for (std::int64_t a = headerLine; a <= headerLine + 1; ++a) {
            if (!index.getPosText(file, a, line))
                return view;
            view.lines.push_back(line);
        }
        for (std::int64_t a = headerLine + 2; a <= index.lineCount(); ++a) {
            if (!index.getPosText(file, a, line) || endsHandRecord(line))
                break;
            view.lines.push_back(line);
        }
    } catch (const ScoreError& e) {
        view.error = e.what();
    }
    return view;
}

std::string_view HandView::statusCaption(std::string_view handRow, bool hiddenHands) {
    return hiddenHands ? handRow.substr(0, 13) : handRow;
}

} // namespace zuvex::score
