#pragma once
// The progress bar of a playback bar, which also seeks: a click or a drag on it asks for the
// move under the mouse, as a fraction of the bar's width.
#include <QProgressBar>

namespace zuvex::app {

class SeekBar : public QProgressBar {
    Q_OBJECT
public:
    explicit SeekBar(QWidget* parent = nullptr);

signals:
    // The user clicked or dragged to fraction (0 at the left edge, 1 at the right edge).
    void seekRequested(double fraction);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void requestAt(int x);
};

} // namespace zuvex::app
