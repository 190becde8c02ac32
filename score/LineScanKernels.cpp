#include "score/LineScanKernels.h"

#include <algorithm>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace zuvex::score::scan {

namespace {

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

} // namespace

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

} // namespace zuvex::score::scan
