#include "app/TableView.h"

#include "table/DrawList.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace zuvex::app {

namespace {

constexpr std::array<QPoint, 4> kHideBoxPlaces = {QPoint(153, 379), QPoint(552, 359),
                                                  QPoint(460, 43), QPoint(59, 54)};
const QColor kTableGreen(0, 128, 0);

} // namespace

TableView::TableView(const QImage& image, QWidget* parent) : QFrame(parent) {
    setGeometry(0, 0, 627, table::kPictureH + 4);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The table keys (arrows, Home, End, Page Up/Down) step the trace; they never scroll.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(false);
    QPalette green = scroll_->palette();
    green.setColor(QPalette::Window, kTableGreen);
    scroll_->setPalette(green);
    scroll_->viewport()->setPalette(green);
    scroll_->viewport()->setAutoFillBackground(true);
    scroll_->viewport()->installEventFilter(this);
    content_ = new QWidget;
    scroll_->setWidget(content_);
    tableImage_ = new TableImage(image, content_);
    tableImage_->installEventFilter(this);

    for (int i = 0; i < 4; ++i) {
        auto* box = new QCheckBox(content_);
        box->setGeometry(kHideBoxPlaces[i].x(), kHideBoxPlaces[i].y(), 15, 17);
        box->setAutoFillBackground(true);
        QPalette pal = box->palette();
        pal.setColor(QPalette::Window, kTableGreen);
        box->setPalette(pal);
        box->setCursor(Qt::PointingHandCursor);
        connect(box, &QCheckBox::toggled, this, &TableView::hideBoxesChanged);
        hideBox_[i] = box;
    }

    smallBar_ = new PlaybackBar(PlaybackBar::Kind::Small, this);
    smallBar_->hide();
    for (QScrollBar* bar : {scroll_->horizontalScrollBar(), scroll_->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &TableView::placeSmallBar);
    layoutTable();
}

void TableView::setZoom(const TableZoom& zoom) {
    zoomAbout(zoom, QPoint(scroll_->viewport()->width() / 2, scroll_->viewport()->height() / 2));
}

void TableView::zoomAbout(const TableZoom& zoom, QPoint viewportPoint) {
    const QPointF held = tablePointAt(viewportPoint);
    tableImage_->setZoom(zoom);
    layoutTable();
    const QRectF place = tableImage_->zoom().placeIn(tableImage_->size());
    const double s = tableImage_->scale();
    scrollTo(QPoint(static_cast<int>(std::lround(place.x() + held.x() * s)) - viewportPoint.x(),
                    static_cast<int>(std::lround(place.y() + held.y() * s)) - viewportPoint.y()));
}

QSize TableView::visibleArea() const {
    return scroll_->viewport()->size();
}

QPointF TableView::tablePointAt(QPoint viewportPoint) const {
    const QRectF place = tableImage_->zoom().placeIn(tableImage_->size());
    const double s = tableImage_->scale();
    const QPointF inContent = QPointF(viewportPoint + scrollOffset()) - tableImage_->pos();
    return {(inContent.x() - place.x()) / s, (inContent.y() - place.y()) / s};
}

QPoint TableView::scrollOffset() const {
    return {scroll_->horizontalScrollBar()->value(), scroll_->verticalScrollBar()->value()};
}

void TableView::scrollTo(QPoint offset) {
    scroll_->horizontalScrollBar()->setValue(offset.x());
    scroll_->verticalScrollBar()->setValue(offset.y());
}

void TableView::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    layoutTable();
}

bool TableView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier) || wheel->angleDelta().y() == 0)
            return false; // the scroll area scrolls
        const TableZoom& z = tableImage_->zoom();
        const QSize area = tableImage_->size();
        zoomAbout(wheel->angleDelta().y() > 0 ? z.larger(area) : z.smaller(area),
                  wheel->position().toPoint());
        return true;
    }
    if (watched == tableImage_) {
        const bool scrolls = scroll_->horizontalScrollBar()->maximum() > 0 ||
                             scroll_->verticalScrollBar()->maximum() > 0;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || !scrolls)
                return false;
            dragging_ = true;
            dragFrom_ = mouse->globalPosition().toPoint();
            tableImage_->setCursor(Qt::ClosedHandCursor);
            return true;
        }
        case QEvent::MouseMove: {
            if (!dragging_)
                return false;
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint now = mouse->globalPosition().toPoint();
            scrollTo(scrollOffset() - (now - dragFrom_));
            dragFrom_ = now;
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (!dragging_)
                return false;
            dragging_ = false;
            tableImage_->setCursor(scrolls ? Qt::OpenHandCursor : Qt::ArrowCursor);
            return true;
        default:
            return false;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TableView::layoutTable() {
    // In the 640 x 480 mode the small bar takes a row of its own below the picture, so that it
    // covers neither tiles nor the result band.
    const int barRoom = smallBar_->isHidden() ? 0 : smallBar_->height();
    scroll_->setGeometry(2, 2, std::max(width() - 4, 1), std::max(height() - 4 - barRoom, 1));
    // The picture's size at this zoom; the area gives way to a scroll bar only where the picture
    // is larger than it (which may take the room the other direction needed).
    const QSize full = scroll_->maximumViewportSize();
    const double s = tableImage_->zoom().fitted() ? 0 : tableImage_->zoom().factor();
    const QSize picture(static_cast<int>(std::ceil(table::kTableW * s)),
                        static_cast<int>(std::ceil(table::kPictureH * s)));
    const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    bool across = picture.width() > full.width();
    const bool down = picture.height() > full.height() - (across ? bar : 0);
    across = picture.width() > full.width() - (down ? bar : 0);
    const QSize area(std::max(full.width() - (down ? bar : 0), 1),
                     std::max(full.height() - (across ? bar : 0), 1));
    content_->resize(std::max(area.width(), picture.width()),
                     std::max(area.height(), picture.height()));
    tableImage_->setGeometry(0, 0, content_->width(), content_->height());
    tableImage_->setCursor(across || down ? Qt::OpenHandCursor : Qt::ArrowCursor);
    // The switches keep their place on the table (their places are given in this frame's
    // coordinates at 1x, the table starting 2 pixels in).
    for (int i = 0; i < 4; ++i)
        hideBox_[i]->move(tableImage_->toWidget(kHideBoxPlaces[i] - QPoint(2, 2)));
    placeSmallBar();
}

void TableView::placeSmallBar() {
    // The small bar keeps its size, in its row below the picture, from the picture's left.
    const QPoint corner = scroll_->pos() + tableImage_->toWidget(QPoint(38, 0)) - scrollOffset();
    smallBar_->move(std::max(corner.x(), 2), scroll_->geometry().bottom() + 1);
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
