#pragma once
// MJP, the table face of the main window: the drawn table (Image1), the four face-down switches
// beside the seats (CheckBox1 front, 2 right, 3 opposite, 4 left) and the small playback bar
// Panel5 of the 640 x 480 mode. Laid over the lists while a trace is shown.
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

    TableImage* Image1 = nullptr;
    std::array<QCheckBox*, 4> hideBox{}; // CheckBox1 .. CheckBox4
    PlaybackBar* Panel5 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

signals:
    // The user turned one of the switches.
    void hideBoxesChanged();

private:
    void layoutTable();
};

} // namespace zuvex::app
