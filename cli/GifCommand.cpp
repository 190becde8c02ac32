// zuvex-cli gif: every position of a hand as one animated picture, drawn by the table renderer.
#include "cli/CliArgs.h"
#include "cli/CliOutput.h"
#include "cli/Commands.h"
#include "cli/TablePicture.h"
#include "cli/TracedHand.h"

#include "codec/SjisCodec.h"
#include "render/HandGif.h"
#include "render/LabelData.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreIndex.h"

#include <cstdio>
#include <optional>
#include <string>

namespace zuvex::cli {

namespace {

// Turns a command line into one filled render::HandGif and a single call that writes it. The
// arguments are checked first, so a mistyped one is reported before the score file is opened.
// openTracedHand then supplies the game view, the hand's record, the game's row and the front row,
// and only after that are the Gui application and the tile sheet set up.
const char* const kGifUsage =
    "gif FILE GAME HAND -o OUT.gif [--front F] [--delay MS] [--scale S] [--sheet BMP]";

// Time per move when --delay is not given, and how much longer the last position stays.
constexpr int kDefaultDelayMs = 500;
constexpr int kLastHoldFactor = 4;
constexpr int kLastHoldMinMs = 2000;
constexpr int kMaxDelayMs = 60000;
constexpr double kMaxScale = 8.0;
constexpr long long kMaxPosition = 1LL << 30;

// A scale factor above 0 and at most kMaxScale.
std::optional<double> scaleFactor(const std::string& arg) {
    // std::stod alone would also take signs, exponents, hex, "inf" and "nan"; admitting only
    // digits and dots keeps them out, so "1e1" is refused.
    if (arg.empty() || arg.size() > 12 || arg.find_first_not_of("0123456789.") != std::string::npos)
        return std::nullopt;
    try {
        const double v = std::stod(arg);
        // Zero passes the character check and is stopped here: "0.0" is refused, "8" accepted,
        // "8.5" refused. A lone "." makes std::stod throw, which ends in the same nullopt.
        if (v > 0 && v <= kMaxScale)
            return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace

int cmdGif(const Args& given) {
    Args args = given;
    CliOutput out(CliOutput::takeSjisFlag(args));
    std::optional<std::string> target, frontArg, delayArg, scaleArg, sheet;
    if (!takeOptions(args,
                     {{"-o", &target},
                      {"--front", &frontArg},
                      {"--delay", &delayArg},
                      {"--scale", &scaleArg},
                      {"--sheet", &sheet}},
                     kGifUsage))
        return 2;
    // FILE, GAME and HAND are counted only after the options are taken out, so options may stand
    // anywhere among them.
    if (!target || args.size() != 3)
        return wrongArguments(args, kGifUsage);
    const auto game = wholeNumber(args[1], 1, kMaxPosition);
    if (!game)
        return badArgument("GAME", args[1], "a whole number from 1", kGifUsage);
    const auto hand = wholeNumber(args[2], 1, kMaxPosition);
    if (!hand)
        return badArgument("HAND", args[2], "a whole number from 1", kGifUsage);
    // An empty optional means a bad value here, so a missing --front needs a value of its own: -1,
    // outside the accepted 0 to 3. It becomes nullopt again for openTracedHand.
    const auto front = frontArg ? wholeNumber(*frontArg, 0, 3) : std::optional<long long>(-1);
    if (!front)
        return badArgument("--front", *frontArg, "a player row from 0 to 3", kGifUsage);
    const auto delay = delayArg ? wholeNumber(*delayArg, 0, kMaxDelayMs)
                                : std::optional<long long>(kDefaultDelayMs);
    if (!delay)
        return badArgument("--delay", *delayArg,
                           "milliseconds, a whole number from 0 to " + std::to_string(kMaxDelayMs),
                           kGifUsage);
    const auto scale = scaleArg ? scaleFactor(*scaleArg) : std::optional<double>(1.0);
    if (!scale)
        return badArgument("--scale", *scaleArg, "a number above 0 and at most 8", kGifUsage);

    int status = 0;
    const auto traced =
        openTracedHand(args[0], *game, *hand,
                       *front >= 0 ? std::optional<long long>(*front) : std::nullopt, out, status);
    if (!traced)
        return status;
    const auto& view = traced->view;
    const auto& record = traced->record;
    const std::size_t row = traced->row;
    const int f = traced->front;

    // Must come before defaultSheet(), which asks Qt for the program's folder and needs the
    // application object for that.
    ensureGuiApplication();
    render::HandGif gif;
    QString sheetError;
    const QString sheetPath = sheet ? QString::fromStdString(*sheet) : defaultSheet();
    if (!gif.sheet.load(sheetPath, &sheetError)) {
        out.error("tile sheet " + sheetPath.toStdString(), codec::toSjis(sheetError));
        return 1;
    }
    gif.record = record.lines;
    gif.front = f;
    gif.sannin = view.threePlayer;
    gif.labels = render::LabelData::fromViews(view, record.lines, row, f);
    gif.delayMs = static_cast<int>(*delay);
    // Reads gif.delayMs, so that must be set first. A delay of 500 gives 2000, 1000 gives 4000,
    // and 0 still holds the last position for 2000; the largest, 60000, gives 240000, well within
    // int.
    gif.lastDelayMs = std::max(kLastHoldMinMs, kLastHoldFactor * gif.delayMs);
    gif.scale = *scale;
    std::string error;
    if (!gif.write(*target, error)) {
        out.error(*target + ": " + error);
        return 1;
    }
    return 0;
}

} // namespace zuvex::cli
