#include "score/ScoreIndex.h"

#include "score/IndexScanner.h"
#include "score/RowFormat.h"
#include "score/ScoreError.h"
#include "score/ScoreLayout.h"
#include "score/SjisText.h"

#include <atomic>

namespace zuvex::score {

std::uint64_t ScoreIndex::nextId() {
    static std::atomic<std::uint64_t> lastId{0};
    return ++lastId;
}

void ScoreIndex::addMarked(std::int64_t n, std::string_view line) {
    if (!layout::isGameHeader(line))
        return;
    gameRows_.push_back(rows::gameRow(n, layout::gameTitle(line)));
    gameLines_.push_back(n);
}

void ScoreIndex::startOn(const std::filesystem::path& path) {
    id_ = nextId();
    path_ = path;
    stamp_ = TextFile::stampOf(path);
}

ScoreIndex ScoreIndex::open(const std::filesystem::path& path) {
    ScoreIndex index;
    index.startOn(path);
    try {
        // Only lines holding "=" can be game headers; the scanner hands on just those.
        IndexScanner().scan(
            path, index.linePos_, layout::kGameMarker.front(),
            [&index](std::int64_t n, std::string_view line) { index.addMarked(n, line); });
        index.addLooseHands();
    } catch (const ScoreError& e) {
        index.error_ = e.what();
    }
    return index;
}

ScoreIndex::Feed::Feed() : index_(std::make_unique<ScoreIndex>()) {
    ScoreIndex* index = index_.get();
    scanner_ = std::make_unique<IndexScanner::Feed>(
        index->linePos_, layout::kGameMarker.front(),
        [index](std::int64_t n, std::string_view line) { index->addMarked(n, line); });
}

ScoreIndex::Feed::~Feed() = default;

void ScoreIndex::Feed::add(const char* bytes, std::size_t len) {
    scanner_->add(bytes, len);
}

ScoreIndex ScoreIndex::Feed::finish(const std::filesystem::path& path) {
    scanner_->finish();
    ScoreIndex& index = *index_;
    index.id_ = nextId();
    index.path_ = path;
    index.stamp_ = TextFile::stampOf(path);
    try {
        index.addLooseHands();
    } catch (const ScoreError& e) {
        index.error_ = e.what();
    }
    return std::move(index);
}

void ScoreIndex::addLooseHands() {
    // As in the game view, the last line of the text starts no hand: a header there would have no
    // outcome line, a dora line there no moves.
    const std::int64_t end = gameLines_.empty() ? lineCount() - 1 : gameLines_.front() - 1;
    if (end < 1)
        return;
    TextFile file;
    file.open(path_);
    std::string line;
    std::int64_t brackets = 0; // lines holding "[" right before this one: starting hands
    for (std::int64_t n = 1; n <= end && getPosText(file, n, line); ++n) {
        std::int64_t first = 0;
        if (layout::isHandHeader(line))
            first = n;
        else if (sjisContains(line, layout::kDora))
            first = layout::headlessHandStart(n, brackets);
        if (first >= 1 && first != n) {
            if (!getPosText(file, first, line))
                return;
            // As in the game view: an outcome line that ends a record itself makes no hand.
            if (layout::endsHandRecord(line)) {
                brackets = 0;
                continue;
            }
        }
        if (first >= 1) {
            // A hand header stands for the title; a hand without one has no title (its outcome
            // line names no game).
            const bool header = layout::isHandHeader(line);
            gameRows_.insert(gameRows_.begin(),
                             rows::gameRow(first, header ? trimLeadingBlanks(line) : ""));
            gameLines_.insert(gameLines_.begin(), first);
            looseFirst_ = true;
            return;
        }
        brackets = sjisContains(line, "[") ? brackets + 1 : 0;
    }
}

ScoreIndex ScoreIndex::stretchOf(std::size_t from, std::size_t to, std::int64_t lineCount) const {
    ScoreIndex part;
    part.path_ = path_;
    part.stamp_ = stamp_;
    part.gameRows_.assign(gameRows_.begin() + static_cast<std::ptrdiff_t>(from),
                          gameRows_.begin() + static_cast<std::ptrdiff_t>(to));
    part.gameLines_.assign(gameLines_.begin() + static_cast<std::ptrdiff_t>(from),
                           gameLines_.begin() + static_cast<std::ptrdiff_t>(to));
    part.looseFirst_ = from == 0 && looseFirst_;
    part.stretch_ = true;
    part.stretchLines_ = lineCount;
    return part;
}

bool ScoreIndex::seekLine(TextFile& file, std::int64_t line) const {
    // A stretch's lines are read from where its reader holds them; any other one is not known.
    if (stretch_) {
        askedUnheld_ = true;
        throw ScoreError(kNotHeld);
    }
    if (file.nextLineIs(id_, line))
        return true;
    checkUnchanged(file);
    std::int64_t skip = 0;
    file.seek(linePos_.seekPoint(line - 1, skip));
    std::string_view passed;
    for (; skip > 0; --skip) {
        if (!file.readLine(passed))
            return false;
    }
    return true;
}

void ScoreIndex::checkUnchanged(const TextFile& file) const {
    // Only a regular file can be compared; a pipe has nothing to compare.
    if (!stamp_.regular)
        return;
    const TextFile::Stamp now = file.stamp();
    const bool same = now.device == stamp_.device && now.inode == stamp_.inode;
    if (!same || now.size < stamp_.size ||
        (now.size == stamp_.size && now.modifiedNs != stamp_.modifiedNs))
        throw ScoreError(kFileChanged);
}

std::string ScoreIndex::changeError() const {
    try {
        TextFile file(1);
        file.open(path_);
        checkUnchanged(file);
    } catch (const ScoreError& e) {
        return e.what();
    }
    return {};
}

std::int64_t ScoreIndex::linePos(TextFile& file, std::int64_t line) const {
    if (line < 1 || line > lineCount())
        return -1;
    if (!seekLine(file, line) || file.atEnd())
        throw ScoreError(kFileChanged);
    return file.pos();
}

bool ScoreIndex::getPosText(TextFile& file, std::int64_t line, std::string& out) const {
    out.clear();
    if (line < 1 || line > lineCount())
        return false;
    if (!seekLine(file, line) || !file.readLine(out))
        throw ScoreError(kFileChanged);
    file.noteNextLine(id_, line + 1);
    return true;
}

std::size_t ScoreIndex::memoryBytes() const {
    std::size_t bytes = linePos_.memoryBytes() + gameLines_.capacity() * sizeof(std::int64_t) +
                        gameRows_.capacity() * sizeof(std::string);
    for (const auto& row : gameRows_)
        bytes += row.capacity();
    return bytes;
}

} // namespace zuvex::score
