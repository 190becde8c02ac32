#pragma once
// The score changes of one hand: as its header writes them, and net of riichi payments.
//
// Writers differ in what a hand header's changes hold. 東風荘's own files give net changes: a
// player whose riichi stood pays its 1000 points in the header, and the winner's change holds
// the sticks collected. Other writers (Tenhou's client among them) leave the declarers' payments
// out and still give the winner the sticks. Which kind a header is comes from its own figures:
//   - S is the sum of the header's changes, R the number of riichi that stood in the hand (from
//     its moves), C the sticks on the table before the hand (the N of "本場(リーチN)").
//   - Net headers give S = -1000 R for a drawn hand and S = 1000 C for a won hand; headers that
//     leave the payments out give S = 0 and S = 1000 (C + R). With R > 0 the two differ, so a
//     hand whose sum matches exactly one of them tells its kind; a hand without a standing
//     riichi, or one whose sum matches neither, tells nothing (and needs no correction anyway
//     when R = 0).
//   - A game's kind is the one most of its telling hands show; net on a tie or when none tells,
//     so files that give net changes read as they always have.
// Everything here is CP932 bytes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuvex::score {

enum class HeaderStyle {
    Net,          // the header's changes are net: riichi payments included
    RiichiLeftOut // the declarers' riichi payments are missing from the header
};

struct HandScore {
    // Reads one hand. record is the hand record as the hand view holds it (header line, outcome
    // line, starting hands, dora line, move lines); storedNames are the players' names as the
    // player line stores them (see GameView::playerName), playerCount 3 or 4. A player whose
    // name is empty or missing from the header changes by 0. Returns nullopt, with error set to
    // "'%s' は整数ではありません", when a player's change is not an integer. netChange is set
    // for the hand's own kind (net when it tells none); call applyStyle for the game's kind.
    static std::optional<HandScore> read(const std::vector<std::string>& record,
                                         const std::array<std::string, 4>& storedNames,
                                         int playerCount, std::string& error);

    int playerCount = 4;
    // Entry n-1 for player n; entries from playerCount on stay 0 / false.
    std::array<std::int64_t, 4> headerChange{}; // as the header writes it
    std::array<bool, 4> riichiStood{};          // see stoodRiichis
    std::int64_t sticksBefore = -1; // C: sticks on the table before the hand; -1 when not given
    bool drawn = false;             // the outcome line holds "流局"

    // What the hand's own figures tell (see the top of this file); nullopt when nothing.
    std::optional<HeaderStyle> ownStyle;

    // The kind the changes were read as, and each player's net change under it: the header's
    // change, less 1000 for a player whose riichi stood when the kind is RiichiLeftOut.
    HeaderStyle style = HeaderStyle::Net;
    std::array<std::int64_t, 4> netChange{};

    // Reads the changes as style.
    void applyStyle(HeaderStyle s);
    // Sets ownStyle from the figures above and reads the changes as it (net when it tells
    // none). read does this itself; a reader that fills the figures line by line (the
    // statistics) calls it once the hand's moves are read.
    void settleStyle();
};

// The kind most of the hands tell (see the top of this file); Net on a tie or when none tells.
HeaderStyle gameHeaderStyle(const std::vector<HandScore>& hands);

// What a hand's figures tell (see the top of this file): headerSum = S, stood = R, sticksBefore
// = C (-1 when the header gives none), drawn for a drawn hand; nullopt when they tell nothing.
std::optional<HeaderStyle> styleTold(std::int64_t headerSum, std::int64_t stood,
                                     std::int64_t sticksBefore, bool drawn);

// C of a hand header: the integer inside the parentheses after "本場(" ("リーチ2" gives 2); -1
// when the header has no digits there.
std::int64_t sticksOnTable(std::string_view header);

// The change the header writes after a stored name: the text after the name's first occurrence
// in the trimmed header (one blank added at its end) up to the next blank. 0 when the name is
// empty or missing; nullopt, with text set to the offending bytes, when it is not an integer.
std::optional<std::int64_t> headerChangeOf(std::string_view trimmedHeader,
                                           std::string_view storedName, std::string& text);

} // namespace zuvex::score
