#pragma once
// What the readers of score text share: the bytes that end lines and the text, opening a file
// for reading, and failing with the system's reason.
#include <filesystem>

namespace zuvex::score {

// A line ends at CR, at CR LF or at a lone LF; 0x1A ends the text.
constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kEndOfText = '\x1A';

// Throws ScoreError "what: <the system's text for err>".
[[noreturn]] void failWith(const char* what, int err);

// Opens path for reading (not inherited by child programs) and returns the descriptor. Throws
// ScoreError "cannot open the file: …" when it cannot, also for a folder.
int openForReading(const std::filesystem::path& path);

} // namespace zuvex::score
