// The band's lines of text set from kept pixels against the same text laid out by QPainter each
// time: every status line a trace of a real hand can show (each round of the corpus and a few
// made up, many riichi deposits, every count of tiles left), the outcome line and every seat's
// entry of every real and generated hand's end, in the boxes the band gives them, with the whole
// picture and with clip rectangles that cut through the text. One painter draws them all in turn,
// so the texts it keeps and the pieces it puts together are used as a trace uses them.
#include "render/BandText.h"
#include "render/DispFont.h"
#include "render/LabelData.h"
#include "render/TableCanvas.h"
#include "support/Corpus.h"
#include "support/GeneratedFile.h"
#include "table/DrawList.h"
#include "table/ResultLayout.h"
#include "table/Scene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace zuvex::render {
namespace {

struct BandTexts {
    BandText kept{DispFont().family()};
    TableCanvas cached{table::kPictureH};
    TableCanvas direct{table::kPictureH};
    int compared = 0;

    // Draws every Line text of the band of scene both ways, under each clip, on the band's fill;
    // "" when the pictures agree, else what differed.
    std::string check(const table::Scene& scene) {
        table::DrawList band;
        table::appendPanel(band, scene);
        for (const table::DrawItem& item : band) {
            if (item.kind != table::DrawKind::Text)
                continue;
            const QRect box(item.x, item.y, item.w, item.h);
            // The whole picture, a cut through the text's middle rows and first characters, and
            // one through its end.
            const QRect clips[] = {{0, 0, TableCanvas::kWidth, table::kPictureH},
                                   {item.x + 3, item.y + 4, 41, 5},
                                   {item.x + 50, item.y - 2, TableCanvas::kWidth, 9}};
            for (const QRect& clip : clips) {
                for (TableCanvas* c : {&cached, &direct}) {
                    c->clearClip();
                    c->setBrush(table::kGreen);
                    c->setBrushStyle(BrushStyle::Solid);
                    c->setPen(table::kGreen);
                    c->rectangle(0, table::kPanelTop, TableCanvas::kWidth, table::kPictureH);
                    c->setClip(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
                }
                kept.draw(cached, box, item.colour, item.text);
                kept.drawDirect(direct, box, item.colour, item.text);
                ++compared;
                for (int y = table::kPanelTop; y < table::kPictureH; ++y)
                    if (std::memcmp(cached.image().constScanLine(y),
                                    direct.image().constScanLine(y),
                                    static_cast<std::size_t>(TableCanvas::kWidth) * 4) != 0)
                        return "\"" + item.text + "\" (Shift-JIS) row " + std::to_string(y) +
                               " clip " + std::to_string(clip.x()) + "," + std::to_string(clip.y());
            }
        }
        return {};
    }
};

// The round and honba of every hand of the files, and every hand's band at its end with each
// seat's riichi standing and not.
std::set<std::string> checkEnds(BandTexts& band, const std::vector<test::CorpusHand>& hands) {
    std::set<std::string> rounds;
    for (const test::CorpusHand& h : hands) {
        if (h.record.empty())
            continue;
        rounds.insert(table::roundOf(h.record.front()));
        table::Scene scene;
        scene.seats = h.view->playerCount;
        scene.texts = table::sceneTexts(LabelData::fromViews(*h.view, h.record, h.hand, 0));
        scene.ended = true;
        for (const bool stood : {false, true}) {
            scene.riichiStood.fill(stood);
            const std::string e = band.check(scene);
            EXPECT_EQ(e, "") << h.where();
            if (!e.empty())
                return rounds;
        }
    }
    return rounds;
}

TEST(BandText, KeptPixelsEqualTheTextLaidOutEachTime) {
    BandTexts band;
    std::set<std::string> rounds = checkEnds(band, test::handsOf(test::corpusFiles()));
    gen::GeneratorOptions o = test::generatorOptions(2101, 4, 30);
    o.otherWriterPercent = 50;
    const test::GeneratedFile generated(o, "bandtext");
    rounds.merge(checkEnds(band, test::handsOf({generated.path()})));
    ASSERT_GE(rounds.size(), 8u);
    // Rounds of two-digit honba, and none at all (a header of another kind).
    for (const char* made : {"\x93\x8C"
                             "1\x8B\xC7 10\x96\x7B\x8F\xEA",
                             "\x96\x6B"
                             "4\x8B\xC7 12\x96\x7B\x8F\xEA",
                             ""})
        rounds.insert(made);
    // Every status line of those rounds a hand shows: the deposits as they grow, the wall as it
    // empties (both in the order a trace meets them, and again).
    for (const std::string& round : rounds) {
        table::Scene scene;
        scene.texts.round = round;
        for (const std::int64_t sticks : {0, 1, 2, 3, 5, 10, 12}) {
            scene.sticks = sticks;
            for (int wall = 140; wall >= 0; --wall) {
                scene.wallCount = wall;
                const std::string e = band.check(scene);
                ASSERT_EQ(e, "") << "sticks " << sticks << " wall " << wall;
            }
        }
    }
    EXPECT_GE(band.compared, 20000);
}

} // namespace
} // namespace zuvex::render
