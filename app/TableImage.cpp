#include "app/TableImage.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace zuvex::app {

TableImage::TableImage(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TableImage::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), QColor(0, 128, 0));
    p.drawImage(event->rect().topLeft(), image_, event->rect());
    if (overlay)
        overlay(p);
}

} // namespace zuvex::app
