#pragma once
// The cue player over Qt Multimedia. The media player is created at the first open, so a
// program that never plays a sound never starts the media back end.
#include "app/CuePlayer.h"

#include <QMediaPlayer>
#include <QObject>

#include <memory>

class QAudioOutput;

namespace zuvex::app {

class QtCuePlayer : public QObject, public CuePlayer {
    Q_OBJECT
public:
    explicit QtCuePlayer(QObject* parent = nullptr);
    ~QtCuePlayer() override;

    void open(const QString& path) override;
    void play() override;
    void stop() override;
    void close() override;

private:
    enum class Pending { None, Open, Play };

    void ensurePlayer();
    void mediaStatusChanged(QMediaPlayer::MediaStatus status);
    void errorOccurred(QMediaPlayer::Error error, const QString& message);
    // Delivers from the event loop, and only if no later operation has replaced this one.
    void deliverNotice();
    void deliverFailure(const QString& message);

    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
    Pending pending_ = Pending::None;
    QString path_;
    quint64 generation_ = 0;
};

} // namespace zuvex::app
