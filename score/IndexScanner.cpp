#include "score/IndexScanner.h"

#include "score/LineScanKernels.h"
#include "score/MappedRead.h"
#include "score/ReadOnlyFile.h"
#include "score/TextRules.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zuvex::score {

namespace {

using scan::Carry;
using scan::WalkFn;
using scan::wordBits;
using scan::WordBits;

// The state of one pass. Everything that touches the text's bytes keeps its state here and owns
// nothing with a destructor, so that a read of a mapped page the file has lost can jump out of it
// (see readGuarded); marked lines are handed on between blocks, outside such reads.
class Pass {
public:
    // fd: where bytes of earlier blocks are read again; none where the text is handed over in
    // pieces (the pass then keeps the bytes of the line still open at each block's end).
    Pass(ReadOnlyFile* fd, LinePos& linePos, char mark, WalkFn walk)
        : fd_(fd), linePos_(linePos), mark_(mark), walk_(walk) {}

    // Scans len bytes of text at file offset start, right after the bytes scanned before.
    // Stops at a 0x1A: textEnded() tells, and the text then ends at end().
    void block(const char* p, std::size_t len, std::int64_t start) {
        p_ = p;
        len_ = len;
        start_ = start;
        const std::size_t fullWords = len / 64;
        for (std::size_t w = 0; w < fullWords && !textEnded_;) {
            if (pending_) {
                slowWord(w, wordBits(p + 64 * w, mark_, carry_));
                ++w;
                continue;
            }
            WordBits stop;
            w += walk_(p + 64 * w, fullWords - w, mark_, carry_,
                       start + static_cast<std::int64_t>(64 * w), linePos_, stop);
            if (w < fullWords) {
                slowWord(w, stop);
                ++w;
            }
        }
        if (const std::size_t tail = len % 64; tail != 0 && !textEnded_) {
            // The last word is tested from a copy padded with zeros; no line starts in the
            // padding, and the carry is the last byte of text's.
            char word[64] = {};
            std::memcpy(word, p + 64 * fullWords, tail);
            WordBits b = wordBits(word, mark_, carry_);
            const std::uint64_t valid = (std::uint64_t{1} << tail) - 1;
            b.starts &= valid;
            b.marks &= valid;
            b.ends &= valid;
            carry_.lf = word[tail - 1] == kLF;
            carry_.cr = word[tail - 1] == kCR;
            slowWord(fullWords, b);
        }
    }

    // The block's bytes are about to go (unmapped, or read over): later reads of them, for a
    // marked line still open, go to the file, or without one to the open line's bytes kept here.
    void detach() {
        if (fd_ == nullptr && p_ != nullptr && !linePos_.empty()) {
            const std::int64_t open = linePos_.lastOffset();
            if (open >= start_) {
                kept_.assign(p_ + (open - start_), static_cast<std::size_t>(end() - open));
                keptStart_ = open;
            } else {
                kept_.append(p_, len_);
            }
        }
        p_ = nullptr;
    }

    bool textEnded() const { return textEnded_; }
    // Offset just past the text scanned so far.
    std::int64_t end() const { return start_ + static_cast<std::int64_t>(len_); }

    // At the end of the text: the marked line still open ends there.
    void finish() {
        if (pending_)
            finishMarked(end());
    }

    // The marked lines found so far, in file order: line numbers and places, and their texts one
    // after another in one string (one allocation for all, not one a line).
    struct Marked {
        std::int64_t line;
        std::size_t length;
        std::int64_t offset;
        std::int64_t next;
    };
    const std::vector<Marked>& marked() const { return marked_; }
    const std::string& markedTexts() const { return markedTexts_; }
    void clearMarked() {
        marked_.clear();
        markedTexts_.clear();
    }

private:
    char byteAt(std::int64_t off) {
        if (p_ != nullptr && off >= start_ && off < end())
            return p_[off - start_];
        if (fd_ == nullptr)
            return kept_[static_cast<std::size_t>(off - keptStart_)];
        char c = 0;
        fd_->readAt(&c, 1, off);
        return c;
    }

    // The pending marked line ends before next: the next line's start or the end of the text.
    void finishMarked(std::int64_t next) {
        pending_ = false;
        std::int64_t stop = next;
        if (stop > pendingStart_) {
            const char last = byteAt(stop - 1);
            if (last == kLF || last == kCR)
                --stop;
            if (last == kLF && stop > pendingStart_ && byteAt(stop - 1) == kCR)
                --stop;
        }
        const auto length = static_cast<std::size_t>(stop - pendingStart_);
        // Room first, then a plain copy: the copy is the only step here that reads the text.
        marked_.push_back({pendingLine_, length, pendingStart_, next});
        const std::size_t at = markedTexts_.size();
        markedTexts_.resize(at + length);
        char* text = markedTexts_.data() + at;
        if (p_ != nullptr && pendingStart_ >= start_ && stop <= end()) {
            std::memcpy(text, p_ + (pendingStart_ - start_), length);
            return;
        }
        // A marked line that began in an earlier block (rare: game headers are short) is read
        // again rather than keeping every line's start just in case.
        if (fd_ != nullptr) {
            fd_->readAt(text, length, pendingStart_);
            return;
        }
        const std::int64_t keptEnd = keptStart_ + static_cast<std::int64_t>(kept_.size());
        const std::int64_t fromKept = std::min(stop, keptEnd) - pendingStart_;
        std::memcpy(text, kept_.data() + (pendingStart_ - keptStart_),
                    static_cast<std::size_t>(fromKept));
        if (stop > keptEnd)
            std::memcpy(text + fromKept, p_ + (keptEnd - start_),
                        static_cast<std::size_t>(stop - keptEnd));
    }

    // One word the slow way: while a marked line waits for its end, or when the word holds a
    // mark or a 0x1A. Starts and marks are walked together, in file order; a 0x1A ends the text.
    void slowWord(std::size_t w, WordBits b) {
        if (b.ends != 0) {
            const auto at = static_cast<unsigned>(__builtin_ctzll(b.ends));
            const std::uint64_t before = (std::uint64_t{1} << at) - 1;
            b.starts &= before;
            b.marks &= before;
            len_ = 64 * w + at;
            textEnded_ = true;
        }
        const std::int64_t base = start_ + static_cast<std::int64_t>(64 * w);
        if (b.marks == 0) {
            if (pending_ && b.starts != 0)
                finishMarked(base + __builtin_ctzll(b.starts));
            linePos_.appendBits(base, b.starts);
            return;
        }
        for (std::uint64_t bits = b.starts | b.marks; bits != 0; bits &= bits - 1) {
            const int bit = __builtin_ctzll(bits);
            if ((b.starts >> bit) & 1) {
                if (pending_)
                    finishMarked(base + bit);
                linePos_.append(base + bit);
            }
            if (((b.marks >> bit) & 1) && !pending_) {
                pending_ = true;
                pendingLine_ = linePos_.size();
                pendingStart_ = linePos_.lastOffset();
            }
        }
    }

    ReadOnlyFile* fd_;
    LinePos& linePos_;
    const char mark_;
    const WalkFn walk_;
    Carry carry_;
    const char* p_ = nullptr;
    std::size_t len_ = 0;
    std::int64_t start_ = 0;
    bool textEnded_ = false;
    // The line holding a mark, until its end is known.
    bool pending_ = false;
    std::int64_t pendingLine_ = 0;
    std::int64_t pendingStart_ = 0;
    std::vector<Marked> marked_;
    std::string markedTexts_;
    // Without a file: the bytes of the line open at the last block's end, from its start.
    std::string kept_;
    std::int64_t keptStart_ = 0;
};

// Hands the marked lines found so far on, in file order.
void handOn(Pass& pass, const IndexScanner::MarkedLine& onMarked) {
    const std::string_view texts = pass.markedTexts();
    std::size_t at = 0;
    for (const auto& m : pass.marked()) {
        onMarked(m.line, texts.substr(at, m.length));
        at += m.length;
    }
    pass.clearMarked();
}

// The same, with where each line lies.
void handOn(Pass& pass, const IndexScanner::MarkedAt& onMarked) {
    const std::string_view texts = pass.markedTexts();
    std::size_t at = 0;
    for (const auto& m : pass.marked()) {
        onMarked({m.line, m.offset, m.next, texts.substr(at, m.length)});
        at += m.length;
    }
    pass.clearMarked();
}

// Reads the file on from offset at (where fd stands) to its end, a buffer at a time, through the
// pass, handing on the marked lines after each buffer and then the buffer's text to scanned.
template <class OnMarked, class OnScanned>
void readOn(ReadOnlyFile& fd, Pass& pass, std::int64_t at, std::size_t bufferSize,
            const OnMarked& onMarked, const OnScanned& scanned) {
    std::unique_ptr<char[]> buf(new char[bufferSize]);
    for (;;) {
        int err = 0;
        const ssize_t n = fd.read(buf.get(), bufferSize, err);
        if (n < 0)
            failWith("cannot read the file", err);
        if (n == 0)
            break;
        pass.block(buf.get(), static_cast<std::size_t>(n), at);
        pass.detach();
        handOn(pass, onMarked);
        scanned(std::string_view(buf.get(), static_cast<std::size_t>(pass.end() - at)), at);
        if (pass.textEnded())
            break;
        at += n;
    }
}

// One mapped window through Pass::block, as readGuarded calls it.
struct WindowJob {
    Pass* pass;
    const MappedWindow* window;
    std::int64_t start;
};

void scanWindow(void* arg) {
    auto* job = static_cast<WindowJob*>(arg);
    job->pass->block(job->window->data(), job->window->size(), job->start);
}

} // namespace

bool IndexScanner::supports(Kernel kernel) {
    return scan::hasKernel(kernel);
}

IndexScanner::IndexScanner(std::size_t bufferSize, Kernel kernel, std::size_t windowSize)
    : bufferSize_(bufferSize < 64 ? 64 : bufferSize), kernel_(kernel), windowSize_(windowSize) {
    if (windowSize_ != 0) {
        const std::size_t page = MappedWindow::pageSize();
        windowSize_ = (windowSize_ + page - 1) / page * page;
    }
}

void IndexScanner::scan(const std::filesystem::path& path, LinePos& linePos, char mark,
                        const MarkedLine& onMarked) {
    ReadOnlyFile fd(path);
    Pass pass(&fd, linePos, mark, scan::walkOf(kernel_));

    // The text as it is now, window by window, where the system maps the file.
    std::int64_t at = 0;
    if (windowSize_ != 0) {
        const std::int64_t size = fd.size();
        MappedWindow window;
        while (at < size && !pass.textEnded()) {
            const auto want = static_cast<std::size_t>(
                std::min<std::int64_t>(static_cast<std::int64_t>(windowSize_), size - at));
            if (!window.map(fd.get(), at, want))
                break;
            WindowJob job{&pass, &window, at};
            const bool read = readGuarded(scanWindow, &job);
            pass.detach();
            if (!read)
                failWith("cannot read the file", EIO); // it shrank while being read
            window.unmap();
            handOn(pass, onMarked);
            at = pass.end();
        }
    }
    // The rest by reading: a file that cannot be mapped, or text added since the size was taken.
    if (!pass.textEnded()) {
        fd.seek(at);
        readOn(fd, pass, at, bufferSize_, onMarked, [](std::string_view, std::int64_t) {});
    }
    pass.finish();
    handOn(pass, onMarked);
}

void IndexScanner::scan(const std::filesystem::path& path, LinePos& linePos, char mark,
                        const MarkedAt& onMarked, const Scanned& onScanned) {
    ReadOnlyFile fd(path);
    Pass pass(&fd, linePos, mark, scan::walkOf(kernel_));
    readOn(fd, pass, 0, bufferSize_, onMarked, onScanned);
    pass.finish();
    handOn(pass, onMarked);
}

struct IndexScanner::Feed::State {
    State(LinePos& linePos, char mark, MarkedLine marked, Kernel kernel)
        : pass(nullptr, linePos, mark, scan::walkOf(kernel)), onMarked(std::move(marked)) {}
    Pass pass;
    MarkedLine onMarked;
    std::int64_t at = 0;
};

IndexScanner::Feed::Feed(LinePos& linePos, char mark, MarkedLine onMarked, Kernel kernel)
    : state_(std::make_unique<State>(linePos, mark, std::move(onMarked), kernel)) {}

IndexScanner::Feed::~Feed() = default;

void IndexScanner::Feed::add(const char* bytes, std::size_t len) {
    if (len == 0 || state_->pass.textEnded())
        return;
    state_->pass.block(bytes, len, state_->at);
    state_->pass.detach();
    handOn(state_->pass, state_->onMarked);
    state_->at += static_cast<std::int64_t>(len);
}

void IndexScanner::Feed::finish() {
    state_->pass.finish();
    handOn(state_->pass, state_->onMarked);
}

} // namespace zuvex::score
