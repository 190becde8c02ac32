#pragma once
// Fixtures for the replay tests: CP932 from readable UTF-8, small hand records, a drawing that
// records its calls, events that record theirs.
#include "replay/EngineDriver.h"
#include "replay/NullDrawing.h"
#include "replay/ReplayEngine.h"

#include "support/Cp932.h"

#include <array>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zuvex::test {

// A hand record in the score layout. hands: starting hands of players 1..N (UTF-8 tiles);
// moveLines: the text after "* " of each move line (UTF-8).
inline std::vector<std::string> handRecord(const std::vector<std::string>& hands,
                                           const std::vector<std::string>& moveLines,
                                           std::string_view doraLine = "[表ドラ]3p [裏ドラ]4s") {
    static const char* const winds[] = {"東", "南", "西", "北"};
    std::vector<std::string> r;
    r.push_back(sj("  東1局 0本場(リーチ0) A 1000 B -1000 "));
    r.push_back(sj("    30符 一飜ロン"));
    for (std::size_t i = 0; i < hands.size(); ++i)
        r.push_back(sj("    [" + std::to_string(i + 1) + winds[i] + "]" + hands[i]));
    r.push_back(sj("    " + std::string(doraLine)));
    for (const auto& m : moveLines)
        r.push_back(sj("    * " + m));
    return r;
}

// Thirteen plain tiles for seats whose hand does not matter.
inline const std::string kFiller = "1m2m3m4m5m6m7m8m9m1p2p3p4p";

inline std::string rectText(const replay::Rect& r) {
    std::ostringstream s;
    s << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    return s.str();
}

// Records every drawing call as text (CP932 arguments as given).
class RecordingDrawing : public replay::NullDrawing {
public:
    std::vector<std::string> calls;

    void clearTable() override { calls.push_back("clearTable"); }
    bool drawStartLabel(int seat) override {
        calls.push_back("label " + std::to_string(seat));
        return true;
    }
    void drawHand(int seat, const std::string& hand) override {
        calls.push_back("hand " + std::to_string(seat) + " " + hand);
    }
    void drawMelds(int seat, const std::string& melds) override {
        calls.push_back("melds " + std::to_string(seat) + " " + melds);
    }
    void drawDiscard(const replay::DiscardPlacement& place, const std::string& tile,
                     bool drawnTile) override {
        calls.push_back("discard " + std::to_string(place.x) + "," + std::to_string(place.y) + " " +
                        tile + (drawnTile ? " drawn" : ""));
    }
    void toggleClaimMark(const replay::Rect& r) override {
        calls.push_back("claim " + rectText(r));
    }
    void eraseDiscard(const replay::Rect& r) override { calls.push_back("erase " + rectText(r)); }
    void drawDora(int count, const std::string& dora, const std::string& ura, bool open) override {
        calls.push_back("dora " + std::to_string(count) + " " + dora + " " + ura +
                        (open ? " open" : ""));
    }
    void drawSeatLabels(replay::SeatLabels labels) override {
        calls.push_back(labels == replay::SeatLabels::WithResult ? "labels result"
                                                                 : "labels start");
    }
    void markTurn(int seat, int clearSeat) override {
        calls.push_back("turn " + std::to_string(seat) + " " + std::to_string(clearSeat));
    }
    void frameWinningTile(const replay::Rect& r, bool shown) override {
        calls.push_back("frame " + rectText(r) + (shown ? " red" : " green"));
    }
    void showNow() override { calls.push_back("showNow"); }
    void setHideBoxes(const std::array<bool, 4>& boxes) override {
        std::string s = "setHideBoxes ";
        for (bool b : boxes)
            s += b ? '1' : '0';
        calls.push_back(s);
        NullDrawing::setHideBoxes(boxes);
    }

    // The calls recorded since the last take, and forget them.
    std::vector<std::string> take() {
        auto out = std::move(calls);
        calls.clear();
        return out;
    }
};

class RecordingEvents : public replay::TraceEvents {
public:
    std::vector<std::string> calls;
    void playCue(char code) override { calls.push_back(std::string("playCue ") + code); }
    void handEnded(const std::string& header) override { calls.push_back("handEnded " + header); }
    void handEndUndone() override { calls.push_back("handEndUndone"); }
};

// An engine with a recording drawing and events, and a driver over it.
struct Table {
    RecordingDrawing drawing;
    RecordingEvents events;
    replay::ReplayEngine engine{drawing, &events};
    replay::EngineDriver driver{engine};

    const replay::ReplayState& state() const { return engine.state(); }

    // Fresh start of record; fails the test's expectations when the build fails.
    replay::BuildResult start(const std::vector<std::string>& record, int front = 0,
                              bool sannin = false) {
        auto r = driver.start(record, front, sannin);
        drawing.calls.clear();
        events.calls.clear();
        return r;
    }
    // Forward ticks until the move list's line index reaches stop (the next line to play).
    void forwardTo(int stop) {
        while (driver.nextMove() < stop && driver.forwardTick() == replay::TickResult::Continue) {
        }
    }
    // Plays to the end of the trace.
    void forwardAll() {
        while (driver.forwardTick() == replay::TickResult::Continue) {
        }
    }
    // Rewinds until the next line to play is stop (or the trace runs past the first move).
    void backTo(int stop) {
        driver.rewindPressed();
        while (driver.nextMove() > stop && driver.backwardTick() == replay::TickResult::Continue) {
        }
        driver.rewindReleased();
    }
};

} // namespace zuvex::test
