#include "render/ResultPanel.h"

#include "codec/SjisCodec.h"
#include "render/NameLabel.h"
#include "replay/SeatRotation.h"
#include "score/SjisText.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cstdint>
#include <cstdio>

namespace zuvex::render {

namespace {

using codec::fromSjis;
using codec::toSjis;

const QColor kTableGreen(0, 128, 0);

// The bytes of text without its leading and trailing blanks (ASCII and full-width).
std::string trimmed(const std::string& text) {
    return toSjis(fromSjis(text).trimmed());
}

std::string signedNumber(std::int64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%+lld", static_cast<long long>(v));
    return buf;
}

// The outcome line follows the hand header unless the record goes straight on to the hands.
std::string outcomeLine(const std::vector<std::string>& record) {
    if (record.size() < 2)
        return {};
    const std::string line = trimmed(record[1]);
    return line.rfind('[', 0) == 0 ? std::string() : line;
}

QImage canvasImage(TableCanvas& canvas) {
    const QImage& format = canvas.image();
    return QImage(reinterpret_cast<uchar*>(canvas.writable()), TableCanvas::kWidth,
                  TableCanvas::kHeight, TableCanvas::kWidth * 4, format.format());
}

} // namespace

std::array<std::string, 2> ResultPanel::lines(const LabelData& labels) {
    std::array<std::string, 2> out{outcomeLine(labels.handRecord), std::string()};
    for (int seat = 1; seat <= replay::playerCount(labels.threePlayer); ++seat) {
        const auto entry = seatEntry(labels, seat);
        if (!entry)
            continue; // no starting hand for this seat, as its label
        const std::size_t item = entry->item;
        // The player's bare name; without one, the list row up to its first blank (the rating
        // follows it).
        std::string name = item < labels.names.size() ? labels.names[item] : std::string();
        if (name.empty() && item < labels.players.size()) {
            name = score::copyBytes(labels.players[item], 1, 20);
            name = name.substr(0, name.find(' '));
        }
        if (!out[1].empty())
            out[1] += "  ";
        out[1] += "[" + entry->wind + "]" + name + " " + signedNumber(entry->gain);
    }
    return out;
}

void ResultPanel::draw(TableCanvas& canvas, const QString& family, const LabelData& labels) {
    erase(canvas);
    QImage image = canvasImage(canvas);
    QPainter painter(&image);
    QFont font(family);
    font.setPixelSize(12);
    // Whole pixels only: the picture must be the same on every run and in every build.
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const std::array<std::string, 2> text = lines(labels);
    // A line wider than the strip is drawn smaller until it fits: the last player's change
    // must not run off the table.
    const int width = TableCanvas::kWidth - 12;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const QString line = fromSjis(text[i]);
        for (int size = 12; size > 8 && QFontMetrics(font).horizontalAdvance(line) > width;) {
            font.setPixelSize(--size);
            painter.setFont(font);
        }
        painter.drawText(QRect(6, kTop + static_cast<int>(i) * kLineHeight, width, kLineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        font.setPixelSize(12);
        painter.setFont(font);
    }
}

void ResultPanel::erase(TableCanvas& canvas) {
    QImage image = canvasImage(canvas);
    QPainter painter(&image);
    painter.fillRect(QRect(0, kTop, TableCanvas::kWidth, TableCanvas::kHeight - kTop), kTableGreen);
}

} // namespace zuvex::render
