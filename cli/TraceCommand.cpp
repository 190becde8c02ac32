// zuvex-cli trace: builds the move list of one hand, plays it with the playback driver (forward
// ticks, then backward ticks as while rewind is held) and prints the state lines of
// each position.
#include "cli/CliArgs.h"
#include "cli/CliOutput.h"
#include "cli/Commands.h"
#include "cli/PictureOutput.h"
#include "cli/TraceDrawing.h"
#include "cli/TracedHand.h"

#include "replay/HandAnalysis.h"
#include "replay/HandModel.h"
#include "replay/SeatRotation.h"
#include "replay/TraceDriver.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"
#include "table/StateLines.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace zuvex::cli {

namespace {

const char* const kTraceUsage =
    "trace FILE GAME HAND [--front F] [--forward K] [--back J] [--png OUT [--sheet BMP]] "
    "[--analysis]";

int usage() {
    std::fprintf(stderr, "usage: zuvex-cli %s\n", kTraceUsage);
    return 2;
}

constexpr long long kMaxCount = 1LL << 40;

// Takes the whole-number option name out of args into value, checked against low..high. False
// after reporting a missing or bad value.
bool takeNumber(Args& args, const char* name, long long low, long long high, const char* allowed,
                std::optional<long long>& value) {
    std::optional<std::string> text;
    if (!takeOptions(args, {{name, &text}}, kTraceUsage))
        return false;
    if (!text)
        return true;
    value = wholeNumber(*text, low, high);
    if (!value)
        badArgument(name, *text, allowed, kTraceUsage);
    return value.has_value();
}

// No picture: the state alone is printed.
class NoPicture : public TraceDrawing {};

// Chooses the drawing of the run from args, taking out the options it reads. Drawings that
// make a picture plug in here with their own options. Returns nullptr, with status set, when
// their options are wrong.
std::unique_ptr<TraceDrawing> chooseDrawing(Args& args, const TraceSetup& setup, CliOutput& out,
                                            int& status) {
    status = 2;
    std::optional<std::string> png, sheet;
    if (!takeOptions(args, {{"--png", &png}, {"--sheet", &sheet}}, kTraceUsage))
        return nullptr;
    if (sheet && !png) {
        std::fprintf(stderr, "zuvex-cli: --sheet goes with --png\n");
        usage();
        return nullptr;
    }
    status = 0;
    if (!png)
        return std::make_unique<NoPicture>();
    return pngDrawing(*png, sheet, setup, out, status);
}

// Per player of the record, in player order: shanten, improving tiles with their unseen counts,
// furiten.
void printAnalysis(CliOutput& out, const replay::HandAnalysis& analysis, bool sannin) {
    for (int player = 1; player <= replay::playerCount(sannin); ++player) {
        const auto& a = analysis.seat(replay::Seat{player - 1});
        const std::string n = std::to_string(player);
        std::string waits;
        for (const auto& w : a.waits()) {
            if (!waits.empty())
                waits += ' ';
            waits += replay::kindCode(w.kind);
            waits += ':' + std::to_string(w.unseen);
        }
        out.line("shanten " + n + ": " + std::to_string(a.shanten));
        out.line("waits " + n + ": " + waits);
        out.line("furiten " + n + ": " + (a.furiten ? "1" : "0"));
    }
}

} // namespace

int cmdTrace(const Args& given) {
    if (std::find(given.begin(), given.end(), "--png") != given.end())
        if (const auto status = handOffPictureRun("trace", given))
            return *status;
    Args args = given;
    CliOutput out(CliOutput::takeSjisFlag(args));
    std::optional<long long> front, forward, back;
    const auto withAnalysis = std::find(args.begin(), args.end(), "--analysis");
    const bool analysis = withAnalysis != args.end();
    if (analysis)
        args.erase(withAnalysis);
    if (!takeNumber(args, "--front", 0, 3, "a player row from 0 to 3", front) ||
        !takeNumber(args, "--forward", 0, kMaxCount, "a whole number of moves from 0", forward) ||
        !takeNumber(args, "--back", 0, kMaxCount, "a whole number of moves from 0", back))
        return 2;
    if (args.size() < 3)
        return wrongArguments(args, kTraceUsage);
    const auto game = wholeNumber(args[1], 1, kMaxCount);
    if (!game)
        return badArgument("GAME", args[1], "a whole number from 1", kTraceUsage);
    const auto hand = wholeNumber(args[2], 1, kMaxCount);
    if (!hand)
        return badArgument("HAND", args[2], "a whole number from 1", kTraceUsage);

    int status = 0;
    const auto traced = openTracedHand(args[0], *game, *hand, front, out, status);
    if (!traced)
        return status;
    const auto& view = traced->view;
    const auto& record = traced->record;
    const int f = traced->front;

    const TraceSetup setup{traced->index, view, traced->row, f};
    auto drawing = chooseDrawing(args, setup, out, status);
    if (!drawing)
        return status;
    if (args.size() != 3)
        return wrongArguments(args, kTraceUsage);

    // The driver's model holds the position printed and painted.
    replay::TraceDriver driver;
    const auto built = driver.start(record.lines, view.threePlayer);
    if (!built.ok()) {
        out.error("the move list cannot be built", built.error);
        return 1;
    }
    for (long long k = 0; !forward || k < *forward; ++k)
        if (driver.forwardTick() == replay::TickResult::Stop)
            break;
    if (back && *back > 0) {
        driver.rewindPressed();
        for (long long j = 0; j < *back; ++j)
            if (driver.backwardTick() == replay::TickResult::Stop)
                break;
        driver.rewindReleased();
    }
    drawing->showPosition(std::max(0, driver.nextMove()));
    const replay::HandModel& model = driver.model();
    for (const auto& line : table::stateLines(table::stateRecord(model, f), driver.nextMove()))
        out.line(line);
    if (analysis) {
        replay::HandAnalysis hands;
        hands.update(model.state(), model.moves(), model.played());
        printAnalysis(out, hands, view.threePlayer);
        drawing->showAnalysis(hands);
    }
    return drawing->finish(out);
}

} // namespace zuvex::cli
