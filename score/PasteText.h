#pragma once
// Score text taken from the clipboard: the check that it is score text, and the temporary file
// that holds it while it is the current score text.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zuvex::score {

class PasteText {
public:
    // PasteCheck: true when text (CP932 bytes) contains "[表ドラ]" and either "===== " and
    // "持点" (a game) or a move line's "* " (hands cut out without their game), each anywhere.
    // Otherwise the caller shows "クリップボードの内容が牌譜データではありません".
    static bool looksLikeScore(std::string_view text);

    // The lines of text, split at CR, CR LF or LF; a line end at the very end gives no extra
    // empty line (as an edit control holds the text).
    static std::vector<std::string> splitLines(std::string_view text);

    // Writes every line of text followed by CR LF to path, whole or not at all: the bytes go to
    // a new file beside path that then replaces it. Throws ScoreError when that fails; path is
    // then left as it was.
    static void writeTempFile(const std::filesystem::path& path, std::string_view text);
};

} // namespace zuvex::score
