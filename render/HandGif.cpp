#include "render/HandGif.h"

#include "codec/SjisCodec.h"
#include "render/GifAnimation.h"
#include "render/HandPicture.h"
#include "replay/TraceDriver.h"

namespace zuvex::render {

bool HandGif::write(const std::filesystem::path& path, std::string& error) const {
    // The driver's ticks decide where the trace stops; each frame is painted from the position.
    replay::TraceDriver driver;
    const auto built = driver.start(record, sannin);
    if (!built.ok()) {
        error = "the move list cannot be built: " + codec::fromSjis(built.error).toStdString();
        return false;
    }
    HandPicture picture;
    picture.setSheet(sheet);
    picture.setOptions(options);
    picture.setHideBoxes(hideBoxes);
    picture.setLabels(labels);
    picture.setFront(front);
    const auto frame = [&] {
        // The driver's model stands at the frame's position: each move is played once.
        const QImage& image = picture.show(driver.model().state());
        if (scale == 1.0)
            return image;
        const QSize size = (QSizeF(image.size()) * scale).toSize();
        return image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    };
    GifAnimation gif;
    if (!gif.open(path, &error))
        return false;
    bool ok = gif.addFrame(frame(), delayMs);
    for (bool more = true; ok && more;) {
        more = driver.forwardTick() == replay::TickResult::Continue;
        ok = gif.addFrame(frame(), delayMs);
    }
    if (!ok) {
        gif.finish(lastDelayMs, &error);
        if (error.empty())
            error = "a frame could not be written";
        return false;
    }
    return gif.finish(lastDelayMs, &error);
}

} // namespace zuvex::render
