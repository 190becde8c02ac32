#pragma once
// Settings texts shown in controls and written back at the close.
//
// The settings file holds Shift-JIS bytes; a control holds Unicode. Bytes that are no CP932
// text do not survive the way there and back, so a text nobody edited goes back to the file as
// the bytes it was read as.
#include "codec/SjisCodec.h"

#include <QString>
#include <string>

namespace zuvex::app {

// The bytes to write for the text a control holds now, read from the file as asRead.
inline std::string keptBytes(const QString& now, const std::string& asRead) {
    return now == codec::fromSjis(asRead) ? asRead : codec::toSjis(now);
}

} // namespace zuvex::app
