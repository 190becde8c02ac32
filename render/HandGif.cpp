#include "render/HandGif.h"

#include "codec/SjisCodec.h"
#include "render/GifAnimation.h"
#include "render/TableRenderer.h"
#include "replay/ReplayEngine.h"
#include "replay/TraceDriver.h"

namespace zuvex::render {

bool HandGif::write(const std::filesystem::path& path, std::string& error) const {
    TableRenderer renderer;
    renderer.setSheet(sheet);
    renderer.setOptions(options);
    renderer.setHideBoxes(hideBoxes);
    renderer.setLabels(labels);
    replay::ReplayEngine engine(renderer);
    replay::TraceDriver driver(engine);
    const auto built = driver.start(record, front, sannin);
    if (!built.ok()) {
        error = "the move list cannot be built: " + codec::fromSjis(built.error).toStdString();
        return false;
    }
    const auto frame = [&] {
        if (scale == 1.0)
            return renderer.image();
        const QSize size = (QSizeF(renderer.image().size()) * scale).toSize();
        return renderer.image().scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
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
