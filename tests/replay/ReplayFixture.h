#pragma once
// Fixtures for the replay tests: CP932 from readable UTF-8, small hand records, a drawing that
// records its calls (and keeps the records a real drawing keeps), events that record theirs.
#include "replay/NullDrawing.h"
#include "replay/ReplayEngine.h"
#include "replay/TraceDriver.h"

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

// Records every drawing call as text (CP932 arguments as given) and keeps the records of a real
// drawing through NullDrawing.
class RecordingDrawing : public replay::NullDrawing {
public:
    std::vector<std::string> calls;

    void TakuDisp() override {
        calls.push_back("TakuDisp");
        NullDrawing::TakuDisp();
    }
    void GenzaiDisp(int i) override { calls.push_back("GenzaiDisp " + std::to_string(i)); }
    void GenzaiRevDisp(int i) override { calls.push_back("GenzaiRevDisp " + std::to_string(i)); }
    void HaiDisp(int area, const std::string& text) override {
        calls.push_back("HaiDisp " + std::to_string(area) + " " + text);
        NullDrawing::HaiDisp(area, text);
    }
    void SuteHaiDisp(int seat, int count, int i, const std::string& token) override {
        calls.push_back("SuteHaiDisp " + std::to_string(seat) + " " + std::to_string(count) + " " +
                        std::to_string(i) + " " + token);
        NullDrawing::SuteHaiDisp(seat, count, i, token);
    }
    void SuteHaiPon(int seat, int i) override {
        calls.push_back("SuteHaiPon " + std::to_string(seat) + " " + std::to_string(i));
    }
    void SuteRev(int mode, int i) override {
        calls.push_back("SuteRev " + std::to_string(mode) + " " + std::to_string(i));
        NullDrawing::SuteRev(mode, i);
    }
    void DoraDisp(int count, const std::string& dora, const std::string& ura) override {
        calls.push_back("DoraDisp " + std::to_string(count) + " " + dora + " " + ura +
                        (state_ && state_->DoraOpen == 0 ? " open" : ""));
        NullDrawing::DoraDisp(count, dora, ura);
    }
    void TokutenDisp(int mode) override { calls.push_back("TokutenDisp " + std::to_string(mode)); }
    void FrameWin(const replay::Rect& r, bool red) override {
        std::ostringstream s;
        s << "FrameWin " << r.left << "," << r.top << "," << r.right << "," << r.bottom << " "
          << (red ? "red" : "green");
        calls.push_back(s.str());
    }
    void Repaint() override { calls.push_back("Repaint"); }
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
    void OnseiPlay(char code) override { calls.push_back(std::string("OnseiPlay ") + code); }
    void handEnded(const std::string& header) override { calls.push_back("handEnded " + header); }
    void handEndUndone() override { calls.push_back("handEndUndone"); }
};

// An engine with a recording drawing and events, and a driver over it.
struct Table {
    RecordingDrawing drawing;
    RecordingEvents events;
    replay::ReplayEngine engine{drawing, &events};
    replay::TraceDriver driver{engine};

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
        while (driver.tumoNo() < stop && driver.forwardTick() == replay::TickResult::Continue) {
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
        while (driver.tumoNo() > stop && driver.backwardTick() == replay::TickResult::Continue) {
        }
        driver.rewindReleased();
    }
};

} // namespace zuvex::test
