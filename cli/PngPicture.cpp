// zuvex-cli-png's side of the picture output: the table at the run's last position, painted from
// its scene and written as PNG.
#include "cli/PictureOutput.h"
#include "cli/TablePicture.h"

#include "codec/SjisCodec.h"
#include "render/AnalysisOverlay.h"
#include "render/HandPicture.h"
#include "render/LabelData.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/OutputFile.h"

#include <QBuffer>
#include <QImageWriter>

namespace zuvex::cli {

namespace {

// Paints the table at the position the run ended on and writes it as a PNG file.
class PngPicture : public TraceDrawing {
public:
    PngPicture(std::string out, const TraceSetup& setup) : out_(std::move(out)) {
        const auto hand = score::HandView::build(setup.index, setup.game.handLines[setup.handRow]);
        picture_.setLabels(
            render::LabelData::fromViews(setup.game, hand.lines, setup.handRow, setup.front));
        picture_.setFront(setup.front);
        front_ = setup.front;
        picture_.start(hand.lines, setup.game.threePlayer);
    }
    bool loadSheet(const QString& path, CliOutput& out) {
        render::TileSheet sheet;
        QString error;
        if (sheet.load(path, &error)) {
            picture_.setSheet(sheet);
            return true;
        }
        out.error("tile sheet " + path.toStdString(), codec::toSjis(error));
        return false;
    }
    void showPosition(int played) override { picture_.show(played); }
    void showAnalysis(const replay::HandAnalysis& analysis) override {
        withAnalysis_ = render::AnalysisOverlay::compose(picture_.image(), picture_.sheet(),
                                                         picture_.labels(), analysis, front_, {});
    }
    int finish(CliOutput& out) override {
        // Encoded in memory, then written whole or not at all like every other output.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(withAnalysis_.isNull() ? picture_.image() : withAnalysis_)) {
            out.error(out_, codec::toSjis(writer.errorString()));
            return 1;
        }
        std::string error;
        if (score::OutputFile::replace(out_, std::string_view(png.constData(), png.size()), error))
            return 0;
        out.error(out_, error);
        return 1;
    }

private:
    std::string out_;
    render::HandPicture picture_;
    int front_ = 0;
    QImage withAnalysis_;
};

} // namespace

std::optional<int> handOffPictureRun(const char*, const Args&) {
    return std::nullopt; // this is the program that draws
}

std::unique_ptr<TraceDrawing> pngDrawing(const std::string& png,
                                         const std::optional<std::string>& sheet,
                                         const TraceSetup& setup, CliOutput& out, int& status) {
    ensureGuiApplication();
    auto picture = std::make_unique<PngPicture>(png, setup);
    if (!picture->loadSheet(sheet ? QString::fromStdString(*sheet) : defaultSheet(), out)) {
        status = 1;
        return nullptr;
    }
    return picture;
}

} // namespace zuvex::cli
