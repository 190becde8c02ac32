#pragma once
// The markers and fields of score text: which lines are which, and where their fields lie.
//
// Every function takes one line as Shift-JIS (CP932) bytes and never reads beyond it. Markers are
// matched on character boundaries (see SjisText.h); names and markers are matched byte for byte.
#include "score/SjisText.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuvex::score::layout {

// The markers, as CP932 bytes.
inline constexpr std::string_view kGameMarker = "===== ";
inline constexpr std::string_view kSannin = "\x8E\x4F\x90\x6C";            // 三人
inline constexpr std::string_view kHonba = "\x96\x7B\x8F\xEA(";            // 本場(
inline constexpr std::string_view kKyoku = "\x8B\xC7";                     // 局
inline constexpr std::string_view kRyukyoku = "\x97\xAC\x8B\xC7";          // 流局
inline constexpr std::string_view kDora = "[\x95\x5C\x83\x68\x83\x89]";    // [表ドラ]
inline constexpr std::string_view kUraDora = "[\x97\xA0\x83\x68\x83\x89]"; // [裏ドラ]
inline constexpr std::string_view kResultLine =
    " \x8E\x8E\x8D\x87\x8C\x8B\x89\xCA ";                                       // " 試合結果 "
inline constexpr std::string_view kResult = "\x8E\x8E\x8D\x87\x8C\x8B\x89\xCA"; // 試合結果
inline constexpr std::string_view kMochiten = "\x8E\x9D\x93\x5F";               // 持点
inline constexpr std::string_view kTen = "\x93\x5F";                            // 点

// Starting points when the player line names none.
inline constexpr std::int64_t kDefaultStartPoints = 27000;

// True for a game header line (contains "===== ").
bool isGameHeader(std::string_view line);

// The first line of a hand record whose header line is missing, found at its dora line: the
// outcome line before the starting-hand lines (brackets: how many lines holding "[" stand right
// before the dora line; 3 or more, at most 4 of them count). 0 when there are fewer than 3 or the
// outcome line would lie before line 1.
std::int64_t headlessHandStart(std::int64_t doraLine, std::int64_t brackets);

// True for a line that ends a hand record: shorter than 5 bytes, or holding "局", "本場",
// "試合結果" or a game header. A hand whose header is missing cannot have such a line for its
// outcome line.
bool endsHandRecord(std::string_view line);

// The markers endsHandRecord looks for, told apart in one pass over a line's bytes: a line in
// which kRecordEnds.heldIn is false ends no record unless it is short, and holds no result line
// or game header either.
inline constexpr MarkerBytes kRecordEnds(kKyoku, kHonba, kResult, kGameMarker);
// endsHandRecord of a line whose kRecordEnds.heldIn the caller already knows (markersHeld), for
// a reader that asks a line more than one of these questions and passes over its bytes once.
bool endsHandRecord(std::string_view line, bool markersHeld);

// The number of players of a hand record (lines from its header or, for a hand without one, an
// empty line standing for it): 3 when exactly three starting-hand lines stand before its dora
// line, else 4.
int recordPlayers(const std::vector<std::string>& record);

// The game title: bytes 7 up to the byte before the line's last blank; empty when that blank is
// at position 7 or earlier, or when the line has no blank.
std::string_view gameTitle(std::string_view headerLine);

// True for a hand header line (contains both "本場(" and "局").
bool isHandHeader(std::string_view line);

// A player's stored name and rating text, cut from the player line.
struct PlayerSegment {
    std::string name;   // bytes before the segment's last "R", blank included; empty without "R"
    std::string rating; // up to 10 bytes from that "R" (the first 10 bytes without "R")
};

// Player n's (1-based, 1..playerCount) segment of the player line: from after the first " [n]"
// to before the first " [n+1]" (the last player's runs to the end of the line). A missing own
// marker gives an empty segment; a missing next marker lets the segment run to the end.
std::string_view playerSegment(std::string_view playerLine, int n, int playerCount);

// How many players the player line names: the n for which " [1]" to " [n]" all occur and
// " [n+1]" does not (0 to 4).
int namedPlayers(std::string_view playerLine);

// Whether a game is a three-player one: its title holds "三人", or its player line names exactly
// three players (other clients title three-player games "三鳳..." without "三人"), or, for a game
// without a player line (names taken from the hand headers), firstHandPlayers (see
// recordPlayers) is 3. Pass an empty title for hands outside any game, and firstHandPlayers 0
// when the game has a player line or its first hand is not looked at.
bool threePlayerGame(std::string_view title, std::string_view playerLine, int firstHandPlayers);

// Name and rating of a segment (see PlayerSegment). A segment holding "/" (another writer's
// "name/rank/sex R1234") whose last "R" comes before its last "/" has no rating: the whole
// segment is the name.
PlayerSegment splitSegment(std::string_view segment);

// Starting points of every player: the digits right after the first "持点" of the player line,
// or kDefaultStartPoints when there are none (or they do not fit 32 bits).
std::int64_t startPoints(std::string_view playerLine);

// 1-based position of a stored name in text: the first occurrence of name; when there is none
// and name holds "/", the first occurrence of the part before its first "/" followed by one
// blank (other clients write "name/rank/sex R1234" on the player line but the bare name
// elsewhere). matchedLength receives the length of what was found. 0 for an empty name or
// when neither occurs.
std::size_t findStoredName(std::string_view text, std::string_view name,
                           std::size_t* matchedLength = nullptr);

// A name and the change written after it in a hand header.
struct HeaderPair {
    std::string_view name;
    std::int64_t change = 0;
};

// The name and change pairs of a trimmed hand header: its words from two bytes after its first
// ")" (from byte 2 without one), split at blanks. A word that is an integer ends a pair whose
// name is the words since the last pair (with the blanks between them); a number with no name
// before it, and words after the last number, make no pair.
std::vector<HeaderPair> headerPairs(std::string_view trimmedHeader);

// A player's bare name, as hand headers and ranking lines of every writer write it: the stored
// name without its trailing blanks, cut before its first "/" (other clients store
// "name/rank/sex"). "流竜一 " gives "流竜一", "ガミゴン/七段/男 " gives "ガミゴン".
std::string_view bareName(std::string_view storedName);

// A decimal integer with an optional sign that fits 32 bits; nullopt otherwise (also for "").
std::optional<std::int64_t> toInteger(std::string_view text);

// The conversion error text "'%s' は整数ではありません" for text.
std::string notIntegerMessage(std::string_view text);

// The headline window of a trimmed hand header: the 20 bytes from two bytes after its first ")"
// (from byte 2 when there is no ")"), without the blanks at its start.
std::string_view headlineWindow(std::string_view trimmedHeader);

// The first word (up to the first blank) and the second word (after it, up to the next blank) of
// a headline window. Without a blank both are empty; without a blank after the second word the
// second word is empty.
std::array<std::string_view, 2> headlineWords(std::string_view window);

} // namespace zuvex::score::layout
