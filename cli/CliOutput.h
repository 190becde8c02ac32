#pragma once
// Output of zuvex-cli: score text is CP932 bytes; the terminal gets UTF-8, or the bytes unchanged
// with --sjis.
#include "cli/Commands.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace zuvex::cli {

class CliOutput {
public:
    // Removes every "--sjis" from args; true when there was one.
    static bool takeSjisFlag(Args& args);

    // Writes to out (stdout by default) as UTF-8, or unchanged when sjis is true.
    explicit CliOutput(bool sjis, std::FILE* out = stdout);
    // Flushes what is still pending.
    ~CliOutput();
    CliOutput(const CliOutput&) = delete;
    CliOutput& operator=(const CliOutput&) = delete;

    bool sjis() const { return sjis_; }

    // Writes bytes (CP932) and a "\n". Lines are converted and written in batches: a long
    // listing converts once per batch, not once per line.
    void line(std::string_view bytes);

    // Writes out the lines still pending.
    void flush();

    // Writes an error to stderr: "zuvex-cli: " then what (plain text, UTF-8 as given), and,
    // when message is not empty, ": " and message (CP932, converted like a line).
    void error(std::string_view what, std::string_view message = {});

    // A command-line argument as CP932: converted from UTF-8, or unchanged with --sjis.
    std::string argument(std::string_view utf8) const;

private:
    std::string convert(std::string_view bytes) const;

    bool sjis_;
    std::FILE* out_;
    std::string pending_;
};

} // namespace zuvex::cli
