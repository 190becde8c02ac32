#include "codec/SjisCodec.h"

#include "score/Cp932.h"

namespace zuvex::codec {

QString fromSjis(std::string_view bytes) {
    return QString::fromStdString(score::utf8FromCp932(bytes));
}

std::string toSjis(const QString& text) {
    // A lone surrogate becomes U+FFFD in UTF-8, which CP932 writes as "?".
    return score::cp932FromUtf8(text.toStdString());
}

std::string sjisToUtf8(std::string_view bytes) {
    return score::utf8FromCp932(bytes);
}

} // namespace zuvex::codec
