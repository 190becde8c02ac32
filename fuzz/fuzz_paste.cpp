// The paste path over arbitrary clipboard text: the check that it is score text, the split into
// lines, the temporary file, and the index built over that file, which must give back exactly the
// lines that were pasted.
#include "FuzzCheck.h"
#include "InputFile.h"

#include "score/PasteText.h"
#include "score/ScoreIndex.h"
#include "score/ScoreLayout.h"
#include "score/SjisText.h"
#include "score/TextFile.h"

#include <string>

using namespace zuvex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const bool looks = score::PasteText::looksLikeScore(text);
    // A game ("===== " and 持点) or hands cut out without their game (a move line's "* "), each
    // with a dora line.
    FUZZ_CHECK(looks == (score::sjisContains(text, score::layout::kDora) &&
                         ((score::sjisContains(text, score::layout::kGameMarker) &&
                           score::sjisContains(text, score::layout::kMochiten)) ||
                          score::sjisContains(text, "* "))),
               "paste check");

    const auto lines = score::PasteText::splitLines(text);
    std::size_t bytes = 0;
    for (const auto& l : lines) {
        FUZZ_CHECK(l.find_first_of("\r\n") == std::string::npos, "a line end inside a line");
        bytes += l.size();
    }
    FUZZ_CHECK(bytes <= size, "more bytes than were pasted");

    const auto path = fuzz::InputFile::folder() / "paste.tmp";
    score::PasteText::writeTempFile(path, text);
    const score::ScoreIndex index = score::ScoreIndex::open(path);
    FUZZ_CHECK(index.ok(), "the temporary file could not be read back");

    // 0x1A ends the text when it is read back; every line before it comes back unchanged.
    std::size_t expected = 0;
    while (expected < lines.size() && lines[expected].find('\x1A') == std::string::npos)
        ++expected;
    if (expected < lines.size() && lines[expected].find('\x1A') != 0)
        ++expected; // the line that holds the 0x1A keeps its bytes before it
    FUZZ_CHECK(index.lineCount() == static_cast<std::int64_t>(expected), "lines read back");

    score::TextFile file;
    file.open(path);
    std::string line;
    for (std::size_t i = 0; i < expected; ++i) {
        FUZZ_CHECK(index.getPosText(file, static_cast<std::int64_t>(i) + 1, line), "read back");
        const std::string& want = lines[i];
        FUZZ_CHECK(line == want.substr(0, want.find('\x1A')), "a pasted line changed");
    }
    return 0;
}
