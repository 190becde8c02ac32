#pragma once
// The move tokens of a hand record and the riichi they show. The replay's move list is built from
// the same tokens, so that the scores and the trace agree on what happened.
#include "score/MoveToken.h"
#include "score/SjisText.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zuvex::score {

// The most move tokens a hand can have: what a wall can hold. A wall holds 136 tiles (4 of each
// of 34 kinds; a three-player game's holds 108). Each tile is drawn (G) at most once, discarded
// (d, D) at most once (a discard stays in its row or goes into a meld), and taken into a meld by
// at most one call or kan (N, C, K); a riichi (R) goes with a discard, and at most four riichi,
// four wins (A) and an end token come on top. So 3 x 136 + 12 tokens is the most any hand can
// hold; 4 x 136 = 544 leaves room for records that write a move twice. Real hands hold 60 to
// 200 tokens. A hand past it is no game that was played: it is not traced, exported or tallied.
inline constexpr std::size_t kWallTiles = 136;
inline constexpr std::size_t kMaxHandMoves = 4 * kWallTiles;

// The message of a hand past kMaxHandMoves (CP932, plain ASCII).
inline constexpr const char* kTooManyMoves =
    "the hand has more moves than a wall can hold (at most 544)";

// The move tokens of a hand record (its lines as the hand view holds them: header, outcome,
// starting hands, dora line, move lines). Move lines start at record line playerCount + 3
// (0-based) and end at the first line without "*"; each line's tokens begin two bytes after its
// first "*", split as forEachMoveToken splits them. The views point into record. At most
// kMaxHandMoves + 1 tokens are returned: more means the hand is past the bound, and the time and
// memory stay those of reading the record.
std::vector<std::string_view> moveTokens(const std::vector<std::string>& record, int playerCount);
// The same for a record given as views of its lines (the export's).
std::vector<std::string_view> moveTokens(std::span<const std::string_view> record, int playerCount);

// The tokens after a move line's "*" (empty for a line without one), trailing blanks dropped;
// star is the line's sjisPos of "*".
inline std::string_view moveLineText(std::string_view line, std::size_t star) {
    if (star == 0)
        return {};
    std::string_view rest = copyBytes(line, star + 2, line.size());
    while (!rest.empty() && rest.back() == ' ')
        rest.remove_suffix(1);
    return rest;
}

// Calls f(token) for each of the tokens moveTokens(record, playerCount) returns, in order,
// without a list of them: one walk over the move lines for a reader that reads each token once.
// record is indexed by line (strings or views).
template <class Record, class F>
void forEachHandToken(const Record& record, int playerCount, F&& f) {
    std::size_t count = 0;
    for (auto i = static_cast<std::size_t>(playerCount + 3); i < record.size(); ++i) {
        const std::string_view line = record[i];
        const std::size_t star = sjisPos(line, "*");
        if (star == 0)
            return;
        bool past = false;
        forEachMoveToken(moveLineText(line, star), [&](std::string_view token) {
            // One token past the bound, the first of the line's that are.
            if (past)
                return;
            f(token);
            past = ++count > kMaxHandMoves;
        });
        if (past)
            return;
    }
}

// Whether the moves of record are past kMaxHandMoves. Counts the tokens of every line after the
// outcome line that holds "*" (so it needs no player count and never counts fewer than
// moveTokens), stopping at the line where the count passes the bound.
bool movesPastBound(const std::vector<std::string>& record);

// Whether an outcome line names a win: it holds "ロン" or "ツモ" and not "流局".
bool outcomeNamesWin(std::string_view outcomeLine);

// Whether record is cut off before its last move: its outcome line (record[1]) names a win
// ("ロン" or "ツモ", not "流局") that none of tokens ("nA") shows. Such a record cannot be told
// from a hand that ended otherwise; it is no draw.
bool winCutOff(const std::vector<std::string>& record, const std::vector<std::string_view>& tokens);
bool winCutOff(std::span<const std::string_view> record,
               const std::vector<std::string_view>& tokens);

// The message of a record winCutOff finds (CP932, plain ASCII).
inline constexpr const char* kWinCutOff =
    "the hand record is cut off before its last move: its outcome names a win its moves do not "
    "reach";

// What keeps the moves of record (a game of playerCount players) from being played as a whole
// hand: kTooManyMoves, kWinCutOff, or empty. What every export of a hand asks first.
std::string_view moveProblem(const std::vector<std::string>& record, int playerCount);
// The same for the record's tokens, as moveTokens gives them.
std::string_view moveProblem(const std::vector<std::string>& record,
                             const std::vector<std::string_view>& tokens);
std::string_view moveProblem(std::span<const std::string_view> record,
                             const std::vector<std::string_view>& tokens);

// Which players' riichi stood (entry n-1 for player n, 1..4), by the rule of RiichiStanding
// (score/MoveToken.h). Tokens of other shapes are skipped.
std::array<bool, 4> stoodRiichis(const std::vector<std::string_view>& tokens);
// The same for the tokens moveTokens(record, playerCount) returns, without a list of them.
std::array<bool, 4> stoodRiichis(const std::vector<std::string>& record, int playerCount);

} // namespace zuvex::score
