// The move-list build and a whole trace of an arbitrary hand record, forward to the end and back
// to the start, and the picture of every position painted with a coded tile sheet.
//
// Input: byte 0 chooses the front seat (bits 0-2, 7 = none selected), three players (bit 3) and
// the hide boxes (bits 4-7); byte 1 the display options and whether scores are shown (bits 0-3)
// and, with bit 4, a hand of many moves: the record's last line is repeated until its tokens
// alone are past the wall's bound, which no input within max_len reaches otherwise; the rest is
// the hand record, one line per line of text.
#include "FuzzCheck.h"
#include "GuiApp.h"

#include "../tests/render/CodedSheet.h"
#include "render/HandPicture.h"
#include "replay/EngineDriver.h"
#include "replay/NullDrawing.h"
#include "replay/ReplayEngine.h"
#include "score/PasteText.h"
#include "score/RiichiMoves.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace zuvex;

namespace {

class Events : public replay::TraceEvents {
public:
    void playCue(char code) override {
        FUZZ_CHECK(std::string_view("NCKRAa").find(code) != std::string_view::npos, "sound code");
    }
    void handEnded(const std::string&) override { ++ended; }
    void handEndUndone() override { ++undone; }
    int ended = 0;
    int undone = 0;
};

// A hand as a sorted list of two-byte tile codes: the backward steps put the tiles back, not
// necessarily in the order the record listed them.
std::vector<std::string> tilesOf(const std::string& hand) {
    std::vector<std::string> tiles;
    for (std::size_t i = 0; i + 1 < hand.size(); i += 2)
        tiles.push_back(hand.substr(i, 2));
    if (hand.size() % 2 != 0)
        tiles.push_back(hand.substr(hand.size() - 1));
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

render::HandPicture& renderer() {
    static std::unique_ptr<render::HandPicture> r = [] {
        fuzz::GuiApp::ensure();
        auto made = std::make_unique<render::HandPicture>();
        made->setSheet(render::test::codedSheet());
        return made;
    }();
    return *r;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    renderer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const int front = (data[0] & 7) == 7 ? -1 : (data[0] & 7);
    const bool sannin = (data[0] & 8) != 0;
    const std::array<bool, 4> hide{(data[0] & 16) != 0, (data[0] & 32) != 0, (data[0] & 64) != 0,
                                   (data[0] & 128) != 0};
    std::vector<std::string> record = score::PasteText::splitLines(
        std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));
    if ((data[1] & 16) != 0 && !record.empty()) {
        const std::string last = record.back();
        record.resize(record.size() + score::kMaxHandMoves, last);
    }

    replay::NullDrawing table;
    table.setHideBoxes(hide);
    render::HandPicture& picture = renderer();
    picture.setOptions({(data[1] & 1) != 0, (data[1] & 2) != 0, (data[1] & 4) != 0});
    picture.setHideBoxes(hide);
    picture.setFront(std::max(front, 0));
    render::LabelData labels;
    labels.handRecord = record;
    labels.players = {"player1  R1500", "player2  R1600", "player3", "p4"};
    for (int n = 0; n < 4; ++n)
        labels.runningPoints[static_cast<std::size_t>(n)] = {27000, 27000 + 1000 * (n - 1)};
    labels.resultState = (data[1] & 8) != 0 ? -1 : 0;
    labels.front = std::max(front, 0);
    labels.threePlayer = sannin;
    picture.setLabels(labels);

    Events events;
    replay::ReplayEngine engine(table, &events);
    replay::EngineDriver driver(engine);
    const replay::BuildResult built = driver.start(record, front, sannin);
    if (!built.ok()) {
        FUZZ_CHECK(driver.traceState() == -1, "a failed build left a trace loaded");
        return 0;
    }
    const replay::ReplayState start = engine.state();
    const int moves = engine.moves().count();
    // A built list holds the hand's tokens and the two end lines; never more than the bound.
    FUZZ_CHECK(moves <= static_cast<int>(score::kMaxHandMoves) + 2,
               "a hand past the wall's bound was built");

    // Every position's picture, forward and back.
    if (picture.start(record, sannin)) {
        const int positions = static_cast<int>(picture.model().moves().size());
        for (int k = 0; k <= positions; ++k)
            picture.show(k);
        for (int k = positions; k >= 0; --k)
            picture.show(k);
    }

    // Forward: every tick plays one line, so the trace ends within the list's length.
    int ticks = 0;
    while (driver.forwardTick() == replay::TickResult::Continue)
        FUZZ_CHECK(++ticks <= moves, "the forward trace does not end");
    FUZZ_CHECK(events.ended <= 1, "the hand ended twice");
    FUZZ_CHECK(table.hideBoxes() == hide, "the end display changed the hide boxes");

    // Back to the start.
    driver.rewindPressed();
    ticks = 0;
    while (driver.backwardTick() == replay::TickResult::Continue)
        FUZZ_CHECK(++ticks <= moves, "the backward trace does not end");
    FUZZ_CHECK(events.undone == events.ended, "the end of the hand was not taken back");

    const replay::ReplayState& back = engine.state();
    for (int s = 1; s <= 4; ++s) {
        const auto i = static_cast<std::size_t>(s);
        FUZZ_CHECK(tilesOf(back.concealed[i]) == tilesOf(start.concealed[i]), "hand not restored");
        FUZZ_CHECK(back.melds[i] == start.melds[i], "melds not restored");
        FUZZ_CHECK(back.rows.discardCount[i] == start.rows.discardCount[i],
                   "discards not taken back");
    }
    FUZZ_CHECK(back.riichiText == start.riichiText, "riichi not taken back");
    FUZZ_CHECK(back.doraShown == start.doraShown, "dora count not restored");
    return 0;
}
