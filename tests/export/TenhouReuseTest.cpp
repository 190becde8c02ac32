// One TenhouBuild filled again and again, as the export of every game fills it, against a fresh
// build of each game: whatever the game before left in its lists and fields (a longer log, a
// fourth player, a rating, a result section, an error), the game's JSON is the same.
#include "export/TenhouLog.h"
#include "score/LineBlock.h"
#include "score/ScoreIndex.h"
#include "support/GeneratedFile.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <numeric>

namespace zuvex::exporter {
namespace {

// Builds game g (or one hand of it) into reused, and alone; false where they differ.
bool sameAsFresh(const score::ScoreIndex& index, score::TextFile& file, std::size_t g,
                 std::optional<std::size_t> hand, TenhouBuild& reused) {
    score::LineBlock block;
    const std::int64_t last = g + 1 < index.gameCount() ? index.gameLine(g + 1) : index.lineCount();
    block.read(index, file, index.gameLine(g), last, 4 << 20);
    TenhouLog::buildInto(index, file, g, hand, &block, reused);
    const TenhouBuild fresh = TenhouLog::build(index, file, g, hand);
    EXPECT_EQ(reused.error, fresh.error);
    if (!fresh.ok() || !reused.ok())
        return reused.error == fresh.error;
    const std::string text = tenhouJson(reused.game);
    EXPECT_EQ(text, tenhouJson(fresh.game));
    return text == tenhouJson(fresh.game);
}

// Every game of path into one build, in file order and back again (so that long games follow
// short ones, four players three, and the other way round), then every hand alone; an error
// (a game past the end) between them. The number of builds compared.
int compareFile(const std::filesystem::path& path) {
    const auto index = score::ScoreIndex::open(path);
    score::TextFile file;
    file.open(index.path());
    std::vector<std::size_t> order(index.gameCount());
    std::iota(order.begin(), order.end(), 0);
    std::vector<std::size_t> back(order.rbegin(), order.rend());
    order.insert(order.end(), back.begin(), back.end());
    TenhouBuild reused;
    int compared = 0;
    for (const std::size_t g : order) {
        EXPECT_TRUE(sameAsFresh(index, file, g, std::nullopt, reused))
            << path.filename() << " game " << g + 1;
        ++compared;
        if (g % 5 == 0) {
            TenhouLog::buildInto(index, file, index.gameCount(), std::nullopt, nullptr, reused);
            EXPECT_FALSE(reused.ok());
        }
    }
    for (std::size_t g = 0; g < index.gameCount(); ++g)
        for (std::size_t h = 0; h < 3; ++h) {
            EXPECT_TRUE(sameAsFresh(index, file, g, h, reused))
                << path.filename() << " game " << g + 1 << " hand " << h + 1;
            ++compared;
        }
    return compared;
}

TEST(TenhouReuse, AReusedBuildWritesWhatAFreshOneWrites) {
    int compared = 0;
    for (const auto& file : test::corpusFiles())
        compared += compareFile(file);
    // Three and four players mixed, both writers, both header styles.
    auto options = test::generatorOptions(71, 40, 50);
    options.otherWriterPercent = 50;
    options.riichiLeftOutPercent = 30;
    const test::GeneratedFile generated(options, "export-reuse");
    compared += compareFile(generated.path());
    EXPECT_GT(compared, 200);
}

} // namespace
} // namespace zuvex::exporter
