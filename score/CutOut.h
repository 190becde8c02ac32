#pragma once
// Cut-outs: a hand or a whole game taken out of the score text, as score text of the same layout.
//
// A hand cut-out is the game's header line, its player line and the hand view's lines (only the
// hand view's lines for hands outside any game, without the player line for a game that has
// none, and without the empty line that stands for a missing hand header); a game
// cut-out is the game's header line and every following line up to, not including, the next line
// that contains "===== ", or to the end of the text. No line is made up. In a file each line is
// followed by CR LF; the clipboard text is the same bytes.
#include "score/HandView.h"
#include "score/ScoreIndex.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace zuvex::score {

class CutOut {
public:
    // The lines of a hand cut-out of game row gameRow with the hand shown in hand. Throws
    // ScoreError on a read error.
    static std::vector<std::string> handLines(const ScoreIndex& index, std::size_t gameRow,
                                              const HandView& hand);

    // The lines of a game cut-out of game row gameRow. Throws ScoreError on a read error.
    static std::vector<std::string> gameLines(const ScoreIndex& index, std::size_t gameRow);

    // The clipboard text (and file bytes) of lines: each followed by CR LF.
    static std::string toText(const std::vector<std::string>& lines);

    // Writes a hand cut-out to out, whole or not at all (score::OutputFile). Throws ScoreError
    // when the source cannot be read or out cannot be written (also when out is the score file
    // itself, which is refused so that the source stays whole).
    static void writeHand(const ScoreIndex& index, std::size_t gameRow, const HandView& hand,
                          const std::filesystem::path& out);

    // Writes a game cut-out to out, streaming it line by line. Errors as writeHand.
    static void writeGame(const ScoreIndex& index, std::size_t gameRow,
                          const std::filesystem::path& out);
};

} // namespace zuvex::score
