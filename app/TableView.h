#pragma once
// The table face of the main window: the drawn table (tableImage), the four face-down switches
// beside the seats (front, right, opposite, left) and the small playback bar
// (smallBar) of the 640 x 480 mode. Laid over the lists while a trace is shown.
#include "app/PlaybackBar.h"
#include "app/TableImage.h"

#include <QFrame>

#include <array>

class QCheckBox;

namespace zuvex::app {

class TableView : public QFrame {
    Q_OBJECT
public:
    // image is the renderer's table image; it must outlive the view.
    TableView(const QImage& image, QWidget* parent = nullptr);

    // The four switches as the drawing reads them (index 0..3 = seats 1..4).
    std::array<bool, 4> hideBoxes() const;
    // Sets the switches without reporting the change.
    void setHideBoxesQuietly(const std::array<bool, 4>& boxes);
    // The table's zoom; the switches and the small bar follow the scaled table.
    void setZoom(const TableZoom& zoom);

    TableImage* tableImage() const { return tableImage_; }
    const std::array<QCheckBox*, 4>& hideBox() const { return hideBox_; }
    PlaybackBar* smallBar() const { return smallBar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

signals:
    // The user turned one of the switches.
    void hideBoxesChanged();

private:
    TableImage* tableImage_ = nullptr;
    std::array<QCheckBox*, 4> hideBox_{};
    PlaybackBar* smallBar_ = nullptr;
    void layoutTable();
};

} // namespace zuvex::app
