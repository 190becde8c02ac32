// The move-list build and a whole trace of an arbitrary hand record on the hand model, forward to
// the end and back to the start, painted at every position with a coded tile sheet, its state
// lines printed at every position, and the model's every move played and taken back.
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
#include "replay/TraceDriver.h"
#include "score/PasteText.h"
#include "score/RiichiMoves.h"
#include "table/StateLines.h"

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

render::HandPicture& picture() {
    static std::unique_ptr<render::HandPicture> p = [] {
        fuzz::GuiApp::ensure();
        auto made = std::make_unique<render::HandPicture>();
        made->setSheet(render::test::codedSheet());
        return made;
    }();
    return *p;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    picture();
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

    render::HandPicture& table = picture();
    table.setOptions({(data[1] & 1) != 0, (data[1] & 2) != 0, (data[1] & 4) != 0});
    table.setHideBoxes(hide);
    table.setFront(std::max(front, 0));
    render::LabelData labels;
    labels.handRecord = record;
    labels.players = {"player1  R1500", "player2  R1600", "player3", "p4"};
    for (int n = 0; n < 4; ++n)
        labels.runningPoints[static_cast<std::size_t>(n)] = {27000, 27000 + 1000 * (n - 1)};
    labels.resultState = (data[1] & 8) != 0 ? -1 : 0;
    labels.front = std::max(front, 0);
    labels.threePlayer = sannin;
    table.setLabels(labels);

    Events events;
    replay::TraceDriver driver(&events);
    const replay::BuildResult built = driver.start(record, sannin);
    if (!built.ok()) {
        FUZZ_CHECK(driver.traceState() == -1, "a failed build left a trace loaded");
        return 0;
    }
    const replay::HandModel& model = driver.model();
    const replay::HandState start = model.state();
    const int moves = static_cast<int>(model.moves().size());
    // A built list holds the hand's tokens and the two end lines; never more than the bound.
    FUZZ_CHECK(moves <= static_cast<int>(score::kMaxHandMoves) + 2,
               "a hand past the wall's bound was built");
    FUZZ_CHECK(table.start(record, sannin), "the picture cannot read a hand the trace read");

    // Every move of the list played on a model of its own, then every one taken back.
    {
        replay::HandModel reference;
        reference.start(record, sannin);
        for (const replay::Move& m : reference.moves())
            reference.play(m);
        while (reference.undo()) {
        }
        FUZZ_CHECK(reference.state() == start, "undoing every move left another state");
        FUZZ_CHECK(reference.played() == 0, "a move was left played");
    }

    // The position as shown: painted, and its state lines printed.
    const auto show = [&] {
        table.show(model.played());
        const table::StateRecord r = table::stateRecord(model, std::max(front, 0));
        const auto lines = table::stateLines(r, driver.nextMove());
        FUZZ_CHECK(lines.size() == 1 + r.moves.size() + 1 + 16 + 4, "state lines missing");
        for (int p = 1; p <= 4; ++p)
            FUZZ_CHECK(r.discardCount[static_cast<std::size_t>(p)] <= 33,
                       "more discards placed than a row holds");
    };
    show();

    // Forward: every tick plays one line, so the trace ends within the list's length.
    std::vector<replay::HandState> forward{model.state()};
    int ticks = 0;
    while (driver.forwardTick() == replay::TickResult::Continue) {
        FUZZ_CHECK(++ticks <= moves, "the forward trace does not end");
        forward.push_back(model.state());
        show();
    }
    if (model.played() == static_cast<int>(forward.size()))
        forward.push_back(model.state());
    show();
    FUZZ_CHECK(events.ended <= 1, "the hand ended twice");

    // Back to the start, through the states played forward.
    driver.rewindPressed();
    ticks = 0;
    while (driver.backwardTick() == replay::TickResult::Continue) {
        FUZZ_CHECK(++ticks <= moves, "the backward trace does not end");
        FUZZ_CHECK(model.played() < static_cast<int>(forward.size()) &&
                       model.state() == forward[static_cast<std::size_t>(model.played())],
                   "a position differs from the one played forward");
        show();
    }
    FUZZ_CHECK(events.undone == events.ended, "the end of the hand was not taken back");
    FUZZ_CHECK(model.played() == 0 && model.state() == start, "the start was not restored");
    return 0;
}
