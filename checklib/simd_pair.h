// The library's inside: the scans of the output and the answer side by side, which tell at once
// whether a token differs and show up to 64 bytes of both as bit masks, so that equal tokens
// are passed many at a time. Built on the scans of one text (simd.h), with the same twins of
// SSE2 and AVX2 beside their plain versions in bytes.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "checklib/scan.h"
#include "checklib/simd.h"

namespace checklib::detail {

/// Whether the first tokens of x and y, both at a token's first byte, differ before either
/// can have ended: then no token is alike to be skipped. False when that is not plain.
/// `separators` are all 32 or below.
inline bool differAtOnce(const unsigned char* x, const unsigned char* y, size_t count,
                         const ByteTable& separators = Blanks) {
#ifdef CHECKLIB_X86_VECTORS
  if (count >= 16) {
    __m128i a = load16(x);
    unsigned differ = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, load16(y)))) & 0xFFFF;
    unsigned low = lowBytes(a);
    return differ != 0 && (low == 0 || __builtin_ctz(differ) < __builtin_ctz(low));
  }
#endif
  size_t i = 0;
  while (i < count && x[i] == y[i] && !separators.has(x[i])) ++i;
  return i < count && x[i] != y[i];
}

/// Up to 64 bytes of the output and the answer side by side, as bit masks (bit i for byte i):
/// where they are the same, and what the output's bytes are.
struct Window {
  uint64_t same, blank, digit, minus, marker;
};

// `spaces`: the blanks are SpaceSet's, else BlankSet's.
inline Window classifyBytes(const unsigned char* x, const unsigned char* y, size_t count,
                            bool spaces) {
  const ByteTable& blanks = spaces ? Spaces : Blanks;
  Window w{};
  for (size_t i = 0; i < count; ++i) {
    uint64_t bit = uint64_t{1} << i;
    unsigned char c = x[i];
    if (c == y[i]) w.same |= bit;
    if (blanks.has(c)) w.blank |= bit;
    if (c >= '0' && c <= '9') w.digit |= bit;
    if (c == '-') w.minus |= bit;
    if (c == EndMarker) w.marker |= bit;
  }
  return w;
}

#ifdef CHECKLIB_X86_VECTORS
inline Window classifySse2(const unsigned char* x, const unsigned char* y, bool spaces) {
  Window w{};
  const __m128i space = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t');
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  const __m128i belowTab = _mm_set1_epi8(8), aboveReturn = _mm_set1_epi8(14);
  const __m128i belowZero = _mm_set1_epi8('0' - 1), aboveNine = _mm_set1_epi8('9' + 1);
  const __m128i minus = _mm_set1_epi8('-'), marker = _mm_set1_epi8(EndMarker);
  for (size_t piece = 0; piece < 4; ++piece) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x + 16 * piece));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + 16 * piece));
    __m128i blank =
        spaces ? _mm_or_si128(_mm_and_si128(_mm_cmpgt_epi8(a, belowTab), _mm_cmplt_epi8(a, aboveReturn)),
                              _mm_cmpeq_epi8(a, space))
               : _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, space), _mm_cmpeq_epi8(a, tab)),
                              _mm_or_si128(_mm_cmpeq_epi8(a, lf), _mm_cmpeq_epi8(a, cr)));
    // Signed comparisons: the bytes from 128 up are below zero, and so no digits.
    __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(a, belowZero), _mm_cmplt_epi8(a, aboveNine));
    size_t shift = 16 * piece;
    w.same |= mask16(_mm_cmpeq_epi8(a, b)) << shift;
    w.blank |= mask16(blank) << shift;
    w.digit |= mask16(digit) << shift;
    w.minus |= mask16(_mm_cmpeq_epi8(a, minus)) << shift;
    w.marker |= mask16(_mm_cmpeq_epi8(a, marker)) << shift;
  }
  return w;
}

__attribute__((target("avx2"))) inline Window classifyAvx2(const unsigned char* x,
                                                            const unsigned char* y, bool spaces) {
  Window w{};
  const __m256i space = _mm256_set1_epi8(' '), tab = _mm256_set1_epi8('\t');
  const __m256i lf = _mm256_set1_epi8('\n'), cr = _mm256_set1_epi8('\r');
  const __m256i belowTab = _mm256_set1_epi8(8), aboveReturn = _mm256_set1_epi8(14);
  const __m256i belowZero = _mm256_set1_epi8('0' - 1), aboveNine = _mm256_set1_epi8('9' + 1);
  const __m256i minus = _mm256_set1_epi8('-'), marker = _mm256_set1_epi8(EndMarker);
  for (size_t piece = 0; piece < 2; ++piece) {
    __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(x + 32 * piece));
    __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(y + 32 * piece));
    __m256i blank =
        spaces ? _mm256_or_si256(_mm256_and_si256(_mm256_cmpgt_epi8(a, belowTab),
                                                  _mm256_cmpgt_epi8(aboveReturn, a)),
                                 _mm256_cmpeq_epi8(a, space))
               : _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(a, space), _mm256_cmpeq_epi8(a, tab)),
                                 _mm256_or_si256(_mm256_cmpeq_epi8(a, lf), _mm256_cmpeq_epi8(a, cr)));
    __m256i digit = _mm256_and_si256(_mm256_cmpgt_epi8(a, belowZero), _mm256_cmpgt_epi8(aboveNine, a));
    size_t shift = 32 * piece;
    w.same |= mask32(_mm256_cmpeq_epi8(a, b)) << shift;
    w.blank |= mask32(blank) << shift;
    w.digit |= mask32(digit) << shift;
    w.minus |= mask32(_mm256_cmpeq_epi8(a, minus)) << shift;
    w.marker |= mask32(_mm256_cmpeq_epi8(a, marker)) << shift;
  }
  return w;
}
#endif

/// The window of `count` bytes (at most 64) of x and y; `wide`: AVX2 may be used; `spaces`:
/// the blanks are SpaceSet's.
inline Window classify(const unsigned char* x, const unsigned char* y, size_t count, bool wide,
                       bool spaces) {
#ifdef CHECKLIB_X86_VECTORS
  if (count == 64) return wide ? classifyAvx2(x, y, spaces) : classifySse2(x, y, spaces);
#else
  (void)wide;
#endif
  return classifyBytes(x, y, count, spaces);
}

}  // namespace checklib::detail
