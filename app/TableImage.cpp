#include "app/TableImage.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace zuvex::app {

TableImage::TableImage(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TableImage::setZoom(const TableZoom& zoom) {
    zoom_ = zoom;
    update();
}

QPoint TableImage::toWidget(QPoint tablePoint) const {
    const QRectF place = zoom_.placeIn(size());
    const double s = scale();
    return QPoint(static_cast<int>(std::lround(place.x() + tablePoint.x() * s)),
                  static_cast<int>(std::lround(place.y() + tablePoint.y() * s)));
}

bool TableImage::sharp() const {
    return TableZoom::sharpAt(scale(), devicePixelRatioF());
}

void TableImage::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), QColor(0, 128, 0));
    p.setRenderHint(QPainter::SmoothPixmapTransform, !sharp());
    const QRectF place = zoom_.placeIn(size());
    p.drawImage(place, image_);
    if (overlay) {
        // The overlay paints in the image's coordinates.
        p.translate(place.topLeft());
        p.scale(place.width() / image_.width(), place.height() / image_.height());
        overlay(p);
    }
}

} // namespace zuvex::app
