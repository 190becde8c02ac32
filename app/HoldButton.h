#pragma once
// A playback button that reports being held: mouseDown when any mouse button goes down on it,
// mouseUp when that button comes up again (wherever the pointer is then). Rewind and
// fast-forward run while it is held.
#include <QPushButton>

namespace zuvex::app {

class HoldButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    bool isHeld() const { return heldButtons_ != Qt::NoButton; }

signals:
    void mouseDown();
    void mouseUp();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Qt::MouseButtons heldButtons_ = Qt::NoButton;
};

} // namespace zuvex::app
