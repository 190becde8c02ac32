#include "score/IndexScanner.h"

#include "score/ScoreError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace zuvex::score {

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kEndOfText = '\x1A';

[[noreturn]] void fail(const char* what, int err) {
    throw ScoreError(std::string(what) + ": " + std::strerror(err));
}

class Fd {
public:
    explicit Fd(const std::filesystem::path& path) {
        do
            fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0)
            fail("cannot open the file", errno);
        struct stat st {};
        if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd_);
            fail("cannot open the file", EISDIR);
        }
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
                fail("cannot read the file", n < 0 ? errno : EIO);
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

// Population count without the POPCNT instruction (or a library call).
inline int bitCount(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
}

// Writes first + i for every bit i of bits to out, in order, and returns the end. Branch-free
// for the usual handful of bits: line ends come at random, so a loop over them would
// mispredict about once per line. out needs room for 64 entries.
template <bool kHardwareCount>
inline std::uint32_t* flattenInto(std::uint32_t* out, std::uint32_t first, std::uint64_t bits) {
    const int count = kHardwareCount ? __builtin_popcountll(bits) : bitCount(bits);
    // Stores past count are overwritten later; the top bit keeps ctz defined.
    for (int k = 0; k < 4; ++k) {
        out[k] =
            first + static_cast<std::uint32_t>(__builtin_ctzll(bits | (std::uint64_t{1} << 63)));
        bits &= bits - 1;
    }
    for (int k = 4; k < count; ++k) {
        out[k] = first + static_cast<std::uint32_t>(__builtin_ctzll(bits));
        bits &= bits - 1;
    }
    return out + count;
}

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

// Walks whole 64-byte words from p. The line starts of each word without a mark or a 0x1A go
// straight to out, as first + (byte position from p). It stops at the first word with either and
// returns its index (its bits in stop, carry already past it), or returns words when every word
// was done. out needs room for 64 entries per word.
using WalkFn = std::size_t (*)(const char* p, std::size_t words, char mark, Carry& carry,
                               std::uint32_t first, std::uint32_t*& out, WordBits& stop);

std::size_t walkPortable(const char* p, std::size_t words, char mark, Carry& carry,
                         std::uint32_t first, std::uint32_t*& out, WordBits& stop) {
    for (std::size_t w = 0; w < words; ++w) {
        const WordBits b = wordBits(p + 64 * w, mark, carry);
        if ((b.marks | b.ends) != 0) {
            stop = b;
            return w;
        }
        out = flattenInto<false>(out, first + static_cast<std::uint32_t>(64 * w), b.starts);
    }
    return words;
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same with 32-byte vectors and the bit-count instructions, chosen at run time where the
// processor has them.
__attribute__((target("avx2,popcnt,bmi"))) std::size_t
walkAvx2(const char* p, std::size_t words, char mark, Carry& carry, std::uint32_t first,
         std::uint32_t*& out, WordBits& stop) {
    const __m256i cr = _mm256_set1_epi8(kCR);
    const __m256i lf = _mm256_set1_epi8(kLF);
    const __m256i mk = _mm256_set1_epi8(mark);
    const __m256i eot = _mm256_set1_epi8(kEndOfText);
    Carry c = carry;
    std::uint32_t* o = out;
    std::size_t w = 0;
    for (; w < words; ++w) {
        const char* q = p + 64 * w;
        const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
        const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + 32));
        const auto bits = [&](__m256i x) __attribute__((target("avx2"))) {
            const auto a = static_cast<std::uint64_t>(
                static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, x))));
            const auto b = static_cast<std::uint64_t>(
                static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, x))));
            return a | (b << 32);
        };
        const std::uint64_t starts = startsOf(bits(cr), bits(lf), c);
        const std::uint64_t marks = bits(mk);
        const std::uint64_t ends = bits(eot);
        if ((marks | ends) != 0) {
            stop = {starts, marks, ends};
            break;
        }
        o = flattenInto<true>(o, first + static_cast<std::uint32_t>(64 * w), starts);
    }
    carry = c;
    out = o;
    return w;
}
#endif

WalkFn chooseWalk() {
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") &&
        __builtin_cpu_supports("bmi"))
        return walkAvx2;
#endif
    return walkPortable;
}

} // namespace

IndexScanner::IndexScanner(std::size_t bufferSize, bool wideVectors)
    : bufferSize_(bufferSize < 64 ? 64 : bufferSize), wideVectors_(wideVectors) {}

void IndexScanner::scan(const std::filesystem::path& path, LinePos& linePos, char mark,
                        const MarkedLine& onMarked) {
    Fd fd(path);
    char* buf = nullptr; // the buffer being scanned, with 64 spare bytes after it
    std::int64_t bufferStart = 0;
    std::size_t len = 0;
    Carry carry;
    // The line holding a mark, until its end is known.
    bool pending = false;
    std::int64_t pendingLine = 0;
    std::int64_t pendingStart = 0;
    std::string scratch;
    LinePos::Appender appender(linePos);

    auto byteAt = [&](std::int64_t off) {
        if (off >= bufferStart && off < bufferStart + static_cast<std::int64_t>(len))
            return buf[off - bufferStart];
        char c = 0;
        fd.readAt(&c, 1, off);
        return c;
    };
    // The pending marked line ends before next: the next line's start or the end of the text.
    auto finishMarked = [&](std::int64_t next) {
        pending = false;
        std::int64_t end = next;
        if (end > pendingStart) {
            const char last = byteAt(end - 1);
            if (last == kLF || last == kCR)
                --end;
            if (last == kLF && end > pendingStart && byteAt(end - 1) == kCR)
                --end;
        }
        const auto length = static_cast<std::size_t>(end - pendingStart);
        if (pendingStart >= bufferStart && end <= bufferStart + static_cast<std::int64_t>(len)) {
            onMarked(pendingLine, std::string_view(buf + (pendingStart - bufferStart), length));
            return;
        }
        // A marked line that began in an earlier buffer (rare: game headers are short) is read
        // again rather than keeping every line's start just in case.
        scratch.resize(length);
        fd.readAt(scratch.data(), length, pendingStart);
        onMarked(pendingLine, scratch);
    };
    // One word the slow way: while a marked line waits for its end, or when the word holds a
    // mark. Starts and marks are walked together, in file order.
    auto handleWord = [&](std::int64_t base, const WordBits& b) {
        if (b.marks == 0) {
            if (pending && b.starts != 0)
                finishMarked(base + __builtin_ctzll(b.starts));
            appender.appendBits(base, b.starts);
            return;
        }
        for (std::uint64_t bits = b.starts | b.marks; bits != 0; bits &= bits - 1) {
            const int bit = __builtin_ctzll(bits);
            if ((b.starts >> bit) & 1) {
                if (pending)
                    finishMarked(base + bit);
                appender.append(base + bit);
            }
            if (((b.marks >> bit) & 1) && !pending) {
                appender.commit();
                pending = true;
                pendingLine = linePos.size();
                pendingStart = linePos.at(pendingLine - 1);
            }
        }
    };

    static const WalkFn best = chooseWalk();
    const WalkFn walk = wideVectors_ ? best : walkPortable;
    // 64 spare bytes after the buffer let its last word be tested whole.
    std::unique_ptr<char[]> storage(new char[bufferSize_ + 64]);
    buf = storage.get();
    bool textEnded = false;
    // A word of the buffer the slow way; a 0x1A in it ends the text there.
    auto lastOrSlowWord = [&](std::size_t w, WordBits b) {
        if (b.ends != 0) {
            const auto at = static_cast<unsigned>(__builtin_ctzll(b.ends));
            const std::uint64_t before = (std::uint64_t{1} << at) - 1;
            b.starts &= before;
            b.marks &= before;
            len = 64 * w + at;
            textEnded = true;
        }
        handleWord(bufferStart + static_cast<std::int64_t>(64 * w), b);
    };
    while (!textEnded) {
        int err = 0;
        const ssize_t n = fd.read(buf, bufferSize_, err);
        if (n < 0)
            fail("cannot read the file", err);
        len = static_cast<std::size_t>(n);
        if (len == 0)
            break;
        // The spare bytes after the text are tested with it and masked off.
        std::memset(buf + len, 0, 64);
        const std::size_t fullWords = len / 64;
        const std::int64_t fullEnd = bufferStart + static_cast<std::int64_t>(64 * fullWords);
        for (std::size_t w = 0; w < fullWords && !textEnded;) {
            const std::int64_t base = bufferStart + static_cast<std::int64_t>(64 * w);
            std::size_t room = 0;
            std::uint32_t first = 0;
            std::uint32_t* out = pending ? nullptr : appender.room(base, fullEnd, room, first);
            if (out == nullptr || room < 64) {
                lastOrSlowWord(w, wordBits(buf + 64 * w, mark, carry));
                ++w;
                continue;
            }
            const std::size_t limit = std::min(fullWords - w, room / 64);
            WordBits stop;
            const std::size_t done = walk(buf + 64 * w, limit, mark, carry, first, out, stop);
            appender.wrote(out);
            w += done;
            if (done < limit) {
                lastOrSlowWord(w, stop);
                ++w;
            }
        }
        if (const std::size_t tail = len % 64; tail != 0 && !textEnded) {
            // The last word runs into the spare bytes: no line starts there, and the carry is
            // the last byte of text's.
            WordBits b = wordBits(buf + 64 * fullWords, mark, carry);
            const std::uint64_t valid = (std::uint64_t{1} << tail) - 1;
            b.starts &= valid;
            b.marks &= valid;
            b.ends &= valid;
            carry.lf = buf[len - 1] == kLF;
            carry.cr = buf[len - 1] == kCR;
            lastOrSlowWord(fullWords, b);
        }
        if (!textEnded)
            bufferStart += static_cast<std::int64_t>(len);
    }
    if (pending)
        finishMarked(bufferStart + static_cast<std::int64_t>(textEnded ? len : 0));
}

} // namespace zuvex::score
