// The score commands of zuvex-cli: list, game, hand, cut.
#include "cli/CliArgs.h"
#include "cli/CliOutput.h"
#include "cli/Commands.h"

#include "score/CutOut.h"
#include "score/GameView.h"
#include "score/HandView.h"
#include "score/ScoreError.h"
#include "score/ScoreIndex.h"

#include <cstdio>
#include <optional>
#include <string>

namespace zuvex::cli {

namespace {

using score::GameView;
using score::HandView;
using score::ScoreIndex;

// Four commands that share one course: copy the arguments, take out the flag and options, check
// what is left, index the file with openIndex, then find the game and print it or write it out.
// Positions on the command line count from 1, while rows and vectors inside count from 0. A bad
// GAME or HAND ends with status 2 before the file is opened; a failure in the file, the game or
// the output ends with 1.
const char* const kListUsage = "list FILE";
const char* const kGameUsage = "game FILE GAME [--user NAME]";
const char* const kHandUsage = "hand FILE GAME HAND";
const char* const kCutUsage = "cut FILE GAME [HAND] -o OUT";

// The positions GAME (and HAND) of args[1] (and args[2]); 0 after reporting a bad one.
std::size_t positionArg(const Args& args, std::size_t at, const char* usage) {
    // 0 can stand for a bad argument because positions start at 1. The commands only test for it
    // and later dereference position() on the same text without another check, so this call has to
    // come first.
    if (const auto p = position(args[at]))
        return *p;
    badArgument(at == 1 ? "GAME" : "HAND", args[at], "a whole number from 1", usage);
    return 0;
}

// Opens and indexes file; reports a failure. The index is returned even on a failure so that
// list can still print what was found before a read error.
ScoreIndex openIndex(CliOutput& out, const std::string& file, bool& ok) {
    // ok ends up false in two cases: the index has an error, or it read without one but
    // holdsScoreText turns it down. The second check runs only when the first passes, so a read
    // error is not followed by a second complaint.
    ScoreIndex index = ScoreIndex::open(file);
    ok = index.ok();
    if (!ok)
        out.error(file, index.error());
    else
        ok = holdsScoreText(out, index, file);
    return index;
}

// The game view for the hand commands, and the hand's header line; nullopt after a report.
std::optional<std::int64_t> handLine(CliOutput& out, const ScoreIndex& index, std::size_t row,
                                     std::size_t hand) {
    // hand must be at least 1: 0 would pass the size test and then wrap round in hand - 1. With 8
    // hands, hand 3 gives handLines[2] and hand 9 is reported. A hand listed before a conversion
    // error is still returned, as view.ok() is looked at only when the hand is not found.
    const GameView view = GameView::build(index, row);
    if (hand <= view.handLines.size())
        return view.handLines[hand - 1];
    // A conversion error ends the hand list early: the hands after it cannot be reached.
    if (!view.ok())
        out.error("game " + std::to_string(row + 1), view.error);
    else
        out.error("no hand " + std::to_string(hand) + " in game " + std::to_string(row + 1) +
                  " (it holds " + std::to_string(view.handLines.size()) + ")");
    return std::nullopt;
}

} // namespace

int cmdList(const Args& given) {
    Args args = given;
    CliOutput out(CliOutput::takeSjisFlag(args));
    if (args.size() != 1)
        return wrongArguments(args, kListUsage);
    bool ok = false;
    const ScoreIndex index = openIndex(out, args[0], ok);
    // After a read error the rows found before it are still the list of what was read.
    for (const auto& row : index.gameRows())
        out.line(row);
    // The status still tells of the failure, though the rows were printed.
    return ok ? 0 : 1;
}

int cmdGame(const Args& given) {
    Args args = given;
    CliOutput out(CliOutput::takeSjisFlag(args));
    std::optional<std::string> user;
    if (!takeOptions(args, {{"--user", &user}}, kGameUsage))
        return 2;
    if (args.size() != 2)
        return wrongArguments(args, kGameUsage);
    // Checked before the file is opened, so a mistyped GAME gives the usage status 2, not a file
    // error.
    if (positionArg(args, 1, kGameUsage) == 0)
        return 2;
    bool ok = false;
    const ScoreIndex index = openIndex(out, args[0], ok);
    if (!ok)
        return 1;
    const auto row = gameRow(out, index, *position(args[1]));
    if (!row)
        return 1;
    score::GameViewOptions options;
    // The flag is set apart from the name, so that leaving out --user differs from giving an empty
    // name.
    if (user) {
        options.useUserName = true;
        options.userName = out.argument(*user);
    }
    const GameView view = GameView::build(index, *row, options);

    out.line("players:");
    for (const auto& r : view.playerRows)
        out.line(r);
    out.line("ranking:");
    for (const auto& r : view.rankingRows)
        out.line(r);
    out.line("hands:");
    for (const auto& r : view.handRows)
        out.line(r);
    out.line("front: " + std::to_string(view.frontSeat));
    out.line("result: " + std::to_string(view.resultState));
    // Players are numbered from 1 in the output, and one without points gets no line, so the
    // numbers can have gaps. Points 25000 and 33000 for n = 0 print as "points 1: 25000 33000".
    for (int n = 0; n < view.playerCount; ++n) {
        const auto& points = view.pointTable[static_cast<std::size_t>(n)];
        if (points.empty())
            continue;
        std::string text = "points " + std::to_string(n + 1) + ":";
        for (const auto v : points) {
            text += ' ';
            text += std::to_string(v);
        }
        out.line(text);
    }
    // Tested only after printing: what was converted before the error is still shown, and the
    // status becomes 1.
    if (!view.ok()) {
        out.error("game " + args[1], view.error);
        return 1;
    }
    return 0;
}

int cmdHand(const Args& given) {
    Args args = given;
    CliOutput out(CliOutput::takeSjisFlag(args));
    if (args.size() != 3)
        return wrongArguments(args, kHandUsage);
    // The || stops at the first bad position, so one message appears even when both are wrong.
    if (positionArg(args, 1, kHandUsage) == 0 || positionArg(args, 2, kHandUsage) == 0)
        return 2;
    bool ok = false;
    const ScoreIndex index = openIndex(out, args[0], ok);
    if (!ok)
        return 1;
    const auto row = gameRow(out, index, *position(args[1]));
    if (!row)
        return 1;
    const auto header = handLine(out, index, *row, *position(args[2]));
    if (!header)
        return 1;
    // The hand is built from its header line, which handLine looked up in the game view. Lines
    // read before an error are printed ahead of the report.
    const HandView hand = HandView::build(index, *header);
    for (const auto& l : hand.lines)
        out.line(l);
    if (!hand.ok()) {
        out.error(args[0], hand.error);
        return 1;
    }
    return 0;
}

int cmdCut(const Args& given) {
    Args args = given;
    CliOutput out(CliOutput::takeSjisFlag(args));
    std::optional<std::string> target;
    if (!takeOptions(args, {{"-o", &target}}, kCutUsage))
        return 2;
    // Two arguments left mean the whole game, three mean one hand of it; -o has no default and
    // must be given.
    if (!target || args.size() < 2 || args.size() > 3)
        return wrongArguments(args, kCutUsage);
    // The size test guards args[2], which does not exist when a whole game is cut.
    if (positionArg(args, 1, kCutUsage) == 0 ||
        (args.size() == 3 && positionArg(args, 2, kCutUsage) == 0))
        return 2;
    bool ok = false;
    const ScoreIndex index = openIndex(out, args[0], ok);
    if (!ok)
        return 1;
    const auto row = gameRow(out, index, *position(args[1]));
    if (!row)
        return 1;
    // The CutOut writers return nothing that is checked here; their failure arrives as a
    // ScoreError and becomes a message and status 1.
    try {
        if (args.size() == 3) {
            const auto header = handLine(out, index, *row, *position(args[2]));
            if (!header)
                return 1;
            const HandView hand = HandView::build(index, *header);
            // Unlike cmdHand, which prints what it could read, a hand with an error is refused
            // before anything is written to the target.
            if (!hand.ok()) {
                out.error(args[0], hand.error);
                return 1;
            }
            score::CutOut::writeHand(index, *row, hand, *target);
        } else {
            score::CutOut::writeGame(index, *row, *target);
        }
    } catch (const score::ScoreError& e) {
        out.error("cut", e.what());
        return 1;
    }
    return 0;
}

} // namespace zuvex::cli
