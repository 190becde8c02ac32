#pragma once
// The vector kernels of the index pass: the line starts, marks and 0x1A bytes of the text taken
// 64 bytes (one word of bits) at a time. Plain 16-byte vectors everywhere, 32-byte ones where the
// processor has them; the line state machine in IndexScanner.cpp calls them.
#include "score/IndexScanner.h"
#include "score/LinePos.h"
#include "score/TextRules.h"

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace zuvex::score::scan {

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
#elif defined(__wasm_simd128__)
    // The same with WebAssembly's 16-byte vectors (the browser edition, built with -msimd128).
    const v128_t v0 = wasm_v128_load(p);
    const v128_t v1 = wasm_v128_load(p + 16);
    const v128_t v2 = wasm_v128_load(p + 32);
    const v128_t v3 = wasm_v128_load(p + 48);
    const auto bits = [&](char byte) {
        const v128_t x = wasm_i8x16_splat(byte);
        const std::uint64_t m0 = wasm_i8x16_bitmask(wasm_i8x16_eq(v0, x));
        const std::uint64_t m1 = wasm_i8x16_bitmask(wasm_i8x16_eq(v1, x));
        const std::uint64_t m2 = wasm_i8x16_bitmask(wasm_i8x16_eq(v2, x));
        const std::uint64_t m3 = wasm_i8x16_bitmask(wasm_i8x16_eq(v3, x));
        return m0 | (m1 << 16) | (m2 << 32) | (m3 << 48);
    };
    crBits = bits(kCR);
    lfBits = bits(kLF);
    markBits = bits(mark);
    endBits = bits(kEndOfText);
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

// The walk for kernel (Best: the widest the processor has; one it lacks: Portable).
WalkFn walkOf(IndexScanner::Kernel kernel);

// True when the processor has what kernel needs (Best and Portable: always).
bool hasKernel(IndexScanner::Kernel kernel);

} // namespace zuvex::score::scan
