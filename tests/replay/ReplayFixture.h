#pragma once
// Fixtures for the replay tests: CP932 from readable UTF-8, small hand records, events that
// record their calls, a trace driver over them, and the seats' state as text.
#include "replay/HandModel.h"
#include "replay/TraceDriver.h"

#include "support/Cp932.h"

#include <array>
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

// A seat's concealed tiles as tile codes, in the order the rules keep them.
inline std::string handText(const replay::SeatState& s) {
    return replay::textOf(s.concealed);
}

// A seat's meld texts, newest first, as the score text writes them.
inline std::string meldsText(const replay::SeatState& s) {
    std::string text;
    for (const replay::Meld& m : s.melds)
        text += replay::meldText(m);
    return text;
}

// One character per discard: '0', or the call that took it ('N', 'C', 'K').
inline std::string marksText(const replay::SeatState& s) {
    std::string marks;
    for (const replay::Discard& d : s.discards) {
        switch (d.claimed) {
        case replay::ClaimMark::Pon:
            marks += 'N';
            break;
        case replay::ClaimMark::Chi:
            marks += 'C';
            break;
        case replay::ClaimMark::Kan:
            marks += 'K';
            break;
        case replay::ClaimMark::None:
            marks += '0';
            break;
        }
    }
    return marks;
}

class RecordingEvents : public replay::TraceEvents {
public:
    std::vector<std::string> calls;
    void playCue(char code) override { calls.push_back(std::string("playCue ") + code); }
    void handEnded(const std::string& header) override { calls.push_back("handEnded " + header); }
    void handEndUndone() override { calls.push_back("handEndUndone"); }
};

// A trace driver with recording events.
struct Trace {
    RecordingEvents events;
    replay::TraceDriver driver{&events};

    const replay::HandState& state() const { return driver.model().state(); }
    // Player 1..4's seat.
    const replay::SeatState& seat(int player) const {
        return state().seats[static_cast<std::size_t>(player - 1)];
    }
    const std::vector<replay::Move>& moves() const { return driver.model().moves(); }

    // Fresh start of record, the events forgotten.
    replay::BuildResult start(const std::vector<std::string>& record, bool sannin = false) {
        auto r = driver.start(record, sannin);
        events.calls.clear();
        return r;
    }
    // Forward ticks until the next move to play is stop.
    void forwardTo(int stop) {
        while (driver.nextMove() < stop && driver.forwardTick() == replay::TickResult::Continue) {
        }
    }
    // Plays to the end of the trace.
    void forwardAll() {
        while (driver.forwardTick() == replay::TickResult::Continue) {
        }
    }
    // Rewinds until the next move to play is stop (or the trace runs past the first move).
    void backTo(int stop) {
        driver.rewindPressed();
        while (driver.nextMove() > stop && driver.backwardTick() == replay::TickResult::Continue) {
        }
        driver.rewindReleased();
    }
};

} // namespace zuvex::test
