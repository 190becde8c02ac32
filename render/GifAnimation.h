#pragma once
// An animated GIF written frame by frame (giflib). Frames all have the size of the first. Each
// position after the first stores only the rectangle that differs from the picture shown before
// it, drawn over it (disposal "leave in place"), its unchanged pixels transparent, so a trace,
// which changes a few tiles a move, stays small.
// Colours: every position is one image with a local palette. Where the changed pixels hold at most
// 255 colours the palette is exactly theirs, so the decoded frame equals the picture pixel for
// pixel; where they hold more (the first, whole table: the tile set alone has hundreds), a median
// cut reduces them to 255, and the frame is the picture within the cut's colour error. So every
// position is one frame, shown for its own delay, whatever its colours.
// The file is written through score::OutputFile: whole or not at all, a failure never leaves a
// partial file behind.
#include "score/OutputFile.h"

#include <QImage>

#include <filesystem>
#include <string>

struct GifFileType;

namespace zuvex::render {

class GifAnimation {
public:
    GifAnimation() = default;
    ~GifAnimation(); // abandons an unfinished file (the temporary file is removed)
    GifAnimation(const GifAnimation&) = delete;
    GifAnimation& operator=(const GifAnimation&) = delete;

    // Starts the file that finish() puts at path. False, with error set, when it cannot be
    // started (see score::OutputFile::open).
    bool open(const std::filesystem::path& path, std::string* error = nullptr);

    // Adds the next picture, shown for delayMs milliseconds (GIF counts hundredths of a second;
    // the delay is rounded to them). The first frame fixes the size; a frame of another size is
    // refused (false). The frame is written once the next one arrives, so finish() can still
    // change the delay of the last.
    bool addFrame(const QImage& image, int delayMs);

    // Writes the last frame, holding it lastDelayMs, closes the file and puts it at the path
    // given to open(). False, with error set, the old file as it was and no temporary file left,
    // when a write fails or no frame was added.
    bool finish(int lastDelayMs, std::string* error = nullptr);

    int frameCount() const { return frames_; }

private:
    bool writePending(int delayMs);
    bool fail(std::string message);
    void abandon();

    GifFileType* gif_ = nullptr;
    score::OutputFile out_;
    QImage shown_;   // what a viewer shows after the frames written so far
    QImage exact_;   // the picture of the last frame written, as given
    QImage pending_; // the newest frame, not yet written
    int pendingDelay_ = 0;
    int frames_ = 0;
    std::string error_;
};

} // namespace zuvex::render
