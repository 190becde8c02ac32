#pragma once
// Dates of games: the one a game title carries, and one given on the command line. A date is the
// number yyyymmdd, so that dates compare as numbers; 0 stands for none.
#include <string_view>

namespace zuvex::stats {

// The first date written "yyyy/m/d" (month and day of one or two digits) in title, CP932 bytes;
// 0 when it has none. ASCII digits and "/" are never the second byte of a double-byte
// character, so a plain byte scan cannot misread one.
int titleDate(std::string_view title);

// A date given as "yyyy/mm/dd", "yyyy-mm-dd" or "yyyymmdd"; 0 when text is none of these or no
// real month and day.
int parseDate(std::string_view text);

} // namespace zuvex::stats
