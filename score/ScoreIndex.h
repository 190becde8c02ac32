#pragma once
// The current score text: its path (ScoreFileName), where its lines start (LinePos, LineCount)
// and the game list, built in one pass over the file. The text itself is never held: lines are
// read back one at a time through GetPosText.
#include "score/IndexScanner.h"
#include "score/LinePos.h"
#include "score/ScoreError.h"
#include "score/TextFile.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zuvex::score {

class ScoreIndex {
public:
    // An empty index: no file, LineCount 0, no games.
    ScoreIndex() = default;

    // Reads path once and indexes every line. Never throws: when the file cannot be opened, or
    // a read fails part way, error() tells (CP932 text without the path) and the index covers
    // the lines read before the failure.
    static ScoreIndex open(const std::filesystem::path& path);

    // The index of text handed over in pieces as it arrives (a page indexes a chosen file while
    // the browser still reads it): the same index open() builds from a file of those bytes.
    class Feed {
    public:
        Feed();
        ~Feed();
        Feed(const Feed&) = delete;
        Feed& operator=(const Feed&) = delete;
        // The next len bytes of the text.
        void add(const char* bytes, std::size_t len);
        // The index, once path holds every byte added (every later read reads it there).
        ScoreIndex finish(const std::filesystem::path& path);

    private:
        std::unique_ptr<ScoreIndex> index_; // where the pass writes: it must not move
        std::unique_ptr<IndexScanner::Feed> scanner_;
    };

    // Empty after a complete read; else the input/output error that ended it.
    const std::string& error() const { return error_; }
    bool ok() const { return error_.empty(); }

    // ScoreFileName: the file every later read opens.
    const std::filesystem::path& path() const { return path_; }

    // LineCount: valid line numbers are 1 to lineCount().
    std::int64_t lineCount() const { return stretch_ ? stretchLines_ : linePos_.size(); }

    // LinePos: byte offset of line (1-based), found through file, which must be open on path().
    // -1 for a line outside 1..lineCount(). Throws ScoreError on a read error, and when the file
    // has changed since it was indexed (see checkUnchanged) or has no such line any more.
    std::int64_t linePos(TextFile& file, std::int64_t line) const;

    // The game list: one row "%7d:%s" per game header line, in file order. Hand records before
    // the first game header line, or in a text without one (cut-outs of other programs, text
    // from a web page), are listed first as a game of their own: its row holds the line number
    // of its first hand's first line (the hand header, or the outcome line of a hand whose
    // header is missing) and the hand header without its leading blanks, or nothing where the
    // header is missing (an outcome line is no title).
    const std::vector<std::string>& gameRows() const { return gameRows_; }
    std::size_t gameCount() const { return gameLines_.size(); }

    // Line number of game row's header line (0-based row < gameCount()); for the row of hands
    // outside any game, its first line.
    std::int64_t gameLine(std::size_t row) const { return gameLines_[row]; }

    // False for the row of hands outside any game (only row 0 can be one), true for a game that
    // has its header line.
    bool headed(std::size_t row) const { return row != 0 || !looseFirst_; }

    // GetPosText: reads line (1-based) of this text from file, which must be open on path().
    // Returns false, with out empty, for a line outside 1..lineCount() (the end of the index).
    // Throws ScoreError on a read error, and when the file has changed since it was indexed
    // (checked at every jump to another stretch) or has no such line any more: no line that is
    // gone is ever read as empty. Reading the lines of a stretch in order costs one line read
    // each.
    bool getPosText(TextFile& file, std::int64_t line, std::string& out) const;

    // Reads lines first..last (clamped to 1..lineCount()) in order through file (open on
    // path()), handing each to take(line number, text), the text valid during the call, until
    // take returns false. The same lines and errors as getPosText for each, without a copy: one
    // jump to the first line, then one line read each.
    template <class Take>
    void readLines(TextFile& file, std::int64_t first, std::int64_t last, Take take) const {
        first = std::max<std::int64_t>(first, 1);
        last = std::min(last, lineCount());
        if (first > last)
            return;
        if (!seekLine(file, first))
            throw ScoreError(kFileChanged);
        std::string_view text;
        for (std::int64_t n = first; n <= last; ++n) {
            if (!file.readLine(text))
                throw ScoreError(kFileChanged);
            if (!take(n, text) || n == last) {
                file.noteNextLine(id_, n + 1);
                return;
            }
        }
    }

    // Throws ScoreError (kFileChanged) when file (open on path()) is no longer the text this
    // index was built from: shorter than it was, another file put at its name, or rewritten at
    // the same size. A file that only grew (games appended) still holds every indexed line.
    void checkUnchanged(const TextFile& file) const;
    // The same for the file at path() now: its error message, or empty when unchanged.
    std::string changeError() const;

    // The message of a file that changed under its index (CP932, plain ASCII).
    static constexpr const char* kFileChanged =
        "the file has changed since it was read: it no longer holds the lines of its index";

    // Bytes of memory the index holds (offsets and rows), for the memory figures.
    std::size_t memoryBytes() const;

    // The index of a stretch of games whose lines a reader holds in memory (GameStretch.h): true
    // once a line was asked of it, which it cannot read (it has no line table) and threw for.
    bool askedUnheld() const { return askedUnheld_; }
    void forgetAskedUnheld() { askedUnheld_ = false; }

    // What reading a line of a stretch's index throws.
    static constexpr const char* kNotHeld = "the line is not held in memory";

    // A line count larger than any file's: a stretch's index handed on before the end of the
    // text does not know the file's.
    static constexpr std::int64_t kUnknownLineCount = INT64_MAX / 4;

private:
    friend class StretchCutter;

    // Sets the file the index is of, before its pass.
    void startOn(const std::filesystem::path& path);
    // Rows from..to-1 as the index of a stretch (see askedUnheld) of lineCount lines.
    ScoreIndex stretchOf(std::size_t from, std::size_t to, std::int64_t lineCount) const;

    // Lists the hands before the first game header line as a game of their own (see gameRows).
    void addLooseHands();
    // A line n holding the game marker: listed when it is a game header.
    void addMarked(std::int64_t n, std::string_view line);
    // A new index's number, telling its notes in a TextFile from another index's.
    static std::uint64_t nextId();

    // Moves file to the start of line; false where the file has no such line any more.
    bool seekLine(TextFile& file, std::int64_t line) const;

    std::uint64_t id_ = 0; // tells this index's notes in a TextFile from another's
    std::filesystem::path path_;
    TextFile::Stamp stamp_; // the file as it was when the index was built
    LinePos linePos_;
    std::vector<std::string> gameRows_;
    std::vector<std::int64_t> gameLines_;
    std::string error_;
    bool looseFirst_ = false; // row 0 lists hands outside any game
    // A stretch's index: no line table, lineCount() is stretchLines_ (see stretchOf).
    bool stretch_ = false;
    std::int64_t stretchLines_ = 0;
    mutable bool askedUnheld_ = false;
};

} // namespace zuvex::score
