#include "ScorePipeline.h"

#include "../render/CodedSheet.h"
#include "render/HandPicture.h"
#include "replay/EngineDriver.h"
#include "replay/NullDrawing.h"
#include "replay/ReplayEngine.h"
#include "score/CutOut.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

namespace zuvex::test {

namespace {

// FNV-1a over the whole file: the file must come out of every reader as it went in.
std::uint64_t fileHash(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::uint64_t h = 1469598103934665603ull;
    std::vector<char> buf(1 << 16);
    while (in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        for (std::streamsize i = 0; i < in.gcount(); ++i)
            h = (h ^ static_cast<unsigned char>(buf[static_cast<std::size_t>(i)])) *
                1099511628211ull;
    }
    return h;
}

std::vector<std::string> tilesOf(const std::string& hand) {
    std::vector<std::string> tiles;
    for (std::size_t i = 0; i < hand.size(); i += 2)
        tiles.push_back(hand.substr(i, 2));
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

TracedHand trace(const std::vector<std::string>& record, int front, bool sannin,
                 replay::TableDrawing& drawing, const std::string& where) {
    TracedHand out;
    out.lines = record.size();
    replay::ReplayEngine engine(drawing);
    replay::EngineDriver driver(engine);
    const replay::BuildResult built = driver.start(record, front, sannin);
    out.moves = engine.moves().count();
    if (!built.ok()) {
        out.buildError = built.error;
        EXPECT_EQ(driver.traceState(), -1) << where;
        return out;
    }
    const replay::ReplayState start = engine.state();
    int ticks = 0;
    while (driver.forwardTick() == replay::TickResult::Continue) {
        if (++ticks > out.moves) {
            ADD_FAILURE() << where << ": the forward trace does not end";
            return out;
        }
    }
    out.ended = !engine.state().endingSeat.empty();
    out.end = engine.state();
    driver.rewindPressed();
    ticks = 0;
    while (driver.backwardTick() == replay::TickResult::Continue) {
        if (++ticks > out.moves) {
            ADD_FAILURE() << where << ": the backward trace does not end";
            return out;
        }
    }
    const replay::ReplayState& back = engine.state();
    for (std::size_t s = 1; s <= 4; ++s) {
        EXPECT_EQ(tilesOf(back.concealed[s]), tilesOf(start.concealed[s]))
            << where << " seat " << s;
        EXPECT_EQ(back.melds[s], start.melds[s]) << where << " seat " << s;
        EXPECT_EQ(back.rows.discardCount[s], 0) << where << " seat " << s;
    }
    EXPECT_EQ(back.riichiText, start.riichiText) << where;
    EXPECT_EQ(back.doraShown, 1) << where;
    return out;
}

// The game cut-out, written out and opened again, lists the same hands with the same points.
void checkCutOut(const score::ScoreIndex& index, std::size_t row, const score::GameView& view,
                 const std::filesystem::path& file) {
    const std::filesystem::path out = file.parent_path() / "cut-out.mjs";
    score::CutOut::writeGame(index, row, out);
    const score::ScoreIndex again = score::ScoreIndex::open(out);
    ASSERT_EQ(again.gameCount(), 1u) << "game row " << row;
    const score::GameView reread = score::GameView::build(again, 0);
    EXPECT_EQ(reread.handRows, view.handRows) << "game row " << row;
    EXPECT_EQ(reread.pointTable, view.pointTable) << "game row " << row;
    EXPECT_EQ(reread.error, view.error) << "game row " << row;
    std::filesystem::remove(out);
}

} // namespace

PipelineResult ScorePipeline::run(const std::filesystem::path& file) {
    return run(file, Options{});
}

PipelineResult ScorePipeline::run(const std::filesystem::path& file, const Options& options) {
    const std::uint64_t before = fileHash(file);
    PipelineResult result;
    const score::ScoreIndex index = score::ScoreIndex::open(file);
    result.indexError = index.error();
    result.lines = index.lineCount();
    result.gameCount = index.gameCount();

    std::vector<std::size_t> rows;
    for (std::size_t g = 0; g < index.gameCount(); ++g)
        if (index.gameCount() <= options.viewedGames || g < options.viewedGames / 2 ||
            g >= index.gameCount() - options.viewedGames / 2)
            rows.push_back(g);

    std::unique_ptr<render::HandPicture> table;
    replay::NullDrawing plain;
    std::size_t traced = 0;
    for (const std::size_t g : rows) {
        const score::GameView view = score::GameView::build(index, g);
        ViewedGame game;
        game.headerLine = view.headerLine;
        game.error = view.error;
        game.sannin = view.threePlayer;
        game.resultState = view.resultState;
        game.playerRows = view.playerRows;
        game.rankingRows = view.rankingRows;
        game.handRows = view.handRows;
        game.points = view.pointTable;
        for (std::size_t h = 0; h < view.handLines.size(); ++h) {
            const score::HandView hand = score::HandView::build(index, view.handLines[h]);
            EXPECT_TRUE(hand.ok()) << hand.error;
            const std::string where =
                "game row " + std::to_string(g) + " hand row " + std::to_string(h);
            if (traced++ < options.drawnTraces) {
                // Every position of the hand painted, forward and back.
                if (!table) {
                    table = std::make_unique<render::HandPicture>();
                    table->setSheet(render::test::codedSheet());
                }
                table->setLabels(render::LabelData::fromViews(view, hand.lines, h, view.frontSeat));
                table->setFront(std::max(view.frontSeat, 0));
                if (table->start(hand.lines, view.threePlayer)) {
                    const int positions = static_cast<int>(table->model().moves().size());
                    for (int k = 0; k <= positions; ++k)
                        table->show(k);
                    for (int k = positions; k >= 0; --k)
                        table->show(k);
                }
            }
            game.hands.push_back(
                trace(hand.lines, std::max(view.frontSeat, 0), view.threePlayer, plain, where));
        }
        checkCutOut(index, g, view, file);
        result.gameRows.push_back(index.gameRows()[g]);
        result.games.push_back(std::move(game));
    }
    EXPECT_EQ(fileHash(file), before) << "the score file changed while it was read";
    return result;
}

} // namespace zuvex::test
