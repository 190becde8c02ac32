// zuvex-cli: the score library, the hand model, the table and its painter without a window.
#include "cli/Commands.h"
#include "stats/StatsColumns.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Printed through fputs or as a %s argument, not as a format itself, so the "%7d:%s" in the list
// entry stands with single percent signs. Used as a format, it would read arguments that are not
// there.
const char* const kUsage =
    "usage: zuvex-cli COMMAND [ARGS]\n"
    "\n"
    "Commands (GAME and HAND are 1-based positions in the game list and hand list):\n"
    "  list FILE                        the game list rows, \"%7d:%s\" (line number: title)\n"
    "  game FILE GAME [--user NAME]     the game view: \"players:\" and the player rows,\n"
    "                                   \"ranking:\" and the ranking rows, \"hands:\" and the\n"
    "                                   hand rows, \"front: F\" (the player row that holds NAME,\n"
    "                                   0-based, or -1), \"result: R\" (0 with a result section,\n"
    "                                   -1 without), then \"points n: v0 v1 ... vH\" for each\n"
    "                                   player n (1-based): points before each hand, then the\n"
    "                                   final total\n"
    "  hand FILE GAME HAND              the hand record lines\n"
    "  cut FILE GAME [HAND] -o OUT      write the game (or hand) cut-out file, CR LF lines\n"
    "  trace FILE GAME HAND [--front F] [--forward K] [--back J] [--png OUT [--sheet BMP]]\n"
    "        [--analysis]               play a hand and print the replay state: F (0 to 3,\n"
    "                                   below the number of players) is the player row seated\n"
    "                                   in front, K moves forward (all by default), then J\n"
    "                                   back; --png draws the table (BMP: the tile sheet);\n"
    "                                   --analysis adds each player's shanten, waits with\n"
    "                                   their unseen counts, and furiten\n"
    "  stats FILE [--player NAME] [--format text|csv|json] [--since DATE] [--until DATE]\n"
    "                                   every player's record, one row per player and table\n"
    "                                   size, most games first: text is a table, csv has a\n"
    "                                   header row, json is an array of objects keyed by the\n"
    "                                   column names (always UTF-8). NAME keeps that player's\n"
    "                                   rows; DATE (YYYY/MM/DD or YYYY-MM-DD, both ends\n"
    "                                   included) limits the games by the date in their\n"
    "                                   title (games without one always count)\n"
    "  gif FILE GAME HAND -o OUT.gif [--front F] [--delay MS] [--scale S] [--sheet BMP]\n"
    "                                   every position of the hand as an animated GIF: the\n"
    "                                   starting table, then one frame per move (MS each, 0 to\n"
    "                                   60000, 500 by default), the last held four times as\n"
    "                                   long (at least 2 s), drawn S times the table's size\n"
    "                                   (above 0, at most 8; 1 by default); F as for trace\n"
    "  export FILE GAME [HAND] [-o OUT] the game (or one hand) as tenhou.net/6 JSON, UTF-8\n"
    "  export FILE --all [-o OUT]       every game of the file, one JSON object per line\n"
    "\n"
    "Output is UTF-8; --sjis (any command) prints the score text's Shift-JIS bytes unchanged\n"
    "and takes NAME as Shift-JIS bytes.\n"
    "When a score change or headline number is not an integer, game prints what it built up to\n"
    "that hand and then the error.\n"
    "A file that holds no game and no hand is an error.\n"
    "Errors go to stderr. Exit status: 0 success, 1 error (a file, a game, hand or player\n"
    "it does not hold), 2 usage error (a bad argument, named with its allowed values).\n"
    "--help (or -h) after any command prints this text.\n";

// The usage text, then the stats columns with what each holds.
void printUsage(std::FILE* to) {
    std::fputs(kUsage, to);
    std::fputs("\nstats columns (csv header and json keys, in this order; counts are integers,\n"
               "the rest decimals, empty in csv, null in json and \"-\" in the table where\n"
               "their count is 0):\n",
               to);
    // The rows come from the column table itself, so the help follows it when a column is added.
    // The precision passes each text's own length, so no terminating zero is needed; a name of 5
    // characters is padded to 14, and one longer than 14 is printed whole.
    for (const auto& c : zuvex::stats::statsColumns())
        std::fprintf(to, "  %-14.*s %.*s\n", static_cast<int>(c.name.size()), c.name.data(),
                     static_cast<int>(c.meaning.size()), c.meaning.data());
}

// Runs the command line; its exit status.
int run(int argc, char** argv) {
    // The count is tested first because argv[1] is a null pointer when no command was given, and
    // strcmp must not see it.
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        // Help that was asked for is normal output with status 0. A missing command prints the
        // same text to stderr with status 2, which keeps it out of a pipe or redirected file.
        printUsage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    const std::string cmd = argv[1];
    // Skips the program name and the command: for "game F 2", argc is 4 and the arguments are F
    // and 2.
    zuvex::cli::Args args(argv + 2, argv + argc);
    // The whole list is searched before the command is looked at, so help wins over everything
    // else on the line: "nosuch -h" prints the usage with status 0, and so does a -h standing
    // where an option's value belongs.
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            printUsage(stdout);
            return 0;
        }
    }
    // Names match exactly, case included. The status a command returns passes through unchanged to
    // main, so a new command needs a line here as well as its entry in the usage text.
    if (cmd == "list")
        return zuvex::cli::cmdList(args);
    if (cmd == "game")
        return zuvex::cli::cmdGame(args);
    if (cmd == "hand")
        return zuvex::cli::cmdHand(args);
    if (cmd == "cut")
        return zuvex::cli::cmdCut(args);
    if (cmd == "trace")
        return zuvex::cli::cmdTrace(args);
    if (cmd == "stats")
        return zuvex::cli::cmdStats(args);
    if (cmd == "gif")
        return zuvex::cli::cmdGif(args);
    if (cmd == "export")
        return zuvex::cli::cmdExport(args);
    // Prints the usage text alone, without the stats columns that printUsage adds.
    std::fprintf(stderr, "zuvex-cli: unknown command '%s'\n%s", cmd.c_str(), kUsage);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // The status is returned rather than ending the program inside run, so the output check below
    // covers the usage text as well.
    const int status = run(argc, argv);
    // Whatever a command wrote to standard output must have arrived: a full disk or a closed
    // device shows as a stream error, often only at this last flush.
    errno = 0;
    // Both tests are needed: fflush reports the bytes still in the buffer, while ferror remembers
    // a write that failed earlier, when this flush may have nothing left to send.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        // When only the remembered flag is set, errno is still the 0 stored above, and EIO gives
        // the message a general input/output error instead of "Success".
        std::fprintf(stderr, "zuvex-cli: standard output: %s\n",
                     std::strerror(errno != 0 ? errno : EIO));
        // Lost output overrides the command's own status, so a script does not take a cut-off
        // result for a whole one.
        return 1;
    }
    return status;
}
