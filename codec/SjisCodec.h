#pragma once
// Shift-JIS (CP932) bytes as Qt strings and back, where text is shown (widgets, drawn labels,
// terminal output) and where it enters (clipboard, dialogs): score/Cp932.h's converter, wrapped.
#include <QString>

#include <string>
#include <string_view>

namespace zuvex::codec {

// CP932 bytes to Unicode; bytes that are not valid CP932 become U+FFFD (see score/Cp932.h).
QString fromSjis(std::string_view bytes);

// Unicode to CP932 bytes; characters CP932 cannot hold become "?".
std::string toSjis(const QString& text);

// CP932 bytes to UTF-8 bytes (for terminal output).
std::string sjisToUtf8(std::string_view bytes);

} // namespace zuvex::codec
