// The streaming writer against a document built with nlohmann-json from the same game: the text
// must be the same, byte for byte, for every corpus game and a few hundred generated ones (both
// header styles, three and four players, both writers' layouts).
#include "TenhouDocument.h"
#include "export/TenhouLog.h"
#include "score/ScoreIndex.h"
#include "support/TestPaths.h"
#include "tools/gen/ScoreGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

namespace zuvex::exporter {
namespace {

using reference::gameDocument;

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
        EXPECT_EQ(tenhouJson(built.game), gameDocument(built.game).dump())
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
    EXPECT_EQ(tenhouJson(g), gameDocument(g).dump());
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
    EXPECT_EQ(tenhouJson(g), gameDocument(g).dump());
}

} // namespace
} // namespace zuvex::exporter
