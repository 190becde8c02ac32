/*
 * Turns left-button presses and drags into seekRequested fractions and leaves other mouse input to
 * the progress bar.
 */
#include "app/SeekBar.h"

#include <QMouseEvent>

#include <algorithm>

namespace zuvex::app {

SeekBar::SeekBar(QWidget* parent) : QProgressBar(parent) {
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("クリックまたはドラッグでその手に移動します"));
}

void SeekBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QProgressBar::mousePressEvent(event);
        return;
    }
    requestAt(event->position().toPoint().x());
    event->accept();
}

void SeekBar::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        QProgressBar::mouseMoveEvent(event);
        return;
    }
    requestAt(event->position().toPoint().x());
    event->accept();
}

void SeekBar::requestAt(int x) {
    // A bar 201 pixels wide has x from 0 to 200, so x 50 gives 0.25. The clamp covers drags beyond
    // the edges.
    const int span = std::max(width() - 1, 1);
    emit seekRequested(std::clamp(static_cast<double>(x) / span, 0.0, 1.0));
}

} // namespace zuvex::app
