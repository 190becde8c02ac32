#include "app/HoldButton.h"

#include <QMouseEvent>

namespace zuvex::app {

void HoldButton::mousePressEvent(QMouseEvent* event) {
    if (isEnabled()) {
        heldButtons_ |= event->button();
        emit mouseDown();
    }
    QPushButton::mousePressEvent(event);
    // The base class takes only the left button; the others count as held too.
    event->accept();
}

void HoldButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasHeld = heldButtons_.testFlag(event->button());
    heldButtons_ &= ~event->button();
    QPushButton::mouseReleaseEvent(event);
    event->accept();
    if (wasHeld)
        emit mouseUp();
}

} // namespace zuvex::app
