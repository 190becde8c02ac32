#include "score/ScoreIndex.h"

#include "score/RowFormat.h"
#include "score/ScoreError.h"
#include "score/ScoreLayout.h"

namespace zuvex::score {

ScoreIndex ScoreIndex::open(const std::filesystem::path& path) {
    ScoreIndex index;
    index.path_ = path;
    TextFile file;
    try {
        file.open(path);
        std::string_view line;
        for (;;) {
            // The offset comes from the buffer state at the moment the line starts.
            const std::int64_t offset = file.pos();
            if (!file.readLine(line))
                break;
            index.linePos_.append(offset);
            if (layout::isGameHeader(line)) {
                const std::int64_t n = index.linePos_.size();
                index.gameRows_.push_back(rows::gameRow(n, layout::gameTitle(line)));
                index.gameLines_.push_back(n);
            }
        }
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
