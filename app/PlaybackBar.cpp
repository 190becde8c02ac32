#include "app/PlaybackBar.h"

#include <QLabel>
#include <QLineEdit>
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
    Place back, pause, toStart, rewind, stepBack, start, stepForward, fastForward, previous, next,
        speed, progress, moves;
    const char *toStartCaption, *previousCaption, *nextCaption;
};

constexpr BarLayout kLarge = {{8, 8, 41, 33},     {52, 8, 33, 33},
                              {88, 8, 33, 33},    {124, 8, 33, 33},
                              {160, 8, 33, 33},   {196, 8, 33, 33},
                              {232, 8, 33, 33},   {268, 8, 33, 33},
                              {308, 8, 49, 33},   {360, 8, 49, 33},
                              {412, 22, 140, 22}, {417, 8, 130, 11},
                              {550, 4, 72, 17},   "|<<",
                              "前の局",           "次の局"};
// The small bar is as tall as its track bar with the ticks below it.
constexpr BarLayout kSmall = {{4, 3, 27, 18},
                              {32, 3, 18, 18},
                              {51, 3, 18, 18},
                              {70, 3, 18, 18},
                              {89, 3, 18, 18},
                              {108, 3, 18, 18},
                              {127, 3, 18, 18},
                              {146, 3, 18, 18},
                              {166, 3, 18, 18},
                              {185, 3, 18, 18},
                              {203, 1, 98, 24},
                              {207, 3, 89, 7},
                              {303, 5, 58, 16},
                              "|<",
                              "前",
                              "次"};
constexpr int kSmallWidth = 364;
constexpr int kSmallHeight = 26;

template <typename Button>
Button* makeButton(QWidget* parent, const QString& caption, const QString& hint, Place p) {
    auto* b = new Button(caption, parent);
    b->setGeometry(p.x, p.y, p.w, p.h);
    b->setToolTip(hint);
    b->setCursor(Qt::PointingHandCursor);
    // Tab reaches every button; a click leaves the focus where it was.
    b->setFocusPolicy(Qt::TabFocus);
    b->setAutoDefault(false);
    return b;
}

} // namespace

PlaybackBar::PlaybackBar(Kind kind, QWidget* parent) : QFrame(parent), kind_(kind) {
    const BarLayout& l = kind == Kind::Large ? kLarge : kSmall;
    if (kind == Kind::Large) {
        setGeometry(0, 0, 627, 46);
    } else {
        setGeometry(40, 433 - kSmallHeight, kSmallWidth, kSmallHeight);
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
    stepBack = makeButton<QPushButton>(this, QStringLiteral("◀"),
                                       QStringLiteral("１手戻します（←キー）"), l.stepBack);
    stepForward = makeButton<QPushButton>(this, QStringLiteral("▶"),
                                          QStringLiteral("１手進めます（→キー）"), l.stepForward);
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

    progress = new SeekBar(this);
    progress->setGeometry(l.progress.x, l.progress.y, l.progress.w, l.progress.h);
    progress->setRange(0, 100);
    progress->setValue(0);
    progress->setTextVisible(false);

    moves = new QLabel(this);
    moves->setGeometry(l.moves.x, l.moves.y, l.moves.w, l.moves.h);
    moves->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    moves->setToolTip(QStringLiteral("進めた手数 / この局の手数"));
    if (kind == Kind::Small) {
        QPalette pal = moves->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        moves->setPalette(pal);
    }

    // Tab order: the buttons from left to right.
    const std::vector<QPushButton*> order = buttonsInTabOrder();
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    if (kind == Kind::Large) {
        interval = new QLineEdit(QStringLiteral("1000ms"), this);
        interval->setGeometry(556, 24, 62, 17);
        interval->setReadOnly(true);
        interval->setEnabled(false);
        interval->setFrame(false);
    }
}

std::vector<QPushButton*> PlaybackBar::buttonsInTabOrder() const {
    return {back,  pause,       toStart,     rewind,   stepBack,
            start, stepForward, fastForward, previous, next};
}

void PlaybackBar::setMoveCounter(int played, int total) {
    moves->setText(total > 0 ? QStringLiteral("%1 / %2").arg(played).arg(total) : QString());
}

void PlaybackBar::setTraceButtonsEnabled(bool enabled) {
    for (QPushButton* b : {start, pause, toStart, static_cast<QPushButton*>(rewind), stepBack,
                           stepForward, static_cast<QPushButton*>(fastForward)})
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
