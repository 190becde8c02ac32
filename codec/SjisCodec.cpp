#include "codec/SjisCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace zuvex::codec {

namespace {
// windows-31j is CP932: Shift-JIS with the NEC and IBM extensions that real score files use.
constexpr const char* kCodec = "windows-31j";
} // namespace

QString fromSjis(std::string_view bytes) {
    QStringDecoder decoder(kCodec);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string toSjis(const QString& text) {
    QStringEncoder encoder(kCodec);
    const QByteArray b = encoder.encode(text);
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

std::string sjisToUtf8(std::string_view bytes) {
    return fromSjis(bytes).toStdString();
}

} // namespace zuvex::codec
