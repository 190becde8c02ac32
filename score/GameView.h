#pragma once
// The view of one game: players, ranking, hand list, hand index and running scores, read from the
// score text through its index. Everything here is CP932 bytes.
#include "score/HandScore.h"
#include "score/ScoreIndex.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zuvex::score {

class LineBlock;

// The user-name box and its check box (使用者指定): the automatic front seat.
struct GameViewOptions {
    bool useUserName = false; // frontByNameBox
    std::string userName;     // frontNameEdit, CP932 bytes
    // Keep each listed hand's record as the hand scan read it (GameView::handRecords), for a
    // reader that needs every hand's lines and should not read them again.
    bool keepHandRecords = false;
    // Build the rows a display shows (playerRows, rankingRows, handRows) and choose frontSeat.
    // Without them the view holds the same hands, scores, names, result section and error: what
    // a reader of the hands and scores alone (the export) needs, at less cost.
    bool displayRows = true;
};

struct GameView {
    // Reads game row gameRow (0-based, < index.gameCount()) of index and builds its view.
    // Never throws: an input/output error or a conversion error ends the view and is put in
    // error, with the results reached before it (see error).
    static GameView build(const ScoreIndex& index, std::size_t gameRow,
                          const GameViewOptions& options = {});
    // The same, reading through file (open on index.path()): a walk over many games with one
    // file reads each stretch of text once instead of opening the file for every view.
    static GameView build(const ScoreIndex& index, TextFile& file, std::size_t gameRow,
                          const GameViewOptions& options = {});
    // The same, reading the lines block holds from it (a walk that reads the game's lines once
    // for the view and its hands); block may be null.
    static GameView build(const ScoreIndex& index, TextFile& file, const LineBlock* block,
                          std::size_t gameRow, const GameViewOptions& options = {});
    // The same into view, all of which it sets; view keeps the room of its lists from the game
    // it held, so that a walk that fills one view game after game allocates them once.
    static void buildInto(const ScoreIndex& index, TextFile& file, const LineBlock* block,
                          std::size_t gameRow, const GameViewOptions& options, GameView& view);

    std::int64_t headerLine = 0; // H, the game header's line number
    bool threePlayer = false;    // a three-player game
    int playerCount = 4;         // k: 3 or 4

    // PlayerName: entry n-1 is player n's stored name; entries from k on stay empty.
    std::array<std::string, 4> playerName;

    // Player list: k rows of the bare name and the rating text (rows::shownPlayerRow; for
    // 東風荘's own files "%-14.14s%s" of stored name and rating).
    std::vector<std::string> playerRows;

    // Front seat chosen from the user name: the last player row that contains it, 0-based;
    // -1 for none (no name asked for, an empty name, or no row holds it).
    int frontSeat = -1;

    // Ranking: k rows. With a result line (after the game's hands; hands without a game header
    // may have one too), bytes 3-32 of the k lines after it (fewer when the text ends before
    // them), a row naming a player within its first 23 bytes replaced by "%-23.23s%d点" with
    // that player's final total (a player the player line does not name is matched by the bare
    // name of score::gameNames and a blank); without a result line, k rows of one blank.
    std::vector<std::string> rankingRows;
    // The result section's k lines as written (fewer when the text ends before them); empty
    // without a result line.
    std::vector<std::string> resultLines;

    // Hand list rows, and the hand index: the header line number of each row's hand.
    std::vector<std::string> handRows;
    std::vector<std::int64_t> handLines;

    // The score changes of each listed hand (entry h for hand row h), read as headerStyle: the
    // net changes (HandScore::netChange) are what the running scores and totals add up.
    std::vector<HandScore> handScores;
    // With GameViewOptions::keepHandRecords, the record of each listed hand as the scan read it:
    // the lines HandView::build gives, except that the scan also ends a record at a game header
    // line (a game without a result section), where the hand view reads on.
    std::vector<std::vector<std::string>> handRecords;
    // How many lines the scan took for each listed hand's record (the size of its entry of
    // handRecords, kept or not): a reader holding the game's lines takes each record from them
    // (lines handLines[h] on; a hand without its header: an empty first line, then the lines
    // from its outcome line on) without a second scan.
    std::vector<std::size_t> handRecordSizes;
    // What the game's hand headers give (see HandScore.h): net changes, or changes without the
    // riichi payments.
    HeaderStyle headerStyle = HeaderStyle::Net;

    // runningPoints: row n-1 for player n (rows from k on stay empty). Entry 0 is the starting
    // points (score::startingScores: the player line's 持点, else worked back from the result
    // section's final scores, else the writer's usual start), entry h+1 entry h plus the net change
    // of hand row h; so the row holds handRows.size() + 1 entries and its last is the final total.
    // Entry h of a row is the player's points before hand row h.
    std::array<std::vector<std::int64_t>, 4> pointTable;

    // resultState: 0 with a result line, -1 without; 0 (its start value) when the view ended
    // with an error before it was set.
    int resultState = 0;

    // Empty when the view is complete. Otherwise the error text that ended it: for a change of
    // points or a headline number that is not an integer, "'%s' は整数ではありません". The
    // hand list then keeps the hands before that hand, the ranking keeps its rows without
    // totals, pointTable covers the hands listed, and no hand is to be selected.
    std::string error;
    bool ok() const { return error.empty(); }
};

} // namespace zuvex::score
