#include "score/GameStretch.h"

#include "score/IndexScanner.h"
#include "score/ScoreError.h"
#include "score/ScoreLayout.h"

#include <algorithm>
#include <vector>

namespace zuvex::score {

// Cuts the text the pass reads into stretches of games as their headers are found, copying each
// byte once from the pass's buffer into the stretch that holds it.
class StretchCutter {
public:
    StretchCutter(ScoreIndex& index, const StretchOptions& options, const StretchSink& sink)
        : index_(index), options_(options), sink_(sink),
          games_(std::max<std::size_t>(options.games, 1)) {
        current_.firstLine = 1;
    }

    // The pass of indexInStretches.
    static ScoreIndex run(const std::filesystem::path& path, const StretchOptions& options,
                          const StretchSink& onStretch) {
        ScoreIndex index;
        index.startOn(path);
        try {
            StretchCutter cutter(index, options, onStretch);
            std::int64_t end = 0;
            IndexScanner(options.readSize, IndexScanner::Kernel::Best, 0)
                .scan(
                    path, index.linePos_, layout::kGameMarker.front(),
                    [&cutter](const IndexScanner::Marked& m) { cutter.marked(m); },
                    [&cutter, &end](std::string_view text, std::int64_t at) {
                        cutter.scanned(text, at);
                        end = at + static_cast<std::int64_t>(text.size());
                    });
            cutter.finish(end);
        } catch (const ScoreError& e) {
            index.error_ = e.what();
        }
        return index;
    }

private:
    // A line holding the game marker, handed on before the text of the buffer it ends in.
    void marked(const IndexScanner::Marked& m) {
        const std::size_t before = index_.gameCount();
        index_.addMarked(m.line, m.text);
        if (index_.gameCount() == before)
            return;
        if (!headerSeen_) {
            // Hands before the first game header are a game of their own, listed first: the rows
            // handed on must have their final numbers.
            headerSeen_ = true;
            index_.addLooseHands();
        }
        const std::size_t row = index_.gameCount() - 1;
        const std::size_t first = due_.empty() ? current_.firstRow : due_.back().row;
        if (row - first == games_)
            due_.push_back({row, m.line, m.offset, m.next});
    }

    // The text of a buffer at file offset at, right after the text before.
    void scanned(std::string_view text, std::int64_t at) {
        for (const Cut& c : due_)
            cut(c, text, at);
        due_.clear();
        append(text, at, at + static_cast<std::int64_t>(text.size()));
    }

    // The end of the text: the stretches still open are handed on.
    void finish(std::int64_t end) {
        for (const Cut& c : due_)
            cut(c, {}, end);
        due_.clear();
        if (!headerSeen_)
            index_.addLooseHands();
        if (index_.gameCount() > current_.firstRow)
            handOn(index_.gameCount(), index_.lineCount(), index_.lineCount());
    }

    // The game header of row, at line `line`, starting at offset and ending before next: the
    // stretch open ends with it, the next one starts with it.
    struct Cut {
        std::size_t row;
        std::int64_t line, offset, next;
    };

    // Bytes of the text up to file offset `to` (from where the stretch's text stops) from text,
    // which starts at offset at.
    void append(std::string_view text, std::int64_t at, std::int64_t to) {
        const auto length = static_cast<std::size_t>(to - copied_);
        if (current_.held && current_.text.size() + length > options_.maxBytes) {
            current_.held = false;
            current_.text.clear();
        }
        if (current_.held)
            current_.text.append(text.data() + (copied_ - at), length);
        copied_ = to;
    }

    void cut(const Cut& c, std::string_view text, std::int64_t at) {
        append(text, at, c.next);
        GameStretch next;
        next.firstRow = c.row;
        next.firstLine = c.line;
        next.text = std::move(spare_);
        next.text.clear();
        const auto headerLength = static_cast<std::size_t>(c.next - c.offset);
        if (current_.held)
            next.text.assign(current_.text, static_cast<std::size_t>(c.offset - start_),
                             headerLength);
        else if (c.offset >= at)
            next.text.assign(text.data() + (c.offset - at), headerLength);
        else
            next.held = false; // the header's first bytes went with a stretch too long to hold
        if (!next.held)
            next.text.clear();
        handOn(c.row, c.line, ScoreIndex::kUnknownLineCount);
        current_ = std::move(next);
        start_ = c.offset;
    }

    // Hands on the open stretch: its games up to row end, its lines up to lastLine.
    void handOn(std::size_t end, std::int64_t lastLine, std::int64_t lineCount) {
        current_.lastLine = lastLine;
        current_.games = index_.stretchOf(current_.firstRow, end, lineCount);
        spare_ = sink_(current_);
    }

    ScoreIndex& index_;
    const StretchOptions& options_;
    const StretchSink& sink_;
    const std::size_t games_; // games a stretch holds, at least one
    GameStretch current_;     // the stretch being filled
    std::int64_t start_ = 0;  // file offset of its first line
    std::int64_t copied_ = 0; // where its text stops (when held)
    std::vector<Cut> due_;    // stretches that end in the buffer being read
    bool headerSeen_ = false;
    std::string spare_; // room for the next stretch's text
};

ScoreIndex indexInStretches(const std::filesystem::path& path, const StretchOptions& options,
                            const StretchSink& onStretch) {
    return StretchCutter::run(path, options, onStretch);
}

} // namespace zuvex::score
