#pragma once
// The media player the sound cues drive: a wave file is opened, played, stopped and closed. Open
// and play run asynchronously and end with one completion notice; stop and close take effect at
// once and give none. A file that cannot be opened or played ends its operation with a failure
// instead of a notice. Notices and failures arrive later from the event loop, never inside the
// call that started the operation, and an operation cut short by stop, close or a new open sends
// nothing.
#include <QString>

#include <functional>

namespace zuvex::app {

class CuePlayer {
public:
    virtual ~CuePlayer() = default;

    virtual void open(const QString& path) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void close() = 0;

    // Called for each completed open or play.
    std::function<void()> onNotify;
    // Called when the open or play of path failed; message says why.
    std::function<void(const QString& path, const QString& message)> onFailure;
};

} // namespace zuvex::app
