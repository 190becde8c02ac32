// Indexing arbitrary bytes and listing the games: ScoreIndex over the input, every line read back
// through the index, and the line reader with tiny buffers, all compared with the plain line
// rules.
#include "FuzzCheck.h"
#include "InputFile.h"
#include "ReferenceLines.h"

#include "score/ScoreIndex.h"
#include "score/ScoreLayout.h"
#include "score/TextFile.h"

#include <cstdio>
#include <string>

using namespace zuvex;

namespace {

// Reads the whole file line by line and then every line again by seeking to it, with a buffer of
// bufferSize bytes, so that lines and CR LF pairs cross the buffer's end at every place.
void checkReader(const std::filesystem::path& path, std::size_t bufferSize,
                 const std::vector<fuzz::ReferenceLine>& want) {
    score::TextFile file(bufferSize);
    file.open(path);
    std::string line;
    for (const auto& ref : want) {
        FUZZ_CHECK(file.pos() == ref.offset, "line offset");
        FUZZ_CHECK(file.readLine(line), "line missing");
        FUZZ_CHECK(line == ref.text, "line text");
    }
    FUZZ_CHECK(file.atEnd(), "extra text after the last line");
    FUZZ_CHECK(!file.readLine(line) && line.empty(), "read past the end");
    // Backwards, so every seek leaves the buffered range.
    for (auto it = want.rbegin(); it != want.rend(); ++it) {
        file.seek(it->offset);
        FUZZ_CHECK(file.readLine(line) && line == it->text, "line read after a seek");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = fuzz::InputFile::write("index.txt", data, size);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto want = fuzz::referenceLines(bytes);

    const score::ScoreIndex index = score::ScoreIndex::open(path);
    FUZZ_CHECK(index.ok(), "a readable file gave an error");
    FUZZ_CHECK(index.lineCount() == static_cast<std::int64_t>(want.size()), "line count");
    FUZZ_CHECK(index.gameRows().size() == index.gameCount(), "one row per game");

    score::TextFile file;
    file.open(path);
    // Hands before the first game header (or in a text without one) are row 0, a game of their
    // own; the game headers follow it.
    const std::size_t loose = index.gameCount() > 0 && !index.headed(0) ? 1 : 0;
    for (std::size_t g = 1; g < index.gameCount(); ++g)
        FUZZ_CHECK(index.headed(g), "only row 0 can hold hands outside any game");
    if (loose == 1)
        FUZZ_CHECK(index.gameLine(0) >= 1 &&
                       (index.gameCount() == 1 || index.gameLine(0) < index.gameLine(1)),
                   "hands outside any game stand before the first game");
    std::size_t games = loose;
    for (std::size_t i = 0; i < want.size(); ++i) {
        const std::int64_t line = static_cast<std::int64_t>(i) + 1;
        FUZZ_CHECK(index.linePos(file, line) == want[i].offset, "LinePos entry");
        if (score::layout::isGameHeader(want[i].text)) {
            FUZZ_CHECK(games < index.gameCount() && index.gameLine(games) == line,
                       "game header not listed");
            char number[32];
            std::snprintf(number, sizeof number, "%7lld:", static_cast<long long>(line));
            FUZZ_CHECK(index.gameRows()[games].rfind(number, 0) == 0, "game row number");
            ++games;
        }
    }
    FUZZ_CHECK(games == index.gameCount(), "a game row without a header");

    std::string text;
    for (std::size_t i = 0; i < want.size(); ++i) {
        FUZZ_CHECK(index.getPosText(file, static_cast<std::int64_t>(i) + 1, text), "GetPosText");
        FUZZ_CHECK(text == want[i].text, "GetPosText text");
    }
    // Backwards: every line found again from the kept offset before it.
    for (std::size_t i = want.size(); i-- > 0;) {
        FUZZ_CHECK(index.getPosText(file, static_cast<std::int64_t>(i) + 1, text) &&
                       text == want[i].text,
                   "GetPosText backwards");
    }
    FUZZ_CHECK(!index.getPosText(file, 0, text) && text.empty(), "line 0");
    FUZZ_CHECK(!index.getPosText(file, index.lineCount() + 1, text) && text.empty(),
               "line past the end");

    // Tiny buffers on small inputs; on large ones they would cost a system call a byte.
    const std::size_t small = (size <= 2048 ? 1 : 61) + (size == 0 ? 0 : data[0] % 23);
    checkReader(path, small, want);
    return 0;
}
