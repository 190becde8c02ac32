#include "score/ScoreIndex.h"

#include "score/IndexScanner.h"
#include "score/RowFormat.h"
#include "score/ScoreError.h"
#include "score/ScoreLayout.h"

namespace zuvex::score {

ScoreIndex ScoreIndex::open(const std::filesystem::path& path) {
    ScoreIndex index;
    index.path_ = path;
    try {
        // Only lines holding "=" can be game headers; the scanner hands on just those.
        IndexScanner().scan(path, index.linePos_, layout::kGameMarker.front(),
                            [&index](std::int64_t n, std::string_view line) {
                                if (!layout::isGameHeader(line))
                                    return;
                                index.gameRows_.push_back(
                                    rows::gameRow(n, layout::gameTitle(line)));
                                index.gameLines_.push_back(n);
                            });
    } catch (const ScoreError& e) {
        index.error_ = e.what();
    }
    return index;
}

bool ScoreIndex::getPosText(TextFile& file, std::int64_t line, std::string& out) const {
    out.clear();
    if (line < 1 || line > lineCount())
        return false;
    file.seek(linePos(line));
    return file.readLine(out);
}

std::size_t ScoreIndex::memoryBytes() const {
    std::size_t bytes = linePos_.memoryBytes() + gameLines_.capacity() * sizeof(std::int64_t) +
                        gameRows_.capacity() * sizeof(std::string);
    for (const auto& row : gameRows_)
        bytes += row.capacity();
    return bytes;
}

} // namespace zuvex::score
