/*
 * Recognises pasted score text by its markers, splits it into lines and stores them through
 * OutputFile with uniform line ends. The check stands apart: writeTempFile does not call
 * looksLikeScore, so the caller runs it first where it matters.
 */
#include "score/PasteText.h"

#include "score/OutputFile.h"
#include "score/ScoreError.h"
#include "score/ScoreLayout.h"
#include "score/SjisText.h"

namespace zuvex::score {

bool PasteText::looksLikeScore(std::string_view text) {
    if (!sjisContains(text, layout::kDora))
        return false;
    return (sjisContains(text, layout::kGameMarker) && sjisContains(text, layout::kMochiten)) ||
           sjisContains(text, "* ");
}

std::vector<std::string> PasteText::splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // CR LF counts as one end, so "a\r\n\nb" gives "a", "" and "b", not two empty lines.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

void PasteText::writeTempFile(const std::filesystem::path& path, std::string_view text) {
    // Only a complete file replaces path, so the index is never built over half a text.
    std::string bytes;
    // The last line gets its CR LF even when text ends without one; empty text makes an empty
    // file.
    for (const auto& line : splitLines(text)) {
        bytes += line;
        bytes += "\r\n";
    }
    std::string error;
    if (!OutputFile::replace(path, bytes, error))
        throw ScoreError("cannot write the temporary file: " + error);
}

} // namespace zuvex::score
