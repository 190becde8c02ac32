#pragma once
// The byte-exact row formats of the lists. Widths count bytes; a fixed-width field is cut before
// a double-byte character that would not fit whole and padded with blanks to its width.
#include <cstdint>
#include <string>
#include <string_view>

namespace zuvex::score::rows {

// "%7d:%s": a game-list row of the header's line number and the game title. Line numbers of
// more than 7 digits widen the number field.
std::string gameRow(std::int64_t line, std::string_view title);

// The header line number of a game-list row: the integer before its first ":" (leading blanks
// allowed); 0 when the row holds none.
std::int64_t gameRowLine(std::string_view row);

// "%-14.14s%s": a player row of the stored name and the rating text.
std::string playerRow(std::string_view name, std::string_view rating);

// The player row the lists show for a stored name and rating text: the bare name
// (layout::bareName: another writer's rank and sex fields after "/" are no part of it), never
// cut, padded to 14 bytes with at least one blank, then the rating. A stored name of 東風荘's
// own files (no "/", 13 bytes or fewer before its blank) gives playerRow's row byte for byte.
std::string shownPlayerRow(std::string_view storedName, std::string_view rating);

// " %s:%-12.12s[%5d]:%s": a hand row of the hand label, the headline's first word, its number
// and the outcome line.
std::string handRow(std::string_view label, std::string_view word, std::int64_t points,
                    std::string_view outcome);

// " %s:            [     ]:%s": the hand row of a drawn hand.
std::string drawnHandRow(std::string_view label, std::string_view outcome);

// "%-23.23s%d点": a ranking row with its computed total.
std::string rankingRow(std::string_view head, std::int64_t total);

} // namespace zuvex::score::rows
