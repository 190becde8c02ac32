#include "app/TableView.h"

#include <QCheckBox>
#include <QResizeEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace zuvex::app {

namespace {

constexpr std::array<QPoint, 4> kHideBoxPlaces = {QPoint(153, 379), QPoint(552, 359),
                                                  QPoint(460, 43), QPoint(59, 54)};

} // namespace

TableView::TableView(const QImage& image, QWidget* parent) : QFrame(parent) {
    setGeometry(0, 0, 627, 437);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    tableImage_ = new TableImage(image, this);
    tableImage_->setGeometry(2, 2, 623, 433);

    for (int i = 0; i < 4; ++i) {
        auto* box = new QCheckBox(this);
        box->setGeometry(kHideBoxPlaces[i].x(), kHideBoxPlaces[i].y(), 15, 17);
        box->setAutoFillBackground(true);
        QPalette pal = box->palette();
        pal.setColor(QPalette::Window, QColor(0, 128, 0));
        box->setPalette(pal);
        box->setCursor(Qt::PointingHandCursor);
        connect(box, &QCheckBox::toggled, this, &TableView::hideBoxesChanged);
        hideBox_[i] = box;
    }

    smallBar_ = new PlaybackBar(PlaybackBar::Kind::Small, this);
    smallBar_->hide();
    layoutTable();
}

void TableView::setZoom(const TableZoom& zoom) {
    tableImage_->setZoom(zoom);
    layoutTable();
}

void TableView::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    layoutTable();
}

void TableView::layoutTable() {
    tableImage_->setGeometry(2, 2, std::max(width() - 4, 1), std::max(height() - 4, 1));
    // The switches keep their place on the table (their places are given in this frame's
    // coordinates at 1x, the table starting 2 pixels in).
    for (int i = 0; i < 4; ++i)
        hideBox_[i]->move(tableImage_->pos() +
                          tableImage_->toWidget(kHideBoxPlaces[i] - QPoint(2, 2)));
    // The small bar keeps its size, at the bottom left corner of the table.
    const QPoint corner = tableImage_->pos() + tableImage_->toWidget(QPoint(38, 433));
    smallBar_->move(corner.x(), std::min(corner.y(), height() - 2) - smallBar_->height());
}

std::array<bool, 4> TableView::hideBoxes() const {
    std::array<bool, 4> boxes{};
    for (int i = 0; i < 4; ++i)
        boxes[i] = hideBox_[i]->isChecked();
    return boxes;
}

void TableView::setHideBoxesQuietly(const std::array<bool, 4>& boxes) {
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker block(hideBox_[i]);
        hideBox_[i]->setChecked(boxes[i]);
    }
}

} // namespace zuvex::app
