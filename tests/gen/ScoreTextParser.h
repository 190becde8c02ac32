#pragma once
// A reader of score text written for these tests from the layout alone (markers and byte
// positions), so that generated text is checked by code that shares nothing with the generator.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zuvex::test {

// One hand record as the layout defines it.
struct ParsedHand {
    std::size_t headerLine = 0; // 0-based index into the text's lines
    std::string header;         // the hand header line
    std::string outcome;        // the outcome line
    int players = 4;
    std::array<std::string, 4> start;     // tile text of each starting hand
    std::array<std::string, 4> seatLabel; // the 2-byte seat label of each starting hand
    std::string dora;                     // dora list (tile text)
    std::string ura;                      // ura-dora list (tile text)
    std::vector<std::string> moveLines;   // whole move lines
    std::vector<std::string> tokens;      // move tokens in order
    bool drawn = false;                   // the outcome line holds 流局
    std::vector<std::string> problems;    // layout faults found while reading
};

struct ParsedGame {
    std::size_t headerLine = 0;
    std::string title;
    int players = 4;
    std::array<std::string, 4> storedNames; // as the player line stores them (name plus blank)
    int startingPoints = -1;                // the number after 持点, -1 when absent
    std::vector<ParsedHand> hands;
    std::vector<std::string> rankingLines; // the k lines after the result line
    std::string endLine;                   // "----- ... 終了 ... -----" when present
    std::vector<std::string> problems;
};

// Splits CP932 text into lines at CR LF. Any lone CR or LF is reported in problems.
std::vector<std::string> splitCrLf(std::string_view text, std::vector<std::string>& problems);

// Reads every game of the text.
std::vector<ParsedGame> parseScoreText(const std::vector<std::string>& lines);

// Score change of a stored name in a hand header (the number after its first occurrence; for a
// stored "name/rank/sex " that does not occur, after the first "name "), 0 when the name does
// not occur.
int headerChange(const std::string& header, const std::string& storedName);

// CP932 of a UTF-8 literal, for markers in tests (via iconv).
std::string sjis(std::string_view utf8);

// Position (0-based) of marker in a CP932 line, never at the second byte of a double-byte
// character; npos when absent.
std::size_t sjisFind(std::string_view line, std::string_view marker, std::size_t from = 0);

} // namespace zuvex::test
