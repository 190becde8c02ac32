#pragma once
// The one place where Shift-JIS (CP932) bytes become Unicode and back: used where text is shown
// (widgets, drawn labels, terminal output) and where text enters (clipboard, dialogs).
#include <QString>

#include <string>
#include <string_view>

namespace zuvex::codec {

// CP932 bytes to Unicode; bytes that are not valid CP932 become U+FFFD.
QString fromSjis(std::string_view bytes);

// Unicode to CP932 bytes; characters CP932 cannot hold become "?".
std::string toSjis(const QString& text);

// CP932 bytes to UTF-8 bytes (for terminal output).
std::string sjisToUtf8(std::string_view bytes);

} // namespace zuvex::codec
