/*
 * Plays one sound file at a time through a QMediaPlayer and reports the outcome of an open or a
 * play through onNotify or onFailure. pending_ tells which operation is awaited, and a status or
 * error signal that fits it becomes a report queued on the event loop. Each new operation raises
 * generation_, which makes reports queued for an earlier one void.
 */
#include "app/QtCuePlayer.h"

#include <QAudioOutput>
#include <QTimer>
#include <QUrl>

namespace zuvex::app {

QtCuePlayer::QtCuePlayer(QObject* parent) : QObject(parent) {}

QtCuePlayer::~QtCuePlayer() {
    ++generation_;
    if (player_ != nullptr)
        player_->stop();
}

void QtCuePlayer::ensurePlayer() {
    if (player_ != nullptr)
        return;
    // Player and output are children of this object, which deletes them. Connecting here, once per
    // player, keeps a signal from being handled twice.
    player_ = new QMediaPlayer(this);
    output_ = new QAudioOutput(this);
    player_->setAudioOutput(output_);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, &QtCuePlayer::mediaStatusChanged);
    connect(player_, &QMediaPlayer::errorOccurred, this, &QtCuePlayer::errorOccurred);
}

void QtCuePlayer::open(const QString& path) {
    ensurePlayer();
    ++generation_;
    // Closing the old source can itself raise status signals; with nothing pending they are
    // ignored.
    pending_ = Pending::None;
    // An open device is closed before the new file is opened.
    player_->stop();
    player_->setSource(QUrl());
    path_ = path;
    // Set before setSource, because a synchronous load reports inside that call. deliverNotice
    // then resets pending_, so the check afterwards does not report a second time.
    pending_ = Pending::Open;
    player_->setSource(QUrl::fromLocalFile(path));
    // Some back ends load synchronously and have reported the status already.
    if (pending_ == Pending::Open && player_->mediaStatus() == QMediaPlayer::LoadedMedia)
        deliverNotice();
}

void QtCuePlayer::play() {
    if (player_ == nullptr)
        return;
    ++generation_;
    pending_ = Pending::Play;
    player_->play();
}

void QtCuePlayer::stop() {
    ++generation_;
    // A stopped play is not reported, neither as ended nor as failed.
    pending_ = Pending::None;
    if (player_ != nullptr)
        player_->stop();
}

void QtCuePlayer::close() {
    ++generation_;
    pending_ = Pending::None;
    if (player_ != nullptr)
        player_->setSource(QUrl());
}

void QtCuePlayer::mediaStatusChanged(QMediaPlayer::MediaStatus status) {
    if (pending_ == Pending::Open && status == QMediaPlayer::LoadedMedia)
        deliverNotice();
    else if (pending_ == Pending::Open && status == QMediaPlayer::InvalidMedia)
        deliverFailure(player_->errorString());
    else if (pending_ == Pending::Play && status == QMediaPlayer::EndOfMedia)
        deliverNotice();
    else if (pending_ == Pending::Play && status == QMediaPlayer::InvalidMedia)
        deliverFailure(player_->errorString());
}

void QtCuePlayer::errorOccurred(QMediaPlayer::Error error, const QString& message) {
    // One failure can arrive both here and as InvalidMedia. The first delivery resets pending_, so
    // the second is dropped.
    if (error != QMediaPlayer::NoError && pending_ != Pending::None)
        deliverFailure(message);
}

void QtCuePlayer::deliverNotice() {
    pending_ = Pending::None;
    // If an open queues its notice at generation 4 and play raises the counter to 5, the notice
    // finds 4 != 5 and is dropped. With this as context, nothing runs after destruction either.
    const quint64 generation = generation_;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == generation_ && onNotify)
            onNotify();
    });
}

void QtCuePlayer::deliverFailure(const QString& message) {
    pending_ = Pending::None;
    const quint64 generation = generation_;
    const QString path = path_;
    const QString text = message.isEmpty() ? QStringLiteral("再生できない形式です") : message;
    QTimer::singleShot(0, this, [this, generation, path, text] {
        if (generation == generation_ && onFailure)
            onFailure(path, text);
    });
}

} // namespace zuvex::app
