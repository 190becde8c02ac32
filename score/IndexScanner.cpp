#include "score/IndexScanner.h"

#include "score/ScoreError.h"

#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <utility>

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

// Reads the file a few buffers ahead of the scan, on a helper thread: copying bytes out of the
// system's file cache then overlaps with scanning them, which roughly halves the wall time of
// indexing a large file. Without a thread it reads in line with the scan.
class ReadAhead {
public:
    ReadAhead(Fd& fd, std::size_t size) : fd_(fd), size_(size) {
        for (auto& slot : slots_)
            slot.data.reset(new char[size + 64]); // 64 spare bytes: see scan
        try {
            thread_ = std::thread([this] { produce(); });
        } catch (const std::system_error&) {
            threaded_ = false;
        }
    }
    ~ReadAhead() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The next buffer of the file and its length, 0 at the end of the file; the buffer handed
    // out before is given back. Throws ScoreError on a read error.
    std::pair<char*, std::size_t> next() {
        if (!threaded_) {
            Slot& slot = slots_[0];
            int err = 0;
            const ssize_t n = fd_.read(slot.data.get(), size_, err);
            if (n < 0)
                fail("cannot read the file", err);
            return {slot.data.get(), static_cast<std::size_t>(n)};
        }
        std::unique_lock<std::mutex> lock(mutex_);
        if (holding_) {
            slots_[taken_ % kSlots].full = false;
            ++taken_;
            holding_ = false;
            changed_.notify_all();
        }
        Slot& slot = slots_[taken_ % kSlots];
        changed_.wait(lock, [&] { return slot.full; });
        if (slot.error != 0)
            fail("cannot read the file", slot.error);
        holding_ = true;
        return {slot.data.get(), slot.length};
    }

private:
    static constexpr std::size_t kSlots = 4;
    struct Slot {
        std::unique_ptr<char[]> data;
        std::size_t length = 0;
        int error = 0;
        bool full = false;
    };

    void produce() {
        for (std::size_t i = 0;; ++i) {
            Slot& slot = slots_[i % kSlots];
            {
                std::unique_lock<std::mutex> lock(mutex_);
                changed_.wait(lock, [&] { return !slot.full || stop_; });
                if (stop_)
                    return;
            }
            int err = 0;
            const ssize_t n = fd_.read(slot.data.get(), size_, err);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                slot.length = n > 0 ? static_cast<std::size_t>(n) : 0;
                slot.error = err;
                slot.full = true;
            }
            changed_.notify_all();
            if (n <= 0)
                return;
        }
    }

    Fd& fd_;
    std::size_t size_;
    std::array<Slot, kSlots> slots_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
    bool threaded_ = true;
    bool stop_ = false;
    bool holding_ = false;
    std::size_t taken_ = 0;
};

// Line starts and marks of a buffer, one 64-bit word per 64 bytes. A line starts after an LF,
// and after a CR that no LF follows (the CR of a CR LF ends the line, the LF belongs to it);
// testing the byte before each position needs no look-ahead across words or buffers. carryLF
// and carryCR say whether the byte before the buffer was an LF or a CR, and are updated to the
// buffer's last byte.
struct MaskWords {
    std::uint64_t* starts;
    std::uint64_t* marks;
};
// Returns true when the bytes hold a 0x1A (rare: the caller then finds it and cuts the text).
using MaskFn = bool (*)(const char* p, std::size_t words, char mark, std::uint64_t& carryLF,
                        std::uint64_t& carryCR, const MaskWords& out);

inline std::uint64_t startsOf(std::uint64_t cr, std::uint64_t lf, std::uint64_t& carryLF,
                              std::uint64_t& carryCR) {
    const std::uint64_t starts = ((lf << 1) | carryLF) | (((cr << 1) | carryCR) & ~lf);
    carryLF = lf >> 63;
    carryCR = cr >> 63;
    return starts;
}

bool masksPortable(const char* p, std::size_t words, char mark, std::uint64_t& carryLF,
                   std::uint64_t& carryCR, const MaskWords& out) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8(kCR);
    const __m128i lf = _mm_set1_epi8(kLF);
    const __m128i mk = _mm_set1_epi8(mark);
    const __m128i eot = _mm_set1_epi8(kEndOfText);
    __m128i seen = _mm_setzero_si128();
    for (std::size_t w = 0; w < words; ++w, p += 64) {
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
        out.starts[w] = startsOf(bits(cr), bits(lf), carryLF, carryCR);
        out.marks[w] = bits(mk);
        seen = _mm_or_si128(
            seen, _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v0, eot), _mm_cmpeq_epi8(v1, eot)),
                               _mm_or_si128(_mm_cmpeq_epi8(v2, eot), _mm_cmpeq_epi8(v3, eot))));
    }
    return _mm_movemask_epi8(seen) != 0;
#else
    bool seen = false;
    for (std::size_t w = 0; w < words; ++w, p += 64) {
        std::uint64_t c = 0, l = 0, m = 0;
        for (int i = 0; i < 64; ++i) {
            c |= std::uint64_t{p[i] == kCR} << i;
            l |= std::uint64_t{p[i] == kLF} << i;
            m |= std::uint64_t{p[i] == mark} << i;
            seen = seen || p[i] == kEndOfText;
        }
        out.starts[w] = startsOf(c, l, carryLF, carryCR);
        out.marks[w] = m;
    }
    return seen;
#endif
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same with 32-byte vectors, chosen at run time where the processor has them.
__attribute__((target("avx2"))) bool masksAvx2(const char* p, std::size_t words, char mark,
                                               std::uint64_t& carryLF, std::uint64_t& carryCR,
                                               const MaskWords& out) {
    const __m256i cr = _mm256_set1_epi8(kCR);
    const __m256i lf = _mm256_set1_epi8(kLF);
    const __m256i mk = _mm256_set1_epi8(mark);
    const __m256i eot = _mm256_set1_epi8(kEndOfText);
    __m256i seen = _mm256_setzero_si256();
    std::uint64_t cl = carryLF;
    std::uint64_t cc = carryCR;
    for (std::size_t w = 0; w < words; ++w, p += 64) {
        const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        const auto bits = [&](__m256i x) __attribute__((target("avx2"))) {
            const auto a = static_cast<std::uint64_t>(
                static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, x))));
            const auto b = static_cast<std::uint64_t>(
                static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, x))));
            return a | (b << 32);
        };
        out.starts[w] = startsOf(bits(cr), bits(lf), cl, cc);
        out.marks[w] = bits(mk);
        seen = _mm256_or_si256(
            seen, _mm256_or_si256(_mm256_cmpeq_epi8(lo, eot), _mm256_cmpeq_epi8(hi, eot)));
    }
    carryLF = cl;
    carryCR = cc;
    return _mm256_movemask_epi8(seen) != 0;
}
#endif

MaskFn chooseMasks() {
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("avx2"))
        return masksAvx2;
#endif
    return masksPortable;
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
    // A line starts after an LF, and after a CR that no LF follows; the file's first byte starts
    // one too. Testing the byte before each position needs no look-ahead across blocks.
    std::uint64_t carryLF = 1;
    std::uint64_t carryCR = 0;
    // The line holding a mark, until its end is known.
    bool pending = false;
    std::int64_t pendingLine = 0;
    std::int64_t pendingStart = 0;
    std::string scratch;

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

    static const MaskFn best = chooseMasks();
    const MaskFn masks = wideVectors_ ? best : masksPortable;
    const std::size_t maxWords = (bufferSize_ + 63) / 64;
    std::unique_ptr<std::uint64_t[]> maskStore(new std::uint64_t[2 * maxWords]);
    const MaskWords maskWords{maskStore.get(), maskStore.get() + maxWords};
    LinePos::Appender appender(linePos);
    ReadAhead reader(fd, bufferSize_);
    bool textEnded = false;
    while (!textEnded) {
        std::tie(buf, len) = reader.next();
        if (len == 0)
            break;
        // The spare bytes after the text are tested with it and masked off.
        std::memset(buf + len, 0, 64);
        const std::uint64_t carryLFBefore = carryLF;
        const std::uint64_t carryCRBefore = carryCR;
        std::size_t words = (len + 63) / 64;
        if (masks(buf, words, mark, carryLF, carryCR, maskWords)) {
            // A 0x1A ends the text: cut the buffer before it and test again.
            const void* eot = std::memchr(buf, kEndOfText, len);
            len = static_cast<std::size_t>(static_cast<const char*>(eot) - buf);
            textEnded = true;
            if (len == 0)
                break;
            std::memset(buf + len, 0, 64);
            words = (len + 63) / 64;
            carryLF = carryLFBefore;
            carryCR = carryCRBefore;
            masks(buf, words, mark, carryLF, carryCR, maskWords);
        }
        if (len % 64 != 0) {
            // The last word ran into the spare bytes: no line starts there, and the carry is
            // the last byte of text's.
            const std::uint64_t valid = (std::uint64_t{1} << (len % 64)) - 1;
            maskWords.starts[words - 1] &= valid;
            maskWords.marks[words - 1] &= valid;
            carryLF = buf[len - 1] == kLF;
            carryCR = buf[len - 1] == kCR;
        }
        for (std::size_t w = 0; w < words; ++w) {
            const std::uint64_t starts = maskWords.starts[w];
            const std::uint64_t marks = maskWords.marks[w];
            const std::size_t block = 64 * w;
            const std::int64_t base = bufferStart + static_cast<std::int64_t>(block);
            if (marks == 0) {
                if (pending && starts != 0)
                    finishMarked(base + __builtin_ctzll(starts));
                appender.appendBits(base, starts);
                continue;
            }
            // Marks are rare; in their blocks walk starts and marks together, in file order.
            for (std::uint64_t bits = starts | marks; bits != 0; bits &= bits - 1) {
                const int bit = __builtin_ctzll(bits);
                if ((starts >> bit) & 1) {
                    if (pending)
                        finishMarked(base + bit);
                    appender.append(base + bit);
                }
                if (((marks >> bit) & 1) && !pending) {
                    appender.commit();
                    pending = true;
                    pendingLine = linePos.size();
                    pendingStart = linePos.at(pendingLine - 1);
                }
            }
        }
        if (!textEnded)
            bufferStart += static_cast<std::int64_t>(len);
    }
    if (pending)
        finishMarked(bufferStart + static_cast<std::int64_t>(textEnded ? len : 0));
}

} // namespace zuvex::score
