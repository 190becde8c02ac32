#include "score/CutOut.h"

#include "score/OutputFile.h"
#include "score/ScoreError.h"
#include "score/ScoreLayout.h"

#include <cstring>
#include <functional>

namespace zuvex::score {

namespace {

// Reads the game's header line and every following line up to the next game header or the end
// of the text, handing each to sink.
void walkGame(const ScoreIndex& index, TextFile& file, std::size_t gameRow,
              const std::function<void(std::string_view)>& sink) {
    std::string line;
    if (!index.getPosText(file, index.gameLine(gameRow), line))
        return;
    sink(line);
    std::string_view next;
    while (file.readLine(next)) {
        if (layout::isGameHeader(next))
            break;
        sink(next);
    }
}

// Header line and player line of a game.
std::vector<std::string> gameHead(const ScoreIndex& index, std::size_t gameRow) {
    if (gameRow >= index.gameCount())
        throw ScoreError("no such game");
    TextFile file;
    file.open(index.path());
    std::vector<std::string> lines;
    std::string line;
    const std::int64_t header = index.gameLine(gameRow);
    for (std::int64_t n = header; n <= header + 1; ++n)
        if (index.getPosText(file, n, line))
            lines.push_back(line);
    return lines;
}

// A cut-out file being written, whole or not at all; every failure becomes a ScoreError.
class CutOutFile {
public:
    CutOutFile(const ScoreIndex& index, const std::filesystem::path& out) : out_(out.string()) {
        std::error_code ec;
        // Replacing the score file being read would pull the text from under its index.
        if (std::filesystem::equivalent(index.path(), out, ec))
            throw ScoreError("the cut-out would overwrite the score file it is cut from");
        std::string error;
        if (!file_.open(out, error))
            throw ScoreError("cannot create the cut-out file " + out_ + ": " + error);
    }

    void line(std::string_view text) {
        if (!file_.write(text) || !file_.write("\r\n"))
            fail(std::strerror(file_.failure()));
    }

    // Writes out, syncs and puts the file in place; a full disk often shows only here.
    void finish() {
        std::string error;
        if (!file_.commit(error))
            fail(error);
    }

private:
    [[noreturn]] void fail(const std::string& reason) const {
        throw ScoreError("cannot write the cut-out file " + out_ + ": " + reason);
    }

    std::string out_;
    OutputFile file_;
};

} // namespace

std::vector<std::string> CutOut::handLines(const ScoreIndex& index, std::size_t gameRow,
                                           const HandView& hand) {
    std::vector<std::string> lines = gameHead(index, gameRow);
    // Hands outside any game have no header lines to repeat; a game without its player line
    // repeats only its header.
    if (!index.headed(gameRow))
        lines.clear();
    else if (lines.size() == 2 && layout::isHandHeader(lines[1]))
        lines.pop_back();
    // A missing hand header is not made up.
    const std::size_t skip = hand.hasHeader || hand.lines.empty() ? 0 : 1;
    lines.insert(lines.end(), hand.lines.begin() + static_cast<std::ptrdiff_t>(skip),
                 hand.lines.end());
    return lines;
}

std::vector<std::string> CutOut::gameLines(const ScoreIndex& index, std::size_t gameRow) {
    if (gameRow >= index.gameCount())
        throw ScoreError("no such game");
    TextFile source;
    source.open(index.path());
    std::vector<std::string> lines;
    walkGame(index, source, gameRow, [&](std::string_view l) { lines.emplace_back(l); });
    return lines;
}

std::string CutOut::toText(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) {
        text += l;
        text += "\r\n";
    }
    return text;
}

void CutOut::writeHand(const ScoreIndex& index, std::size_t gameRow, const HandView& hand,
                       const std::filesystem::path& out) {
    const std::vector<std::string> lines = handLines(index, gameRow, hand);
    CutOutFile file(index, out);
    for (const auto& l : lines)
        file.line(l);
    file.finish();
}

void CutOut::writeGame(const ScoreIndex& index, std::size_t gameRow,
                       const std::filesystem::path& out) {
    if (gameRow >= index.gameCount())
        throw ScoreError("no such game");
    // The source is opened first: a missing source must not truncate the target.
    TextFile source;
    source.open(index.path());
    CutOutFile file(index, out);
    walkGame(index, source, gameRow, [&](std::string_view l) { file.line(l); });
    file.finish();
}

} // namespace zuvex::score
