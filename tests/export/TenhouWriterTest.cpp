// The streaming writer against a document built with nlohmann-json from the same game: the text
// must be the same, byte for byte, for every corpus game and a few hundred generated ones (both
// header styles, three and four players, both writers' layouts).
#include "export/TenhouLog.h"
#include "score/ScoreIndex.h"
#include "support/TestPaths.h"
#include "tools/gen/ScoreGenerator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>

namespace zuvex::exporter {
namespace {

using nlohmann::ordered_json;

ordered_json items(const std::vector<TenhouItem>& list) {
    ordered_json a = ordered_json::array();
    for (const auto& i : list)
        a.push_back(i.text.empty() ? ordered_json(i.tile) : ordered_json(i.text));
    return a;
}

template <class T, std::size_t N> ordered_json arrayOf(const std::array<T, N>& values) {
    ordered_json a = ordered_json::array();
    for (const auto& v : values)
        a.push_back(v);
    return a;
}

ordered_json document(const TenhouGame& g) {
    ordered_json d;
    d["title"] = arrayOf(g.title);
    d["name"] = arrayOf(g.names);
    if (g.dan)
        d["dan"] = arrayOf(*g.dan);
    if (g.rate)
        d["rate"] = arrayOf(*g.rate);
    if (g.sx)
        d["sx"] = arrayOf(*g.sx);
    d["rule"] = {{"disp", g.disp}, {"aka", g.aka}};
    if (g.sc)
        d["sc"] = arrayOf(*g.sc);
    d["log"] = ordered_json::array();
    for (const auto& e : g.log) {
        ordered_json entry = ordered_json::array();
        entry.push_back({e.kyoku, e.honba, e.sticks});
        entry.push_back(arrayOf(e.scores));
        entry.push_back(e.dora);
        entry.push_back(e.ura);
        for (std::size_t s = 0; s < 4; ++s) {
            entry.push_back(e.haipai[s]);
            entry.push_back(items(e.takes[s]));
            entry.push_back(items(e.discards[s]));
        }
        ordered_json result = ordered_json::array();
        result.push_back(e.won ? "和了" : "流局");
        result.push_back(arrayOf(e.changes));
        if (e.won) {
            ordered_json info = arrayOf(e.winInfo);
            info.push_back(e.pointText);
            for (const auto& y : e.yaku)
                info.push_back(y);
            result.push_back(std::move(info));
        }
        entry.push_back(std::move(result));
        d["log"].push_back(std::move(entry));
    }
    return d;
}

// Every game of path written both ways; the number of games compared.
int compareFile(const std::filesystem::path& path) {
    const auto index = score::ScoreIndex::open(path);
    score::TextFile file;
    file.open(index.path());
    int compared = 0;
    for (std::size_t g = 0; g < index.gameCount(); ++g) {
        const auto built = TenhouLog::build(index, file, g, std::nullopt);
        if (!built.ok())
            continue;
        EXPECT_EQ(tenhouJson(built.game), document(built.game).dump())
            << path.filename() << " game " << g + 1;
        ++compared;
    }
    return compared;
}

TEST(TenhouWriter, WritesWhatADocumentDumps) {
    int compared = 0;
    for (const auto& file : test::corpusFiles())
        compared += compareFile(file);
    const auto dir =
        std::filesystem::temp_directory_path() / ("zuvex-writer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const int style : {0, 1, 2}) {
        gen::GeneratorOptions options;
        options.seed = 40 + static_cast<std::uint64_t>(style);
        options.games = 100;
        options.threePlayerPercent = 40;
        options.riichiLeftOutPercent = style == 1 ? 100 : 0;
        options.otherWriterPercent = style == 2 ? 100 : 0;
        const auto path = dir / ("games" + std::to_string(style) + ".txt");
        std::ofstream(path, std::ios::binary) << gen::generateScoreText(options);
        compared += compareFile(path);
    }
    std::filesystem::remove_all(dir);
    EXPECT_GT(compared, 300);
}

TEST(TenhouWriter, EscapesAsTheDocumentDoes) {
    TenhouGame g;
    g.title = {"a\"b\\c/\t\n", "\x01\x1F"};
    g.names = {"ガミゴン", "é", "", "x"};
    g.rate = std::array<double, 4>{2104.0, 12.5, 0.0, -3.25};
    EXPECT_EQ(tenhouJson(g), document(g).dump());
    // A log entry too: numbers of every width and sign, items of both kinds, escapes anywhere in a
    // string, empty arrays and strings.
    TenhouEntry e;
    e.kyoku = 7;
    e.honba = 10;
    e.sticks = -1;
    e.scores = {0, 99, 100, INT64_MIN};
    e.dora = {9, 10, 60};
    e.haipai[1] = {-5, 123456789};
    e.takes[0] = {{60, ""}, {0, "c\"1\\2"}, {47, ""}, {0, "\x7F\x1F"}};
    e.discards[3] = {{0, "r17"}};
    e.won = true;
    e.changes = {-12000, 0, 12000, INT64_MAX};
    e.winInfo = {2, 0, 2};
    e.pointText = "満貫\n12000点\b\f\r\t";
    e.yaku = {"", "\x01立直(1飜)\\"};
    g.log = {e, TenhouEntry{}};
    g.sc = std::array<double, 8>{22800.0, -17.0, 0.0, 0.5, 31000.0, 0.0, 0.0, 0.0};
    EXPECT_EQ(tenhouJson(g), document(g).dump());
}

} // namespace
} // namespace zuvex::exporter
