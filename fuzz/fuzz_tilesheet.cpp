// The tile-sheet loader over arbitrary bytes (read as a ".bmp" file), and the picture of every
// position of a fixed hand painted from whatever picture it gives (forward from one front seat,
// backward from another with hidden hands): cells that lie partly or wholly outside a small or
// odd sheet must draw as nothing, never read outside it.
#include "FuzzCheck.h"
#include "GuiApp.h"
#include "InputFile.h"

#include "render/HandPicture.h"
#include "render/TileSheet.h"

#include <QImage>
#include <QImageReader>

#include <string>
#include <vector>

using namespace zuvex;

namespace {

// A short four-player hand (CP932): starting hands, dora, a pon, a kan and a ron, so that every
// orientation of the sheet and the dora boxes are drawn.
const std::vector<std::string>& handRecord() {
    static const std::vector<std::string> record = {
        " \x93\x8C\x82\x50\x8B\xC7 0 \x96\x7B\x8F\xEA(0\x83\x8A\x81\x5B\x83\x60) a 1000 b -1000",
        "    ron",
        "    [1\x93\x8C]1m2m3m4p5p6p7s8s9s\x93\x8C\x93\x8C\x94\x92\x94\x92",
        "    [2\x93\xEC]1p1p1p2s3s4s5m5m7m\x90\xBC\x90\xBC\x96\x6B\x96\x6B",
        "    [3\x90\xBC]9m9m9p9p1s1s2s2s3s3s\x94\xAD\x94\xAD\x92\x86",
        "    [4\x96\x6B]4m5m6m7p8p9p1s2s3s\x92\x86\x92\x86\x92\x86\x96\x6B",
        "    [\x95\x5C\x83\x68\x83\x89]1m\x93\x8C [\x97\xA0\x83\x68\x83\x89]9s\x94\x92",
        "    * 1G5m 1d5m 2N5m5m 2d1p 3G\x92\x86 3d\x92\x86 4K\x92\x86 4G1m 4d1m 1G\x94\x92 "
        "1d\x94\x92 2A",
    };
    return record;
}

struct Table {
    Table() {
        labels.handRecord = handRecord();
        labels.players = {"a R1", "b R2", "c R3", "d R4"};
    }
    // The picture's fonts need the application: made first.
    bool gui = (fuzz::GuiApp::ensure(), true);
    render::LabelData labels;
    render::HandPicture picture;
};

Table& tracedTable() {
    static Table t;
    return t;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tracedTable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = fuzz::InputFile::write("sheet.bmp", data, size);
    render::TileSheet sheet;
    QString error;
    const bool loaded = sheet.load(QString::fromStdString(path.string()), &error);
    FUZZ_CHECK(loaded != sheet.isNull(), "load result and picture disagree");
    FUZZ_CHECK(loaded || !error.isEmpty(), "a failed load without a message");
    if (!loaded)
        return 0;
    FUZZ_CHECK(sheet.image().format() == QImage::Format_RGB32, "sheet format");
    FUZZ_CHECK(sheet.isComplete() ==
                   (sheet.image().width() >= 360 && sheet.image().height() >= 320),
               "isComplete");

    Table& t = tracedTable();
    t.picture.setSheet(sheet);
    for (const int front : {0, 3}) {
        auto labels = t.labels;
        labels.front = front;
        t.picture.setLabels(labels);
        t.picture.setFront(front);
        t.picture.setHideBoxes({false, front != 0, false, front != 0});
        FUZZ_CHECK(t.picture.start(handRecord(), false), "the fixed hand reads");
        const int moves = static_cast<int>(t.picture.model().moves().size());
        for (int k = 0; k <= moves; ++k) {
            const QImage& image = t.picture.show(front == 0 ? k : moves - k);
            FUZZ_CHECK(image.width() == 623, "picture width");
        }
    }
    // A failed load keeps the sheet it had.
    render::TileSheet kept = sheet;
    FUZZ_CHECK(!kept.load(QString::fromStdString((fuzz::InputFile::folder() / "none").string())) &&
                   kept.image() == sheet.image(),
               "a failed load changed the sheet");
    return 0;
}
