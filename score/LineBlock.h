#pragma once
// A run of consecutive lines of a score text, held in memory. A walk over every game of a file
// reads each game's lines several times (the game view finds the result section, then scans the
// hands; each hand's record is read again); with the game's lines held once, those reads cost a
// copy from memory instead of a file read and a jump back through the index.
#include "score/ScoreIndex.h"
#include "score/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zuvex::score {

class LineBlock {
public:
    // Holds lines first..last of index (clamped to 1..lineCount()), read in order through file
    // (open on index.path()). Holds nothing when their text passes maxBytes: a reader then reads
    // the file as before, so that memory stays bounded for a game of any length. Throws what
    // ScoreIndex::getPosText throws.
    void read(const ScoreIndex& index, TextFile& file, std::int64_t first, std::int64_t last,
              std::size_t maxBytes);

    // Holds the lines of text (a stretch of a score text, line ends and all, split by TextFile's
    // rules: a 0x1A ends it), the first being line firstLine, as views of text (no copy): text
    // must stay as it is while the block is read. Returns the number of lines.
    std::size_t hold(std::int64_t firstLine, std::string_view text);

    bool holds(std::int64_t line) const {
        return line >= first_ && line - first_ < static_cast<std::int64_t>(spans_.size());
    }
    // A line it holds (without its line end), valid until the next read or hold.
    std::string_view line(std::int64_t line) const {
        const Span& s = spans_[static_cast<std::size_t>(line - first_)];
        return std::string_view(source_ + s.begin, s.length);
    }

private:
    struct Span {
        std::size_t begin, length;
    };
    std::int64_t first_ = 0;
    const char* source_ = nullptr; // text_ or the text held
    std::string text_;             // the lines read, one after another
    std::vector<Span> spans_;      // where each line lies in source_
};

// Line `line` of index as a view: from block where it holds it (no copy), else read through file
// into scratch as ScoreIndex::getPosText reads it (same result, same errors). The view is valid
// until the next read into scratch or of block.
inline bool blockOrFileLine(const ScoreIndex& index, TextFile& file, const LineBlock* block,
                            std::int64_t line, std::string& scratch, std::string_view& out) {
    if (block != nullptr && block->holds(line)) {
        out = block->line(line);
        return true;
    }
    const bool got = index.getPosText(file, line, scratch);
    out = scratch;
    return got;
}

// Line `line` of index into out: from block where it holds it, else through file as
// ScoreIndex::getPosText reads it (same result, same errors).
inline bool blockOrFileText(const ScoreIndex& index, TextFile& file, const LineBlock* block,
                            std::int64_t line, std::string& out) {
    if (block != nullptr && block->holds(line)) {
        out.assign(block->line(line));
        return true;
    }
    return index.getPosText(file, line, out);
}

} // namespace zuvex::score
