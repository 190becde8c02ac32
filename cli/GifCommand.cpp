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

const char* const kGifUsage =
    "gif FILE GAME HAND -o OUT.gif [--front F] [--delay MS] [--scale S] [--sheet BMP]";

// Time per move when --delay is not given, and how much longer the last position stays.
constexpr int kDefaultDelayMs = 500;
constexpr int kLastHoldFactor = 4;
constexpr int kLastHoldMinMs = 2000;
constexpr int kMaxDelayMs = 60000;
constexpr double kMaxScale = 8.0;

int usage() {
    std::fprintf(stderr, "usage: zuvex-cli %s\n", kGifUsage);
    return 2;
}

// A whole number 0..limit written as plain digits.
std::optional<int> count(const std::optional<std::string>& arg, int limit) {
    if (!arg || arg->empty() || arg->size() > 9 ||
        arg->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int v = std::stoi(*arg);
    return v <= limit ? std::optional<int>(v) : std::nullopt;
}

// A scale factor above 0 and at most kMaxScale.
std::optional<double> scaleFactor(const std::string& arg) {
    if (arg.empty() || arg.size() > 12 || arg.find_first_not_of("0123456789.") != std::string::npos)
        return std::nullopt;
    try {
        const double v = std::stod(arg);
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
    if (!takeOption(args, "-o", target) || !takeOption(args, "--front", frontArg) ||
        !takeOption(args, "--delay", delayArg) || !takeOption(args, "--scale", scaleArg) ||
        !takeOption(args, "--sheet", sheet) || !target || args.size() != 3)
        return usage();
    const auto game = count(args[1], 1 << 30);
    const auto hand = count(args[2], 1 << 30);
    const auto front = frontArg ? count(frontArg, 3) : std::optional<int>(-1);
    const auto delay =
        delayArg ? count(delayArg, kMaxDelayMs) : std::optional<int>(kDefaultDelayMs);
    const auto scale = scaleArg ? scaleFactor(*scaleArg) : std::optional<double>(1.0);
    if (!game || !hand || *game < 1 || *hand < 1 || !front || !delay || !scale)
        return usage();

    int status = 0;
    const auto traced = openTracedHand(args[0], *game, *hand, *front, out, status);
    if (!traced)
        return status;
    const auto& view = traced->view;
    const auto& record = traced->record;
    const std::size_t row = traced->row;
    const int f = traced->front;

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
    gif.sannin = view.sanninFlag;
    gif.labels = render::LabelData::fromViews(view, record.lines, row, f);
    gif.delayMs = *delay;
    gif.lastDelayMs = std::max(kLastHoldMinMs, kLastHoldFactor * *delay);
    gif.scale = *scale;
    std::string error;
    if (!gif.write(*target, error)) {
        out.error(*target + ": " + error);
        return 1;
    }
    return 0;
}

} // namespace zuvex::cli
