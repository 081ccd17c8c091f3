// The library's inside: the scans that read numbers many bytes at a time: which of 16 bytes are
// digits or alike in two texts, the value that 16 digits write, and 64 bytes of a text as masks
// of what tokens and numbers are made of. Built on the scans of one text (simd.h), with the
// same twins of SSE2 and AVX2 beside their plain versions in bytes.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "checklib/simd.h"

namespace checklib::detail {

/// Bit i set where bytes[i], of the 16 at `bytes`, is a digit.
inline unsigned digitMask16(const unsigned char* bytes) {
#ifdef CHECKLIB_X86_VECTORS
  __m128i piece = load16(bytes);
  // Signed comparisons: the bytes from 128 up are below zero, and so no digits.
  __m128i isDigit = _mm_and_si128(_mm_cmpgt_epi8(piece, _mm_set1_epi8('0' - 1)),
                                  _mm_cmplt_epi8(piece, _mm_set1_epi8('9' + 1)));
  return static_cast<unsigned>(_mm_movemask_epi8(isDigit));
#else
  unsigned mask = 0;
  for (unsigned i = 0; i < 16; ++i) {
    if (bytes[i] >= '0' && bytes[i] <= '9') mask |= 1u << i;
  }
  return mask;
#endif
}

/// Bit i set where bytes x[i] and y[i], of the 16 at each, are the same.
inline unsigned sameMask16(const unsigned char* x, const unsigned char* y) {
#ifdef CHECKLIB_X86_VECTORS
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(load16(x), load16(y))));
#else
  unsigned mask = 0;
  for (unsigned i = 0; i < 16; ++i) {
    if (x[i] == y[i]) mask |= 1u << i;
  }
  return mask;
#endif
}

#ifdef CHECKLIB_X86_VECTORS
// lanes[k]: the first k lanes of 16 bytes set, looked up where a broadcast of k and a
// comparison would cost five steps.
struct LaneMasks {
  alignas(16) unsigned char lanes[17][16];
};

constexpr LaneMasks laneMasks() {
  LaneMasks masks{};
  for (int k = 0; k <= 16; ++k) {
    for (int i = 0; i < k; ++i) masks.lanes[k][i] = 0xFF;
  }
  return masks;
}

inline constexpr LaneMasks LanesBelow = laneMasks();
#endif

/// The number that the digits of bytes[0, end) write, end at most 16, times 10^(16 − end),
/// where the first `shifted` bytes but the last are digits, and that last is a point left
/// out: the 16 bytes as 16 digits, each of the first `shifted` lanes taking the digit before
/// it (the first a zero), and zeros from `end` on.
inline uint64_t digitsValue16(const unsigned char* bytes, unsigned shifted, unsigned end) {
#ifdef CHECKLIB_X86_VECTORS
  // A digit's low bits are its value.
  __m128i digits = _mm_xor_si128(load16(bytes), _mm_set1_epi8('0'));
  __m128i before = load16(LanesBelow.lanes[shifted]);
  digits = _mm_or_si128(_mm_and_si128(before, _mm_slli_si128(digits, 1)), _mm_andnot_si128(before, digits));
  digits = _mm_and_si128(digits, load16(LanesBelow.lanes[end]));
  // Joined in pairs, fours and eights by multiplying and adding lanes side by side.
  const __m128i zero = _mm_setzero_si128(), tens = _mm_setr_epi16(10, 1, 10, 1, 10, 1, 10, 1);
  __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(digits, zero), tens),
                                  _mm_madd_epi16(_mm_unpackhi_epi8(digits, zero), tens));
  __m128i fours = _mm_madd_epi16(pairs, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
  __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours),
                                  _mm_setr_epi16(10000, 1, 10000, 1, 10000, 1, 10000, 1));
  auto both = static_cast<uint64_t>(_mm_cvtsi128_si64(eights));
  return (both & 0xFFFFFFFFu) * 100000000 + (both >> 32);
#else
  uint64_t value = 0;
  for (unsigned i = 0; i < 16; ++i) {
    unsigned char c = i >= end ? '0' : i >= shifted ? bytes[i] : i > 0 ? bytes[i - 1] : '0';
    value = value * 10 + (c - '0');
  }
  return value;
#endif
}

/// Of the 64 bytes at `bytes`, as bit masks (bit i for byte i): the blanks (BlankSet's), the
/// line breaks (LF) among them, the digits, the '-' and the '.'.
struct TokenMasks {
  uint64_t blank, lineBreak, digit, minus, point;
};

#ifdef CHECKLIB_X86_VECTORS
inline TokenMasks tokenMasksSse2(const unsigned char* bytes) {
  TokenMasks masks{0, 0, 0, 0, 0};
  const __m128i space = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t');
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  const __m128i belowZero = _mm_set1_epi8('0' - 1), aboveNine = _mm_set1_epi8('9' + 1);
  const __m128i minus = _mm_set1_epi8('-'), point = _mm_set1_epi8('.');
  for (size_t piece = 0; piece < 4; ++piece) {
    __m128i a = load16(bytes + 16 * piece);
    __m128i breaks = _mm_cmpeq_epi8(a, lf);
    __m128i blank = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, space), _mm_cmpeq_epi8(a, tab)),
                                 _mm_or_si128(breaks, _mm_cmpeq_epi8(a, cr)));
    // Signed comparisons: the bytes from 128 up are below zero, and so no digits.
    __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(a, belowZero), _mm_cmplt_epi8(a, aboveNine));
    size_t shift = 16 * piece;
    masks.blank |= mask16(blank) << shift;
    masks.lineBreak |= mask16(breaks) << shift;
    masks.digit |= mask16(digit) << shift;
    masks.minus |= mask16(_mm_cmpeq_epi8(a, minus)) << shift;
    masks.point |= mask16(_mm_cmpeq_epi8(a, point)) << shift;
  }
  return masks;
}

// The same, 32 bytes at a time, inline in the walk built for AVX2 (read_arrays_avx2.h).
__attribute__((target("avx2"), always_inline)) inline TokenMasks tokenMasksAvx2Inline(
    const unsigned char* bytes) {
  TokenMasks masks{0, 0, 0, 0, 0};
  const __m256i space = _mm256_set1_epi8(' '), tab = _mm256_set1_epi8('\t');
  const __m256i lf = _mm256_set1_epi8('\n'), cr = _mm256_set1_epi8('\r');
  const __m256i belowZero = _mm256_set1_epi8('0' - 1), aboveNine = _mm256_set1_epi8('9' + 1);
  const __m256i minus = _mm256_set1_epi8('-'), point = _mm256_set1_epi8('.');
#pragma GCC unroll 2
  for (size_t piece = 0; piece < 2; ++piece) {
    __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32 * piece));
    __m256i breaks = _mm256_cmpeq_epi8(a, lf);
    __m256i blank = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(a, space), _mm256_cmpeq_epi8(a, tab)),
                                    _mm256_or_si256(breaks, _mm256_cmpeq_epi8(a, cr)));
    __m256i digit = _mm256_and_si256(_mm256_cmpgt_epi8(a, belowZero), _mm256_cmpgt_epi8(aboveNine, a));
    size_t shift = 32 * piece;
    masks.blank |= mask32(blank) << shift;
    masks.lineBreak |= mask32(breaks) << shift;
    masks.digit |= mask32(digit) << shift;
    masks.minus |= mask32(_mm256_cmpeq_epi8(a, minus)) << shift;
    masks.point |= mask32(_mm256_cmpeq_epi8(a, point)) << shift;
  }
  return masks;
}

// Called, as a caller without AVX2 cannot have it inline.
__attribute__((target("avx2"), noinline)) inline TokenMasks tokenMasksAvx2(
    const unsigned char* bytes) {
  return tokenMasksAvx2Inline(bytes);
}

// lanes[w][n]: the shuffle that moves n digits to the end of 16 lanes, zeros before them, from
// bytes where a point follows the first w of them (none where w >= n), the point left out.
struct DigitShuffles {
  alignas(16) unsigned char lanes[17][17][16];
};

constexpr DigitShuffles digitShuffles() {
  DigitShuffles tables{};
  for (int w = 0; w <= 16; ++w) {
    for (int n = 0; n <= 16; ++n) {
      for (int i = 0; i < 16; ++i) {
        int k = i - (16 - n);  // which digit lane i takes
        tables.lanes[w][n][i] = static_cast<unsigned char>(k < 0 ? 0x80 : k < w ? k : k + 1);
      }
    }
  }
  return tables;
}

inline constexpr DigitShuffles DigitShuffle = digitShuffles();

/// The entry of DigitShuffle for `digits` digits, a point after the first `whole` of them.
constexpr unsigned digitShuffle(unsigned whole, unsigned digits) { return whole * 17 + digits; }

/// The 16 bytes of DigitShuffle's entry `shuffle`, as digitShuffle numbers them.
inline const unsigned char* digitShuffleLanes(unsigned shuffle) {
  return &DigitShuffle.lanes[0][0][0] + 16 * size_t{shuffle};
}

/// The number that the digits at `bytes` write, 1 to 16 of them, as DigitShuffle's entry
/// `shuffle` (digitShuffle) places them: the point left out and the digits moved to the end of
/// 16 lanes by one shuffle, then joined in pairs, fours and eights as digitsValue16 joins them.
__attribute__((target("avx2"), always_inline)) inline uint64_t pointedDigitsValue(
    const unsigned char* bytes, unsigned shuffle) {
  __m128i lanes = _mm_xor_si128(load16(bytes), _mm_set1_epi8('0'));
  lanes = _mm_shuffle_epi8(lanes, load16(digitShuffleLanes(shuffle)));
  __m128i pairs = _mm_maddubs_epi16(lanes, _mm_set1_epi16(0x010A));
  __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));
  __m128i eights = _mm_madd_epi16(_mm_packs_epi32(fours, fours), _mm_set1_epi32(0x00012710));
  auto both = static_cast<uint64_t>(_mm_cvtsi128_si64(eights));
  return (both & 0xFFFFFFFFu) * 100000000 + (both >> 32);
}
#endif

/// The masks of the 64 bytes at `bytes`; `wide`: AVX2 may be used.
inline TokenMasks tokenMasks64(const unsigned char* bytes, bool wide) {
#ifdef CHECKLIB_X86_VECTORS
  return wide ? tokenMasksAvx2(bytes) : tokenMasksSse2(bytes);
#else
  (void)wide;
  TokenMasks masks{0, 0, 0, 0, 0};
  for (unsigned i = 0; i < 64; ++i) {
    unsigned char c = bytes[i];
    uint64_t bit = uint64_t{1} << i;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') masks.blank |= bit;
    if (c == '\n') masks.lineBreak |= bit;
    if (c >= '0' && c <= '9') masks.digit |= bit;
    if (c == '-') masks.minus |= bit;
    if (c == '.') masks.point |= bit;
  }
  return masks;
#endif
}

}  // namespace checklib::detail
