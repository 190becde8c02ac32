// zuvex-fuzz-seeds: writes the seed corpus of every fuzz target into OUT/<target>/ from score
// files (the real ones and generated ones): each file whole, each game and each hand cut out of
// it, each hand record as a trace input; and settings files and tile bitmaps made here.
#include "BmpWriter.h"

#include "app/IniFile.h"
#include "app/Settings.h"
#include "score/CutOut.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace zuvex;

namespace {

// Score inputs above this size only slow the fuzzer down; their games and hands are kept.
constexpr std::size_t kMaxScoreSeed = 32 * 1024;

class Seeds {
public:
    explicit Seeds(fs::path out) : out_(std::move(out)) {}

    void add(const std::string& target, const std::string& name, const std::string& bytes) {
        const fs::path dir = out_ / target;
        fs::create_directories(dir);
        std::ofstream f(dir / name, std::ios::binary);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!f)
            throw std::runtime_error("cannot write " + (dir / name).string());
        ++count_;
    }
    // The same bytes for every reader of score text.
    void addScore(const std::string& name, const std::string& bytes) {
        if (bytes.size() > kMaxScoreSeed)
            return;
        for (const char* t : {"index", "game_view", "hand_view", "paste", "export"})
            add(t, name, bytes);
    }
    int count() const { return count_; }

private:
    fs::path out_;
    int count_ = 0;
};

std::string readAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void scoreSeeds(Seeds& seeds, const fs::path& file) {
    const std::string base = file.stem().string();
    seeds.addScore(base, readAll(file));
    const score::ScoreIndex index = score::ScoreIndex::open(file);
    for (std::size_t g = 0; g < index.gameCount(); ++g) {
        const std::string game = base + "-g" + std::to_string(g);
        seeds.addScore(game, score::CutOut::toText(score::CutOut::gameLines(index, g)));
        const score::GameView view = score::GameView::build(index, g);
        for (std::size_t h = 0; h < view.handLines.size(); ++h) {
            const score::HandView hand = score::HandView::build(index, view.handLines[h]);
            const std::string name = game + "-h" + std::to_string(h);
            seeds.addScore(name, score::CutOut::toText(score::CutOut::handLines(index, g, hand)));
            // Trace input: the option bytes, then the hand record. The front seat and the hide
            // boxes vary from hand to hand so every rotation is in the corpus.
            std::string trace;
            const int front = static_cast<int>((g + h) % 4) % view.playerCount;
            trace +=
                static_cast<char>(front | (view.threePlayer ? 8 : 0) | (h % 3 == 2 ? 0x70 : 0));
            trace += static_cast<char>(h % 8);
            trace += score::CutOut::toText(hand.lines);
            seeds.add("trace", name, trace);
        }
    }
}

void settingsSeeds(Seeds& seeds) {
    app::Settings s;
    s.load = "C:\\mahjong\\";
    s.user = "\x82\xA0\x82\xA2\x82\xA4"; // あいう
    s.userCheck = true;
    s.time = 250;
    s.haiBmp = "C:\\zuvex\\zuvex.bmp";
    s.sound = true;
    s.waves[0] = "C:\\Windows\\Media\\ron.wav";
    app::IniFile ini;
    s.write(ini);
    seeds.add("settings", "full", ini.serialize());
    app::IniFile defaults;
    app::Settings{}.write(defaults);
    seeds.add("settings", "defaults", defaults.serialize());
    seeds.add("settings", "hand-written",
              "; comment\n[window]\nleft = 0x20\nTOP=-5\n\n[Control]\nTime=5000\nTime=1\n"
              "[Options]\n640x480=7\nunknown=x\n");
    seeds.add("settings", "empty", "");
}

void bitmapSeeds(Seeds& seeds) {
    // Stripes by cell, so a drawn tile shows where it was taken from.
    const auto cellGrey = [](int x, int y) {
        return static_cast<std::uint32_t>((x / 20 * 7 + y / 28 * 13) & 0xFF);
    };
    const auto cellRgb = [](int x, int y) {
        return static_cast<std::uint32_t>(((x / 20) << 20) | ((y / 28) << 12) | (x % 20) << 4 |
                                          (y % 28));
    };
    seeds.add("tilesheet", "rle8-360x320", fuzz::BmpWriter::rle8(360, 320, cellGrey));
    seeds.add("tilesheet", "8bit-360x320", fuzz::BmpWriter::plain(360, 320, 8, cellGrey));
    seeds.add("tilesheet", "4bit-180x160", fuzz::BmpWriter::plain(180, 160, 4, cellGrey));
    seeds.add("tilesheet", "1bit-360x320", fuzz::BmpWriter::plain(360, 320, 1, cellGrey));
    seeds.add("tilesheet", "24bit-1x1", fuzz::BmpWriter::plain(1, 1, 24, cellRgb));
    seeds.add("tilesheet", "24bit-20x28", fuzz::BmpWriter::plain(20, 28, 24, cellRgb));
    seeds.add("tilesheet", "32bit-41x57", fuzz::BmpWriter::plain(41, 57, 32, cellRgb));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zuvex-fuzz-seeds OUT_DIR [SCORE_FILE...]\n");
        return 2;
    }
    try {
        Seeds seeds(argv[1]);
        for (int i = 2; i < argc; ++i)
            scoreSeeds(seeds, argv[i]);
        settingsSeeds(seeds);
        bitmapSeeds(seeds);
        std::printf("zuvex-fuzz-seeds: %d seeds in %s\n", seeds.count(), argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zuvex-fuzz-seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
