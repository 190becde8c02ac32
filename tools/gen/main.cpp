// zuvex-gen: writes generated score text (CP932, CR LF) to a file.
#include "tools/gen/ScoreGenerator.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

namespace {

constexpr const char* Usage =
    "usage: zuvex-gen [--seed S] [--games G] [--min-lines N] [--three-player-percent P]\n"
    "                 [--riichi-left-out-percent P] [--other-writer-percent P]\n"
    "                 [--no-red-fives] -o OUT\n"
    "\n"
    "Writes generated mahjong score text in the 東風荘 layout (Shift-JIS/CP932, CR LF) to OUT\n"
    "('-' for standard output). The same options always give the same bytes.\n"
    "\n"
    "  --seed S                   seed of the generator (default 1)\n"
    "  --games G                  write at least G games (default 1)\n"
    "  --min-lines N              then add games until the file has at least N lines\n"
    "  --three-player-percent P   chance in percent that a game has three players (default 25)\n"
    "  --riichi-left-out-percent P  chance in percent that a game's hand headers leave the\n"
    "                             riichi payments out (default 0)\n"
    "  --other-writer-percent P   chance in percent that a game is written as other clients\n"
    "                             write it: name/rank/sex names, seat-order headers without\n"
    "                             the riichi payments, no \"三人\" in titles (default 0)\n"
    "  --no-red-fives             no red fives (5M, 5P, 5S)\n"
    "  -o OUT                     the file to write\n"
    "  --help                     this text\n";

// Parses a decimal number that must fill the whole text and lie from low to high, both included.
// For "12x" the scan stops at the x, so *end is not the terminator; for "" end stays at text. Both
// are refused, and value is left untouched on failure.
bool parseNumber(const char* text, long long low, long long high, long long& value) {
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < low || v > high)
        return false;
    value = v;
    return true;
}

// Exit status 2 marks a wrong command line; failures to open or write the output give 1.
int usageError(const std::string& message) {
    std::fprintf(stderr, "zuvex-gen: %s\n%s", message.c_str(), Usage);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    zuvex::gen::GeneratorOptions options;
    std::string output;
    // Arguments are taken from left to right, so a repeated option's last value wins, and --help
    // answers at once without looking at what follows it.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (arg == "--no-red-fives") {
            options.redFives = false;
            continue;
        }
        // The option is checked before its value is fetched, so an unknown option is reported as
        // such even as the last argument. It also means the final else below sees just the three
        // percent options.
        const bool takesValue = arg == "--seed" || arg == "--games" || arg == "--min-lines" ||
                                arg == "--three-player-percent" ||
                                arg == "--riichi-left-out-percent" ||
                                arg == "--other-writer-percent" || arg == "-o";
        if (!takesValue)
            return usageError("unknown option '" + arg + "'");
        if (i + 1 >= argc)
            return usageError("'" + arg + "' needs a value");
        // Steps over the value, so the loop does not read it as an option; the "-" of "-o -"
        // depends on this.
        const char* value = argv[++i];
        long long n = 0;
        if (arg == "-o") {
            output = value;
        } else if (arg == "--seed") {
            // Any 64-bit value; negative numbers wrap around like their unsigned counterparts.
            errno = 0;
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(value, &end, 10);
            if (errno != 0 || end == value || *end != '\0')
                return usageError("--seed needs a whole number");
            options.seed = seed;
        } else if (arg == "--games") {
            if (!parseNumber(value, 0, 100000000, n))
                return usageError("--games needs a whole number from 0 to 100000000");
            // The upper bound of 100000000 fits an int, so the cast loses nothing.
            options.games = static_cast<int>(n);
        } else if (arg == "--min-lines") {
            if (!parseNumber(value, 0, 4000000000000LL, n))
                return usageError("--min-lines needs a whole number of 0 or more");
            options.minLines = n;
        } else {
            // The conditional below yields a reference to the chosen field, so one assignment
            // serves the three percent options.
            if (!parseNumber(value, 0, 100, n))
                return usageError(arg + " needs a whole number from 0 to 100");
            (arg == "--three-player-percent"      ? options.threePlayerPercent
             : arg == "--riichi-left-out-percent" ? options.riichiLeftOutPercent
                                                  : options.otherWriterPercent) =
                static_cast<int>(n);
        }
    }
    // Checked after the loop because -o may stand anywhere.
    if (output.empty())
        return usageError("-o OUT is required");

    // Opened once the whole command line has passed, so a usage error does not truncate an
    // existing file. Binary mode keeps the CR LF bytes as written.
    std::FILE* file = output == "-" ? stdout : std::fopen(output.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "zuvex-gen: cannot open '%s': %s\n", output.c_str(),
                     std::strerror(errno));
        return 1;
    }
    // Static because the stream goes on using the buffer until it is closed, which for stdout is
    // after main has returned. setvbuf has to come before the first output.
    static char buffer[1 << 20];
    std::setvbuf(file, buffer, _IOFBF, sizeof buffer);
    try {
        zuvex::gen::writeScoreText(options, file);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zuvex-gen: %s: %s\n", output.c_str(), e.what());
        if (file != stdout)
            std::fclose(file);
        return 1;
    }
    // Buffered text may reach the disk only here, so a full disk can show up this late; the result
    // decides the exit status.
    const bool closed = file == stdout ? std::fflush(file) == 0 : std::fclose(file) == 0;
    if (!closed) {
        std::fprintf(stderr, "zuvex-gen: cannot write '%s': %s\n", output.c_str(),
                     std::strerror(errno));
        return 1;
    }
    return 0;
}
