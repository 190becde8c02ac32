#pragma once
// Line-by-line output of score text: CR LF after every line, a running line count, move lines
// wrapped like the service wraps them, and a buffer that goes to the sink in large pieces.
#include "tools/gen/TextSink.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zuvex::gen {

class ScoreWriter {
public:
    explicit ScoreWriter(TextSink& sink);

    // The line being written: append to it, then call endLine().
    std::string& out() { return buffer_; }
    void endLine();
    void writeLine(std::string_view text) {
        buffer_ += text;
        endLine();
    }
    // Move lines "    * t1 t2 ...": tokens (separated by single blanks) fill each line up to
    // 78 bytes; a line holds at least one token.
    void writeMoves(std::string_view tokens);

    // Lines ended so far.
    std::int64_t lines() const { return lines_; }
    // Hands everything written so far to the sink.
    void flush();

private:
    static constexpr std::size_t MoveLineWidth = 78;
    static constexpr std::size_t FlushSize = 1 << 16;

    TextSink& sink_;
    std::string buffer_;
    std::int64_t lines_ = 0;
};

} // namespace zuvex::gen
