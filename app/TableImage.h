#pragma once
// Image1: shows the table image the renderer draws into (623 x 433), as it is at each paint.
#include <QWidget>

class QImage;

namespace zuvex::app {

class TableImage : public QWidget {
    Q_OBJECT
public:
    // image must outlive the widget; it is read at every paint.
    TableImage(const QImage& image, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& image_;
};

} // namespace zuvex::app
