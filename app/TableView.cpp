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
    layoutTable();
}

void TableView::setZoom(const TableZoom& zoom) {
    Image1->setZoom(zoom);
    layoutTable();
}

void TableView::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    layoutTable();
}

void TableView::layoutTable() {
    Image1->setGeometry(2, 2, std::max(width() - 4, 1), std::max(height() - 4, 1));
    // The switches keep their place on the table (their places are given in this frame's
    // coordinates at 1x, the table starting 2 pixels in).
    for (int i = 0; i < 4; ++i)
        hideBox[i]->move(Image1->pos() + Image1->toWidget(kHideBoxPlaces[i] - QPoint(2, 2)));
    // The small bar keeps its size, at the bottom left corner of the table.
    const QPoint corner = Image1->pos() + Image1->toWidget(QPoint(38, 433));
    Panel5->move(corner.x(), std::min(corner.y(), height() - 2) - Panel5->height());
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
