// The trace of every real hand and of generated games, from every front seat, against the trace
// the engine made before its steps were rewritten around typed moves and took over the table
// records from the drawing. For each hand and front seat the golden file holds one hash of the
// trace's state and events after every forward and backward step, and one hash of the table
// picture after each of those steps (coded tile sheet), painted from the scene of the position.
//
// golden/trace.txt was written by this test (ZUVEX_WRITE_TRACE_GOLDEN=1) at the commit that added
// it, before the engine was changed; rewrite it only for a change meant to alter the trace. The
// pictures were rewritten once, when the trace came to be painted from the scene of each position
// rather than step by step: the state hashes stayed, and only pictures after backward steps
// changed (the turn marker on the newest move still played, the start labels after a win taken
// back, and a meld tile at the left edge no longer cut by a redraw of the hand). They were
// rewritten a second time when the picture grew a band below the table for the status and the
// result (every picture changed; the state hashes again stayed). The state hashes were rewritten
// once, when the trace came to run on the hand model instead of the replay engine: they hashed
// the engine's state (display seats, pixel records) and now hash the model's (game seats) with
// the same events; the step counts and every picture hash stayed, and the cues and end events
// were checked equal to the engine's, tick by tick, before the engine went.
#include "CodedSheet.h"

#include "render/HandPicture.h"
#include "replay/TraceDriver.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"
#include "support/GeneratedFile.h"
#include "support/TestPaths.h"
#include "tools/gen/ScoreGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace zuvex::render {
namespace {

namespace fs = std::filesystem;

fs::path goldenPath() {
    return zuvex::test::sourceDir() / "tests" / "render" / "golden" / "trace.txt";
}

// FNV-1a, 64 bits, over bytes: stable across runs and builds.
struct Hash {
    std::uint64_t h = 14695981039346656037ULL;
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ULL;
        }
    }
    void text(const std::string& s) {
        bytes(s.data(), s.size());
        bytes("\n", 1);
    }
    void number(long long v) { text(std::to_string(v)); }
};

// Pictures are hashed word by word: a byte-wise hash of every step's picture would be slow.
std::uint64_t pictureHash(const QImage& img) {
    std::uint64_t h = 1469598103934665603ULL;
    const auto* w = reinterpret_cast<const std::uint64_t*>(img.constBits());
    const std::size_t n = static_cast<std::size_t>(img.sizeInBytes()) / 8;
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ w[i]) * 0x100000001b3ULL + (h >> 29);
    return h;
}

void hashTiles(Hash& h, const std::vector<replay::Tile>& tiles) {
    std::string codes;
    for (const replay::Tile t : tiles)
        codes.append(replay::code(t));
    h.text(codes);
}

void hashSeat(Hash& h, const std::optional<replay::Seat>& s) {
    h.number(s ? s->index : -1);
}

void hashState(Hash& h, const replay::HandState& st, int nextMove, int traceState) {
    h.number(st.seatCount);
    for (const replay::SeatState& seat : st.seats) {
        hashTiles(h, seat.concealed);
        for (const replay::Meld& m : seat.melds) {
            h.text(replay::meldText(m));
            h.number(static_cast<int>(m.kind));
            hashSeat(h, m.calledFrom);
        }
        h.text("discards");
        for (const replay::Discard& d : seat.discards) {
            h.text(std::string(replay::code(d.tile)));
            h.number(d.drawn * 4 + d.sideways * 2 + static_cast<int>(d.claimed) * 8);
        }
        h.number(seat.riichi * 2 + seat.riichiStood);
        h.number(seat.points);
    }
    hashTiles(h, st.dora);
    hashTiles(h, st.ura);
    h.number(st.doraShown);
    h.number(st.wallCount);
    h.number(st.sticks);
    hashSeat(h, st.turn);
    hashSeat(h, st.winner);
    h.number(static_cast<int>(st.wonOn));
    hashSeat(h, st.wonFrom);
    h.number(st.wonKanMeld);
    h.number(st.ended);
    h.number(nextMove);
    h.number(traceState);
}

class Events : public replay::TraceEvents {
public:
    explicit Events(Hash& h) : h_(h) {}
    void playCue(char code) override { h_.text(std::string("cue ") + code); }
    void handEnded(const std::string& header) override { h_.text("ended " + header); }
    void handEndUndone() override { h_.text("undone"); }

private:
    Hash& h_;
};

struct HandTrace {
    std::uint64_t states = 0;
    std::uint64_t pictures = 0;
    int steps = 0;
};

// Plays the hand to its end, back past its first move, and to its end again.
HandTrace traceHand(const score::ScoreIndex& index, const score::GameView& view, std::size_t row,
                    int front) {
    const auto hand = score::HandView::build(index, view.handLines[row]);
    HandPicture picture;
    picture.setSheet(test::codedSheet());
    picture.setLabels(LabelData::fromViews(view, hand.lines, row, front));
    picture.setFront(front);
    // Odd front seats trace with the other hands hidden, as 伏牌ﾓｰﾄﾞ does.
    if (front % 2 == 1)
        picture.setHideBoxes({false, true, true, true});
    picture.start(hand.lines, view.threePlayer);
    Hash states, pictures;
    Events events(states);
    replay::TraceDriver driver(&events);
    HandTrace out;
    auto record = [&] {
        hashState(states, driver.model().state(), driver.nextMove(), driver.traceState());
        const std::uint64_t p = pictureHash(picture.show(std::max(0, driver.nextMove())));
        pictures.bytes(&p, sizeof p);
        ++out.steps;
    };
    if (!driver.start(hand.lines, view.threePlayer).ok())
        return out;
    record();
    for (int pass = 0; pass < 2; ++pass) {
        while (driver.forwardTick() == replay::TickResult::Continue)
            record();
        record();
        if (pass == 1)
            break;
        driver.rewindPressed();
        while (driver.backwardTick() == replay::TickResult::Continue)
            record();
        driver.rewindReleased();
        record();
    }
    out.states = states.h;
    out.pictures = pictures.h;
    return out;
}

// Every traceable hand of the file from every front seat, keyed "<name> g<game> h<hand> f<front>".
void traceFile(const fs::path& file, const std::string& name,
               std::map<std::string, HandTrace>& out) {
    const auto index = score::ScoreIndex::open(file);
    for (std::size_t g = 0; g < index.gameCount(); ++g) {
        const auto view = score::GameView::build(index, g);
        for (std::size_t h = 0; h < view.handLines.size(); ++h) {
            if (!score::HandView::build(index, view.handLines[h]).traceable())
                continue;
            for (int f = 0; f < view.playerCount; ++f)
                out[name + " g" + std::to_string(g + 1) + " h" + std::to_string(h + 1) + " f" +
                    std::to_string(f)] = traceHand(index, view, h, f);
        }
    }
}

std::map<std::string, HandTrace> traceEverything() {
    std::map<std::string, HandTrace> out;
    for (const auto& f : zuvex::test::corpusFiles())
        traceFile(f, f.filename().string(), out);
    for (const auto& [seed, three] : {std::pair{11, 0}, std::pair{12, 100}}) {
        const zuvex::test::GeneratedFile generated(zuvex::test::generatorOptions(seed, 1, three),
                                                   "golden");
        const fs::path& file = generated.path();
        traceFile(file, "generated-seed" + std::to_string(seed), out);
    }
    return out;
}

std::string format(const std::string& key, const HandTrace& t) {
    char buf[80];
    std::snprintf(buf, sizeof buf, " %d %016" PRIx64 " %016" PRIx64, t.steps, t.states, t.pictures);
    return key + buf;
}

TEST(TraceGolden, EveryHandTracesAsBefore) {
    const auto traces = traceEverything();
    ASSERT_GE(traces.size(), 200U);
    if (std::getenv("ZUVEX_WRITE_TRACE_GOLDEN")) {
        std::ofstream out(goldenPath(), std::ios::binary);
        for (const auto& [key, t] : traces)
            out << format(key, t) << '\n';
        GTEST_SKIP() << "wrote " << goldenPath();
    }
    std::ifstream in(goldenPath(), std::ios::binary);
    ASSERT_TRUE(in) << goldenPath();
    std::map<std::string, std::string> golden;
    for (std::string line; std::getline(in, line);)
        golden[line.substr(0, line.rfind(' ', line.rfind(' ', line.rfind(' ') - 1) - 1))] = line;
    EXPECT_EQ(golden.size(), traces.size());
    for (const auto& [key, t] : traces) {
        const auto g = golden.find(key);
        ASSERT_NE(g, golden.end()) << key << " is not in the golden file";
        EXPECT_EQ(format(key, t), g->second);
    }
}

} // namespace
} // namespace zuvex::render
