#include "score/IndexScanner.h"

#include "score/MappedRead.h"
#include "score/TextRules.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace zuvex::score {

namespace {

class Fd {
public:
    explicit Fd(const std::filesystem::path& path) : fd_(openForReading(path)) {
#ifdef POSIX_FADV_SEQUENTIAL
        ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    }
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const {
        return fd_;
    }

    // The file's size now; 0 where it has none (a pipe).
    std::int64_t size() const {
        struct stat st {};
        return ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size)
                                                             : 0;
    }

    void seek(std::int64_t offset) {
        if (offset != 0 && ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)
            failWith("cannot read the file", errno);
    }

    // Bytes read into buf (0 at the end of the file), or -1 with err set.
    ssize_t read(char* buf, std::size_t size, int& err) {
        ssize_t n;
        do
            n = ::read(fd_, buf, size);
        while (n < 0 && errno == EINTR);
        err = n < 0 ? errno : 0;
        return n;
    }

    // Reads exactly size bytes at offset without moving the file position.
    void readAt(char* out, std::size_t size, std::int64_t offset) {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::pread(fd_, out + done, size - done,
                                      static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                failWith("cannot read the file", n < 0 ? errno : EIO);
            done += static_cast<std::size_t>(n);
        }
    }

private:
    int fd_ = -1;
};

// The byte before the next word: an LF, a CR, or neither. The file's start counts as after an
// LF, so that its first byte starts a line.
struct Carry {
    std::uint64_t lf = 1;
    std::uint64_t cr = 0;
};

// Line starts of a 64-byte word from its CR and LF bits. A line starts after an LF, and after a
// CR that no LF follows (the CR of a CR LF ends the line, the LF belongs to it); testing the byte
// before each position needs no look-ahead across words or buffers.
inline std::uint64_t startsOf(std::uint64_t cr, std::uint64_t lf, Carry& carry) {
    const std::uint64_t starts = ((lf << 1) | carry.lf) | (((cr << 1) | carry.cr) & ~lf);
    carry.lf = lf >> 63;
    carry.cr = cr >> 63;
    return starts;
}

struct WordBits {
    std::uint64_t starts = 0;
    std::uint64_t marks = 0;
    std::uint64_t ends = 0; // 0x1A bytes: the text ends at the first
};

// CR, LF, mark and 0x1A bits of 64 bytes with 16-byte vectors (every x86-64 processor has
// them).
inline void bits16(const char* p, char mark, std::uint64_t& crBits, std::uint64_t& lfBits,
                   std::uint64_t& markBits, std::uint64_t& endBits) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8(kCR);
    const __m128i lf = _mm_set1_epi8(kLF);
    const __m128i mk = _mm_set1_epi8(mark);
    const __m128i eot = _mm_set1_epi8(kEndOfText);
    const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    const __m128i v3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48));
    const auto bits = [&](__m128i x) {
        const auto m0 = static_cast<std::uint64_t>(
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v0, x))));
        const auto m1 = static_cast<std::uint64_t>(
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v1, x))));
        const auto m2 = static_cast<std::uint64_t>(
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v2, x))));
        const auto m3 = static_cast<std::uint64_t>(
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v3, x))));
        return m0 | (m1 << 16) | (m2 << 32) | (m3 << 48);
    };
    crBits = bits(cr);
    lfBits = bits(lf);
    markBits = bits(mk);
    endBits = bits(eot);
#else
    crBits = lfBits = markBits = endBits = 0;
    for (int i = 0; i < 64; ++i) {
        crBits |= std::uint64_t{p[i] == kCR} << i;
        lfBits |= std::uint64_t{p[i] == kLF} << i;
        markBits |= std::uint64_t{p[i] == mark} << i;
        endBits |= std::uint64_t{p[i] == kEndOfText} << i;
    }
#endif
}

// The bits of one 64-byte word.
inline WordBits wordBits(const char* p, char mark, Carry& carry) {
    std::uint64_t cr, lf, mk, end;
    bits16(p, mark, cr, lf, mk, end);
    return {startsOf(cr, lf, carry), mk, end};
}

// Walks whole 64-byte words from p, at file offset base. The line starts of each word without a
// mark or a 0x1A go straight to linePos. It stops at the first word with either and returns its
// index (its bits in stop, carry already past it), or returns words when every word was done.
using WalkFn = std::size_t (*)(const char* p, std::size_t words, char mark, Carry& carry,
                               std::int64_t base, LinePos& linePos, WordBits& stop);

std::size_t walkPortable(const char* p, std::size_t words, char mark, Carry& carry,
                         std::int64_t base, LinePos& linePos, WordBits& stop) {
    LinePos::Appender out(linePos);
    for (std::size_t w = 0; w < words; ++w) {
        const WordBits b = wordBits(p + 64 * w, mark, carry);
        if ((b.marks | b.ends) != 0) {
            stop = b;
            out.commit();
            return w;
        }
        out.appendBits(base + static_cast<std::int64_t>(64 * w), b.starts);
    }
    out.commit();
    return words;
}

#if defined(__x86_64__) && defined(__GNUC__)
constexpr std::size_t kPrefetchAhead = 4096;

// The line-end bits of one 64-byte word with 32-byte vectors; false (and nothing set) when the
// word holds the mark or a 0x1A.
struct Avx2Word {
    __attribute__((target("avx2"))) explicit Avx2Word(char mark)
        : cr(_mm256_set1_epi8(kCR)), lf(_mm256_set1_epi8(kLF)), mk(_mm256_set1_epi8(mark)),
          eot(_mm256_set1_epi8(kEndOfText)) {}

    __attribute__((target("avx2"))) bool operator()(const char* q, std::uint64_t& lfBits,
                                                    std::uint64_t& crBits) const {
        const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
        const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + 32));
        // Marks and 0x1A are rare: one test for both.
        const __m256i rare =
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(lo, mk), _mm256_cmpeq_epi8(lo, eot)),
                            _mm256_or_si256(_mm256_cmpeq_epi8(hi, mk), _mm256_cmpeq_epi8(hi, eot)));
        if (!_mm256_testz_si256(rare, rare))
            return false;
        lfBits = maskOf(lo, hi, lf);
        crBits = maskOf(lo, hi, cr);
        return true;
    }

    __attribute__((target("avx2"))) static std::uint64_t maskOf(__m256i lo, __m256i hi,
                                                                __m256i byte) {
        const auto a = static_cast<std::uint64_t>(
            static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, byte))));
        const auto b = static_cast<std::uint64_t>(
            static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, byte))));
        return a | (b << 32);
    }

    __m256i cr, lf, mk, eot;
};

// The walk with a vector kernel: in batches of words, line starts first, in a loop with no
// calls, so that it keeps its state in registers; then counting them, which now and then keeps
// an offset. Flattened into callers compiled for the kernel's instructions.
template <class Word>
inline std::size_t walkVectors(const Word& word, const char* p, std::size_t words, char mark,
                               Carry& carry, std::int64_t base, LinePos& linePos, WordBits& stop) {
    constexpr std::size_t kBatch = 256;
    std::uint64_t startsOfWord[kBatch];
    std::uint64_t carryLf = carry.lf;
    std::uint64_t carryCr = carry.cr;
    LinePos::Appender out(linePos);
    std::size_t w = 0;
    while (w < words) {
        const std::size_t n = std::min(kBatch, words - w);
        const char* batch = p + 64 * w;
        std::size_t i = 0;
        for (; i < n; ++i) {
            const char* q = batch + 64 * i;
            // Mapped text comes from memory, not from a cache a copy just filled: ask for it
            // well ahead, or every word waits for it.
            _mm_prefetch(q + kPrefetchAhead, _MM_HINT_T0);
            std::uint64_t lfBits, crBits;
            if (!word(q, lfBits, crBits))
                break;
            startsOfWord[i] = ((lfBits << 1) | carryLf) | (((crBits << 1) | carryCr) & ~lfBits);
            carryLf = lfBits >> 63;
            carryCr = crBits >> 63;
        }
        out.appendWords<true>(base + static_cast<std::int64_t>(64 * w), startsOfWord, i);
        w += i;
        if (i < n)
            break;
    }
    out.commit();
    carry.lf = carryLf;
    carry.cr = carryCr;
    if (w < words)
        stop = wordBits(p + 64 * w, mark, carry);
    return w;
}

__attribute__((target("avx2,popcnt,bmi"), flatten)) std::size_t
walkAvx2(const char* p, std::size_t words, char mark, Carry& carry, std::int64_t base,
         LinePos& linePos, WordBits& stop) {
    return walkVectors(Avx2Word(mark), p, words, mark, carry, base, linePos, stop);
}

#endif

bool hasKernel(IndexScanner::Kernel kernel) {
    switch (kernel) {
    case IndexScanner::Kernel::Best:
    case IndexScanner::Kernel::Portable:
        return true;
#if defined(__x86_64__) && defined(__GNUC__)
    case IndexScanner::Kernel::Avx2:
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") &&
               __builtin_cpu_supports("bmi");
#else
    default:
        return false;
#endif
    }
    return false;
}

WalkFn walkOf(IndexScanner::Kernel kernel) {
#if defined(__x86_64__) && defined(__GNUC__)
    using K = IndexScanner::Kernel;
    if (kernel == K::Best) {
        static const WalkFn best = hasKernel(K::Avx2) ? walkAvx2 : walkPortable;
        return best;
    }
    if (kernel == K::Avx2 && hasKernel(K::Avx2))
        return walkAvx2;
#else
    (void)kernel;
#endif
    return walkPortable;
}

// The state of one pass. Everything that touches the text's bytes keeps its state here and owns
// nothing with a destructor, so that a read of a mapped page the file has lost can jump out of it
// (see readGuarded); marked lines are handed on between blocks, outside such reads.
class Pass {
public:
    Pass(Fd& fd, LinePos& linePos, char mark, WalkFn walk)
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
    // marked line still open, go to the file.
    void detach() { p_ = nullptr; }

    bool textEnded() const { return textEnded_; }
    // Offset just past the text scanned so far.
    std::int64_t end() const { return start_ + static_cast<std::int64_t>(len_); }

    // At the end of the text: the marked line still open ends there.
    void finish() {
        if (pending_)
            finishMarked(end());
    }

    // The marked lines found so far, in file order: line numbers, and their texts one after
    // another in one string (one allocation for all, not one a line).
    struct Marked {
        std::int64_t line;
        std::size_t length;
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
        char c = 0;
        fd_.readAt(&c, 1, off);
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
        marked_.push_back({pendingLine_, length});
        const std::size_t at = markedTexts_.size();
        markedTexts_.resize(at + length);
        char* text = markedTexts_.data() + at;
        if (p_ != nullptr && pendingStart_ >= start_ && stop <= end()) {
            std::memcpy(text, p_ + (pendingStart_ - start_), length);
            return;
        }
        // A marked line that began in an earlier block (rare: game headers are short) is read
        // again rather than keeping every line's start just in case.
        fd_.readAt(text, length, pendingStart_);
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

    Fd& fd_;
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
};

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
    return hasKernel(kernel);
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
    Fd fd(path);
    Pass pass(fd, linePos, mark, walkOf(kernel_));
    auto handOn = [&] {
        const std::string_view texts = pass.markedTexts();
        std::size_t at = 0;
        for (const auto& m : pass.marked()) {
            onMarked(m.line, texts.substr(at, m.length));
            at += m.length;
        }
        pass.clearMarked();
    };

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
            handOn();
            at = pass.end();
        }
    }
    // The rest by reading: a file that cannot be mapped, or text added since the size was taken.
    if (!pass.textEnded()) {
        fd.seek(at);
        std::unique_ptr<char[]> buf(new char[bufferSize_]);
        for (;;) {
            int err = 0;
            const ssize_t n = fd.read(buf.get(), bufferSize_, err);
            if (n < 0)
                failWith("cannot read the file", err);
            if (n == 0)
                break;
            pass.block(buf.get(), static_cast<std::size_t>(n), at);
            pass.detach();
            handOn();
            if (pass.textEnded())
                break;
            at += n;
        }
    }
    pass.finish();
    handOn();
}

} // namespace zuvex::score
