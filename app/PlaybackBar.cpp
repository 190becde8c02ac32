#include "app/PlaybackBar.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace zuvex::app {

namespace {

struct Place {
    int x, y, w, h;
};

// Places of the controls on the large and the small bar, in the order of the members.
struct BarLayout {
    Place back, pause, toStart, rewind, start, fastForward, previous, next, speed, progress;
    const char *toStartCaption, *previousCaption, *nextCaption;
};

constexpr BarLayout kLarge = {{8, 8, 41, 33},
                              {56, 8, 33, 33},
                              {96, 8, 33, 33},
                              {136, 8, 33, 33},
                              {176, 8, 33, 33},
                              {216, 8, 33, 33},
                              {272, 8, 49, 33},
                              {328, 8, 49, 33},
                              {384, 24, 169, 17},
                              {389, 8, 212, 11},
                              "|<<",
                              "前の局",
                              "次の局"};
constexpr BarLayout kSmall = {{4, 3, 27, 18},
                              {32, 3, 18, 18},
                              {51, 3, 18, 18},
                              {70, 3, 18, 18},
                              {89, 3, 18, 18},
                              {108, 3, 18, 18},
                              {128, 3, 18, 18},
                              {147, 3, 18, 18},
                              {165, 6, 98, 20},
                              {169, 3, 89, 7},
                              "|<",
                              "前",
                              "次"};

template <typename Button>
Button* makeButton(QWidget* parent, const QString& caption, const QString& hint, Place p) {
    auto* b = new Button(caption, parent);
    b->setGeometry(p.x, p.y, p.w, p.h);
    b->setToolTip(hint);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

} // namespace

PlaybackBar::PlaybackBar(Kind kind, QWidget* parent) : QFrame(parent), kind_(kind) {
    const BarLayout& l = kind == Kind::Large ? kLarge : kSmall;
    if (kind == Kind::Large) {
        setGeometry(0, 0, 627, 46);
    } else {
        setGeometry(40, 409, 263, 24);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0, 128, 0));
        setPalette(pal);
    }
    // Small captions must fit buttons of 18 pixels.
    setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));

    back = makeButton<QPushButton>(this, QStringLiteral("戻る"),
                                   QStringLiteral("画面をリスト表示に戻します"), l.back);
    back->hide();
    pause = makeButton<QPushButton>(this, QStringLiteral("||"),
                                    QStringLiteral("表示を一時停止します"), l.pause);
    toStart = makeButton<QPushButton>(this, QString::fromUtf8(l.toStartCaption),
                                      QStringLiteral("先頭に戻します"), l.toStart);
    rewind = makeButton<HoldButton>(this, QStringLiteral("<<"),
                                    QStringLiteral("ボタンを押している間，巻き戻し表示を行います"),
                                    l.rewind);
    start = makeButton<QPushButton>(this, QStringLiteral(">"), QStringLiteral("表示を開始します"),
                                    l.start);
    fastForward = makeButton<HoldButton>(
        this, QStringLiteral(">>"), QStringLiteral("ボタンを押している間，早送り表示を行います"),
        l.fastForward);
    previous = makeButton<QPushButton>(this, QString::fromUtf8(l.previousCaption),
                                       QStringLiteral("前の局を読み出して最初から表示を開始します"),
                                       l.previous);
    next = makeButton<QPushButton>(this, QString::fromUtf8(l.nextCaption),
                                   QStringLiteral("次の局を読みだして最初から表示を開始します"),
                                   l.next);

    speed = new QSlider(Qt::Horizontal, this);
    speed->setGeometry(l.speed.x, l.speed.y, l.speed.w, l.speed.h);
    speed->setRange(0, 3000);
    speed->setSingleStep(100);
    speed->setPageStep(100);
    speed->setTickInterval(100);
    speed->setTickPosition(QSlider::TicksBelow);
    speed->setValue(1000);
    speed->setFocusPolicy(Qt::NoFocus);
    speed->setToolTip(QStringLiteral("ミリ秒単位で表示する時間を設定します"));
    connect(speed, &QSlider::valueChanged, this, &PlaybackBar::speedMoved);

    progress = new QProgressBar(this);
    progress->setGeometry(l.progress.x, l.progress.y, l.progress.w, l.progress.h);
    progress->setRange(0, 100);
    progress->setValue(0);
    progress->setTextVisible(false);

    if (kind == Kind::Large) {
        interval = new QLineEdit(QStringLiteral("1000ms"), this);
        interval->setGeometry(552, 25, 49, 17);
        interval->setReadOnly(true);
        interval->setEnabled(false);
        interval->setFrame(false);
    }
}

void PlaybackBar::setTraceButtonsEnabled(bool enabled) {
    for (QPushButton* b : {start, pause, toStart, static_cast<QPushButton*>(rewind),
                           static_cast<QPushButton*>(fastForward)})
        b->setEnabled(enabled);
}

void PlaybackBar::setSpeedQuietly(int position) {
    const QSignalBlocker block(speed);
    speed->setValue(position);
}

void PlaybackBar::setProgress(int position, int maximum) {
    maximum = std::max(maximum, 0);
    progress->setRange(0, maximum);
    progress->setValue(std::clamp(position, 0, maximum));
}

} // namespace zuvex::app
