#pragma once
// The games of a score file handed on a stretch of consecutive games at a time, each with its
// text, while the one pass that indexes the file still reads it: a reader of every game (the
// export) starts on the first games at once and reads the file only once.
#include "score/ScoreIndex.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace zuvex::score {

struct GameStretch {
    // Row of its first game in the finished index.
    std::size_t firstRow = 0;
    // Its games as rows 0.. : row k is the finished index's row firstRow + k, with the same
    // header line, title and path. It has no line table: its lines are text's, read through a
    // LineBlock (LineBlock::hold). Reading any other line through it throws ScoreError and marks
    // it (ScoreIndex::askedUnheld): that game needs the finished index. Handed on before the end
    // of the text, it does not know how many lines the file has (ScoreIndex::kUnknownLineCount).
    ScoreIndex games;
    // Lines firstLine..lastLine, with their line ends: from its first game's first line (line 1
    // for the file's first stretch) to the next stretch's game header, or to the end of the text.
    std::int64_t firstLine = 0;
    std::int64_t lastLine = 0;
    std::string text;
    // False, with text empty, where the stretch's text was longer than StretchOptions::maxBytes:
    // its games are read from the finished index.
    bool held = true;
};

struct StretchOptions {
    std::size_t games = 64;         // games a stretch holds (the last one may hold fewer); 0 as 1
    std::size_t maxBytes = 4 << 20; // text a stretch holds at most
    std::size_t readSize = 256 * 1024; // bytes the pass reads at a time
};

// Takes each stretch, on the pass's thread, in file order (it may move from it), and gives back a
// string whose room the text of a later stretch may take (or an empty one).
using StretchSink = std::function<std::string(GameStretch& stretch)>;

// The index ScoreIndex::open(path) builds, from one pass that also hands every game on to
// onStretch, in exactly one stretch: each stretch as soon as the header line of the game after it
// has been read, the last one at the end of the text. On a read error (the index's error()), the
// games not handed on before it are not handed on.
ScoreIndex indexInStretches(const std::filesystem::path& path, const StretchOptions& options,
                            const StretchSink& onStretch);

} // namespace zuvex::score
