#pragma once
// An animated GIF written frame by frame (giflib). Frames all have the size of the first. Each
// position after the first stores only the rectangle that differs from the picture shown before
// it, drawn over it (disposal "leave in place"), its unchanged pixels transparent, so a trace,
// which changes a few tiles a move, stays small.
// Colours: every image gets a local palette of exactly the colours of its changed pixels, so the
// decoded frames equal the pictures pixel for pixel. The table has more than 256 colours in all
// (the tile set alone has hundreds) but a move changes few; a position whose changed pixels hold
// more than 255 colours is cut into bands of rows that hold at most 255 each (a row of more is cut
// into pieces of columns), written as images one after another: every band but the last is shown
// for 20 ms (the shortest delay browsers honour), and the last gets what is left of the
// position's delay (at least 20 ms). So every picture, whatever its colours, is stored exactly.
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
    QImage pending_; // the newest frame, not yet written
    int pendingDelay_ = 0;
    int frames_ = 0;
    std::string error_;
};

} // namespace zuvex::render
