/*
 * Drives one score file through the readers and reports broken rules as gtest failures in the
 * calling test, while collecting what each stage produced. The index is opened once; each chosen
 * game row gives a GameView, each of its hand lines a HandView, and that hand's lines are what
 * trace plays forward and back. After a game's hands, checkCutOut writes the game out and reads it
 * again. File hashes taken before and after enclose all of this. One HandPicture serves all
 * painted hands, so its labels and front seat are set anew before trace starts it.
 */
#include "ScorePipeline.h"

#include "../render/CodedSheet.h"
#include "render/HandPicture.h"
#include "replay/MoveListBuilder.h"
#include "replay/TraceDriver.h"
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
    // The last read falls short and puts the stream in a failed state, but gcount still gives its
    // bytes, so the tail is hashed before the loop ends. A file of 70000 bytes goes through as
    // 65536 and then 4464.
    while (in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        for (std::streamsize i = 0; i < in.gcount(); ++i)
            h = (h ^ static_cast<unsigned char>(buf[static_cast<std::size_t>(i)])) *
                1099511628211ull;
    }
    return h;
}

TracedHand trace(const std::vector<std::string>& record, int front, bool sannin,
                 render::HandPicture* picture, const std::string& where) {
    TracedHand out;
    out.lines = record.size();
    replay::TraceDriver driver;
    const replay::BuildResult built = driver.start(record, sannin);
    replay::MoveList list;
    // Built apart from the driver, so the count is filled in even when the start fails, and can be
    // checked against the model's own moves below.
    replay::buildMoveList(record, sannin, list);
    out.moves = list.count();
    if (!built.ok()) {
        out.buildError = built.error;
        EXPECT_EQ(driver.traceState(), -1) << where;
        return out;
    }
    const replay::HandModel& model = driver.model();
    EXPECT_EQ(static_cast<int>(model.moves().size()), out.moves) << where;
    // A copy, while model is a reference that follows the driver: the rewound state is compared
    // with this one.
    const replay::HandState start = model.state();
    if (picture)
        picture->start(record, sannin);
    const auto paint = [&] {
        if (picture)
            picture->show(model.played());
    };
    paint();
    int ticks = 0;
    while (driver.forwardTick() == replay::TickResult::Continue) {
        paint();
        // With 12 moves, at most 12 ticks may return Continue; the 13th fails the test instead of
        // letting it hang. The early return leaves ended and end at their defaults and skips the
        // backward trace.
        if (++ticks > out.moves) {
            ADD_FAILURE() << where << ": the forward trace does not end";
            return out;
        }
    }
    // The tick that ended the loop was not painted inside it.
    paint();
    out.ended = model.state().ended;
    // Must be taken before the rewind, which changes the same model.
    out.end = table::stateRecord(model, front);
    driver.rewindPressed();
    ticks = 0;
    while (driver.backwardTick() == replay::TickResult::Continue) {
        paint();
        if (++ticks > out.moves) {
            ADD_FAILURE() << where << ": the backward trace does not end";
            return out;
        }
    }
    EXPECT_EQ(model.played(), 0) << where;
    EXPECT_TRUE(model.state() == start) << where << ": the backward trace left another state";
    return out;
}

// The game cut-out, written out and opened again, lists the same hands with the same points.
void checkCutOut(const score::ScoreIndex& index, std::size_t row, const score::GameView& view,
                 const std::filesystem::path& file) {
    const std::filesystem::path out = file.parent_path() / "cut-out.mjs";
    score::CutOut::writeGame(index, row, out);
    const score::ScoreIndex again = score::ScoreIndex::open(out);
    // ASSERT leaves only this function, so the caller goes on with the next game.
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
    // With 500 games and a limit of 200, rows 0 to 99 and 400 to 499 are taken. The first test
    // also keeps the subtraction from wrapping below zero when there are few games.
    for (std::size_t g = 0; g < index.gameCount(); ++g)
        if (index.gameCount() <= options.viewedGames || g < options.viewedGames / 2 ||
            g >= index.gameCount() - options.viewedGames / 2)
            rows.push_back(g);

    std::unique_ptr<render::HandPicture> picture;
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
            render::HandPicture* painted = nullptr;
            // Counts over the whole file, not per game, so the painted traces are the first hands
            // met.
            if (traced++ < options.drawnTraces) {
                if (!picture) {
                    picture = std::make_unique<render::HandPicture>();
                    picture->setSheet(render::test::codedSheet());
                }
                picture->setLabels(
                    render::LabelData::fromViews(view, hand.lines, h, view.frontSeat));
                // A negative front seat falls back to seat 0, here and in the trace, while the
                // labels get the value as it is.
                picture->setFront(std::max(view.frontSeat, 0));
                painted = picture.get();
            }
            game.hands.push_back(
                trace(hand.lines, std::max(view.frontSeat, 0), view.threePlayer, painted, where));
        }
        checkCutOut(index, g, view, file);
        // Pushed together with games, so the same position in both lists means the same game, even
        // where middle rows were skipped.
        result.gameRows.push_back(index.gameRows()[g]);
        result.games.push_back(std::move(game));
    }
    EXPECT_EQ(fileHash(file), before) << "the score file changed while it was read";
    return result;
}

} // namespace zuvex::test
