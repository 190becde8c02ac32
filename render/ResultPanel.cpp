#include "render/ResultPanel.h"

#include "codec/SjisCodec.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace zuvex::render {

namespace {

using codec::fromSjis;

const QColor kTableGreen(0, 128, 0);

QImage canvasImage(TableCanvas& canvas) {
    const QImage& format = canvas.image();
    return QImage(reinterpret_cast<uchar*>(canvas.writable()), TableCanvas::kWidth,
                  TableCanvas::kHeight, TableCanvas::kWidth * 4, format.format());
}

} // namespace

std::array<std::string, 2> ResultPanel::lines(const LabelData& labels) {
    return table::resultLines(labels);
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
