#pragma once
// The one converter between CP932 (Shift-JIS with the NEC and IBM rows that real score files use)
// and UTF-8, for every layer: the export writes it, the Qt wrapper in codec/ shows it. Plain C++
// over generated tables (no iconv), so the browser edition builds it too.
#include <string>
#include <string_view>

namespace zuvex::score {

// CP932 bytes as UTF-8. The result is always valid UTF-8: a byte that starts no CP932 character
// (0x80, 0xA0, 0xFD-0xFF, a lead byte at the end or before a byte that cannot follow it) becomes
// U+FFFD; a double-byte code that holds no character becomes one U+FFFD, and where its second
// byte is ASCII that byte is read again as itself (the WHATWG Shift_JIS rule).
std::string utf8FromCp932(std::string_view bytes);

// UTF-8 text as CP932 bytes. A character CP932 cannot hold, and each byte that is not valid
// UTF-8, becomes "?". Where CP932 has several codes for a character, the one Windows writes.
std::string cp932FromUtf8(std::string_view utf8);

} // namespace zuvex::score
