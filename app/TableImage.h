#pragma once
// Image1: shows the table image the renderer draws into (623 x 433), as it is at each paint, and
// over it what an overlay paints (the hand analysis), when one is set.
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& image_;
};

} // namespace zuvex::app
