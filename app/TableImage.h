#pragma once
// Shows the table picture (623 x 489: the table and the band below it), as it
// is at each paint, scaled into the widget by its zoom (whole factors sharp, fitted sizes smooth)
// and in device pixels on high-DPI screens, and over it what an overlay paints (the hand analysis),
// when one is set.
#include "app/TableZoom.h"

#include <QWidget>

#include <functional>

class QImage;
class QPainter;

namespace zuvex::app {

class TableImage : public QWidget {
    Q_OBJECT
public:
    // image must outlive the widget; it is read at every paint.
    TableImage(const QImage& image, QWidget* parent = nullptr);

    // Paints over the image, in its coordinates, at every paint; an empty one paints nothing.
    std::function<void(QPainter&)> overlay;
    void setZoom(const TableZoom& zoom);
    const TableZoom& zoom() const { return zoom_; }
    // The scale the picture is shown at now, and the widget point of a table point.
    double scale() const { return zoom_.scaleIn(size()); }
    QPoint toWidget(QPoint tablePoint) const;
    // Whether the picture is drawn with repeated pixels (no smoothing) now.
    bool sharp() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& image_;
    TableZoom zoom_;
};

} // namespace zuvex::app
