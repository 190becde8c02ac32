/*
 * Collects lines in one buffer and hands it to the sink whenever a finished line brings it to
 * 65536 bytes or more. Whatever remains after the last line reaches the sink only through a final
 * flush().
 */
#include "tools/gen/ScoreWriter.h"

namespace zuvex::gen {

ScoreWriter::ScoreWriter(TextSink& sink) : sink_(sink) {
    buffer_.reserve(FlushSize + 4096);
}

void ScoreWriter::endLine() {
    buffer_ += "\r\n";
    ++lines_;
    if (buffer_.size() >= FlushSize)
        flush();
}

void ScoreWriter::writeMoves(std::string_view tokens) {
    constexpr std::string_view Prefix = "    * ";
    std::size_t lineStart = buffer_.size();
    buffer_ += Prefix;
    bool empty = true;
    std::size_t at = 0;
    while (at < tokens.size()) {
        std::size_t end = tokens.find(' ', at);
        if (end == std::string_view::npos)
            end = tokens.size();
        const std::string_view token = tokens.substr(at, end - at);
        // The + 1 is the blank before the token. With the 6-byte prefix, 24 two-byte tokens take
        // 77 bytes; a 25th would make 80 and starts a new line.
        if (!empty && buffer_.size() - lineStart + 1 + token.size() > MoveLineWidth) {
            endLine();
            // Read again because endLine() may have emptied the buffer.
            lineStart = buffer_.size();
            buffer_ += Prefix;
            empty = true;
        }
        if (!empty)
            buffer_ += ' ';
        buffer_ += token;
        empty = false;
        at = end + 1;
    }
    endLine();
}

void ScoreWriter::flush() {
    if (!buffer_.empty())
        sink_.write(buffer_.data(), buffer_.size());
    buffer_.clear();
}

} // namespace zuvex::gen
