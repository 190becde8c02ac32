#include "app/TableView.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace zuvex::app {

namespace {

constexpr std::array<QPoint, 4> kHideBoxPlaces = {QPoint(153, 379), QPoint(552, 359),
                                                  QPoint(460, 43), QPoint(59, 54)};

} // namespace

TableView::TableView(const QImage& image, QWidget* parent) : QFrame(parent) {
    setGeometry(0, 0, 627, 437);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    Image1 = new TableImage(image, this);
    Image1->setGeometry(2, 2, 623, 433);

    for (int i = 0; i < 4; ++i) {
        auto* box = new QCheckBox(this);
        box->setGeometry(kHideBoxPlaces[i].x(), kHideBoxPlaces[i].y(), 15, 17);
        box->setAutoFillBackground(true);
        QPalette pal = box->palette();
        pal.setColor(QPalette::Window, QColor(0, 128, 0));
        box->setPalette(pal);
        box->setCursor(Qt::PointingHandCursor);
        connect(box, &QCheckBox::toggled, this, &TableView::hideBoxesChanged);
        hideBox[i] = box;
    }

    Panel5 = new PlaybackBar(PlaybackBar::Kind::Small, this);
    Panel5->hide();
}

std::array<bool, 4> TableView::hideBoxes() const {
    std::array<bool, 4> boxes{};
    for (int i = 0; i < 4; ++i)
        boxes[i] = hideBox[i]->isChecked();
    return boxes;
}

void TableView::setHideBoxesQuietly(const std::array<bool, 4>& boxes) {
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker block(hideBox[i]);
        hideBox[i]->setChecked(boxes[i]);
    }
}

} // namespace zuvex::app
