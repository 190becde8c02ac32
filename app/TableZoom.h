#pragma once
// How the table picture (623 x 489: the table and the band below it) is scaled into its area:
// fitted (the largest scale that shows it whole, any fraction, drawn smooth) or a whole-number
// factor (each pixel repeated, sharp). Ctrl+0 fits, Ctrl++ / Ctrl+- step between whole factors.
#include <QRectF>
#include <QSize>

namespace zuvex::app {

class TableZoom {
public:
    static constexpr int kMaxFactor = 8;

    // The fitted zoom.
    TableZoom() = default;
    static TableZoom whole(int factor);
    // The settings value: 0 fitted, 1..kMaxFactor a whole factor; anything else reads as fitted.
    static TableZoom fromSetting(int value);
    int toSetting() const { return fit_ ? 0 : factor_; }

    bool fitted() const { return fit_; }
    int factor() const { return factor_; }

    // The scale of the picture in an area of that many logical pixels.
    double scaleIn(QSize area) const;
    // The next whole factor above / below the scale shown in area (kept inside 1..kMaxFactor).
    TableZoom larger(QSize area) const;
    TableZoom smaller(QSize area) const;

    // Where the picture lies in area: centred; larger than the area it is cut at the edges.
    QRectF placeIn(QSize area) const;
    // Sharp (pixels repeated) when the scale in device pixels is a whole number.
    static bool sharpAt(double scale, double devicePixelRatio);

    friend bool operator==(const TableZoom&, const TableZoom&) = default;

private:
    bool fit_ = true;
    int factor_ = 1;
};

} // namespace zuvex::app
