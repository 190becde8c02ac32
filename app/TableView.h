#pragma once
// The table face of the main window: the drawn table (tableImage) in a scroll area, the four
// face-down switches beside the seats (front, right, opposite, left) that move with the table,
// and the small playback bar (smallBar) of the 640 x 480 mode. Laid over the lists while a trace
// is shown.
//
// A zoom past the area scrolls: scroll bars, and a left-button drag on the table pans it.
// Ctrl+wheel zooms to the next whole factor up or down, keeping the table point under the
// pointer where it is.
#include "app/PlaybackBar.h"
#include "app/TableImage.h"

#include <QFrame>
#include <QPoint>

#include <array>

class QCheckBox;
class QScrollArea;

namespace zuvex::app {

class TableView : public QFrame {
    Q_OBJECT
public:
    // image is the table picture's image; it must outlive the view.
    TableView(const QImage& image, QWidget* parent = nullptr);

    // The four switches as the drawing reads them (index 0..3 = seats 1..4).
    std::array<bool, 4> hideBoxes() const;
    // Sets the switches without reporting the change.
    void setHideBoxesQuietly(const std::array<bool, 4>& boxes);
    // The table's zoom; the switches and the small bar follow the scaled table. A table larger
    // than the area keeps the middle of what was shown in the middle.
    void setZoom(const TableZoom& zoom);
    // The zoom, keeping the table point under viewportPoint (in the visible area's
    // coordinates) under it.
    void zoomAbout(const TableZoom& zoom, QPoint viewportPoint);
    // The visible area of the table (the scroll area's viewport) in logical pixels: what the
    // fitted zoom fills.
    QSize visibleArea() const;
    // The table point shown at viewportPoint (in the visible area's coordinates).
    QPointF tablePointAt(QPoint viewportPoint) const;
    // How far the table is scrolled (the scroll bars' values).
    QPoint scrollOffset() const;

    TableImage* tableImage() const { return tableImage_; }
    QScrollArea* scrollArea() const { return scroll_; }
    const std::array<QCheckBox*, 4>& hideBox() const { return hideBox_; }
    PlaybackBar* smallBar() const { return smallBar_; }
    // Lays the picture and the small bar out again (after the small bar was shown or hidden).
    void relayout() { layoutTable(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The user turned one of the switches.
    void hideBoxesChanged();

private:
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr; // the scrolled widget: the table and the switches
    TableImage* tableImage_ = nullptr;
    std::array<QCheckBox*, 4> hideBox_{};
    PlaybackBar* smallBar_ = nullptr;
    bool dragging_ = false;
    QPoint dragFrom_; // global position of the last drag event
    void layoutTable();
    void placeSmallBar();
    void scrollTo(QPoint offset);
};

} // namespace zuvex::app
