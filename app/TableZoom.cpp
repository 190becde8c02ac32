/*
 * Turns a zoom and an area's size into a scale and a centred rectangle; stepping starts from the
 * scale in use, so a fitted zoom steps to a neighbouring whole factor.
 */
#include "app/TableZoom.h"

#include "table/DrawList.h"

#include <algorithm>
#include <cmath>

namespace zuvex::app {

namespace {

constexpr double kWidth = 623;
constexpr double kHeight = table::kPictureH; // the table and the band below it

} // namespace

TableZoom TableZoom::whole(int factor) {
    TableZoom z;
    z.fit_ = false;
    z.factor_ = std::clamp(factor, 1, kMaxFactor);
    return z;
}

TableZoom TableZoom::fromSetting(int value) {
    return value >= 1 && value <= kMaxFactor ? whole(value) : TableZoom();
}

double TableZoom::scaleIn(QSize area) const {
    if (!fit_)
        return factor_;
    const double s = std::min(area.width() / kWidth, area.height() / kHeight);
    // An empty or invalid area gives a scale of 0 or less, so 1.0 replaces it.
    return s > 0 ? s : 1.0;
}

TableZoom TableZoom::larger(QSize area) const {
    // A fitted 1.5 floors to 1 and steps to 2; the 1e-9 lets 1.9999999999 count as 2 and step to
    // 3. At kMaxFactor, whole() clamps the result back.
    return whole(static_cast<int>(std::floor(scaleIn(area) + 1e-9)) + 1);
}

TableZoom TableZoom::smaller(QSize area) const {
    return whole(static_cast<int>(std::ceil(scaleIn(area) - 1e-9)) - 1);
}

QRectF TableZoom::placeIn(QSize area) const {
    const double s = scaleIn(area);
    const double w = kWidth * s;
    const double h = kHeight * s;
    // Whole pixels for the corner, so a whole factor repeats each pixel exactly.
    return QRectF(std::floor((area.width() - w) / 2), std::floor((area.height() - h) / 2), w, h);
}

bool TableZoom::sharpAt(double scale, double devicePixelRatio) {
    const double device = scale * devicePixelRatio;
    return std::abs(device - std::round(device)) < 1e-9;
}

} // namespace zuvex::app
