// The library's inside: the scans of one text many bytes at a time (those of the output and the
// answer side by side are simd_pair.h, those that read numbers simd_numbers.h), and the one
// question whether the processor may run the wide ones. On x86-64 a scan uses SSE2, which every
// x86-64 has, or AVX2 for long runs where the machine has it; each has its plain twin in bytes,
// for other machines and for the ends of blocks. The SSE2 and AVX2 versions of a scan are twins
// on purpose: the same steps at two widths, side by side, so that a change to one is seen to be
// due in both.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "checklib/scan.h"
#include "checklib/text.h"

// Compilers for x86-64 that build single functions for a chosen instruction set.
#if defined(__GNUC__) && defined(__x86_64__)
#define CHECKLIB_X86_VECTORS 1
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace checklib::detail {

// Bytes of a scan from which AVX2 is used. The processor is asked only then: on a virtual
// machine every question costs a trip to the hypervisor, as much as a short run.
constexpr size_t LongRun = 4096;

/// What avx2Usable answers: 1 or 0 once the processor is asked, -1 before. A test sets 0 to
/// run the SSE2 scans on a machine with AVX2.
inline int avx2Answer = -1;

#ifdef CHECKLIB_X86_VECTORS

/// Whether the processor has AVX2 (with BMI1, BMI2 and POPCNT) and the system saves its
/// registers; asked once.
inline bool avx2Usable() {
  if (avx2Answer < 0) {
    unsigned a, b, c, d, low = 0, high;
    bool avx = __get_cpuid(1, &a, &b, &c, &d) && (c & bit_OSXSAVE) && (c & bit_AVX);
    if (avx) __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    bool saved = avx && (low & 6) == 6;  // the system saves the 128- and 256-bit registers
    // Every processor with AVX2 has these too; the walks built for it use them.
    bool popcnt = (c & bit_POPCNT) != 0;
    avx2Answer = saved && popcnt && __get_cpuid_count(7, 0, &a, &b, &c, &d) &&
                 (b & bit_AVX2) && (b & bit_BMI) && (b & bit_BMI2);
  }
  return avx2Answer == 1;
}

// Runs of a set of up to four bytes, such as the blanks, are tested many bytes at a time by
// comparing with each member, so that a gigabyte of blanks costs little more than reading it.
struct Members {
  int count;  // 0 when the set has more than four members
  char bytes[4];
};

// Asked on every skip, so it looks at the set's bits, not at all 256 bytes: the token readers
// skip a blank or two between tokens, millions of times.
inline Members membersOf(CharSet set) {
  Members members{};
  for (int word = 0; word < 4; ++word) {
    for (uint64_t bits = set.words[word]; bits != 0; bits &= bits - 1) {
      if (members.count == 4) return Members{};
      members.bytes[members.count++] = static_cast<char>(word * 64 + __builtin_ctzll(bits));
    }
  }
  for (int i = members.count; i < 4; ++i) members.bytes[i] = members.bytes[0];
  return members;
}

// Skips whole 16-byte pieces of bytes[from, to) that lie in the set.
inline size_t skipSse2(const unsigned char* bytes, size_t from, size_t to, const Members& set) {
  __m128i m0 = _mm_set1_epi8(set.bytes[0]), m1 = _mm_set1_epi8(set.bytes[1]);
  __m128i m2 = _mm_set1_epi8(set.bytes[2]), m3 = _mm_set1_epi8(set.bytes[3]);
  for (; to - from >= 16; from += 16) {
    __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + from));
    __m128i in = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(piece, m0), _mm_cmpeq_epi8(piece, m1)),
                              _mm_or_si128(_mm_cmpeq_epi8(piece, m2), _mm_cmpeq_epi8(piece, m3)));
    if (_mm_movemask_epi8(in) != 0xFFFF) break;
  }
  return from;
}

// The same, 32 bytes at a time.
__attribute__((target("avx2"))) inline size_t skipAvx2(const unsigned char* bytes, size_t from,
                                                        size_t to, const Members& set) {
  __m256i m0 = _mm256_set1_epi8(set.bytes[0]), m1 = _mm256_set1_epi8(set.bytes[1]);
  __m256i m2 = _mm256_set1_epi8(set.bytes[2]), m3 = _mm256_set1_epi8(set.bytes[3]);
  for (; to - from >= 32; from += 32) {
    __m256i piece = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + from));
    __m256i in = _mm256_or_si256(
        _mm256_or_si256(_mm256_cmpeq_epi8(piece, m0), _mm256_cmpeq_epi8(piece, m1)),
        _mm256_or_si256(_mm256_cmpeq_epi8(piece, m2), _mm256_cmpeq_epi8(piece, m3)));
    if (_mm256_movemask_epi8(in) != -1) break;
  }
  return from;
}

// Skips whole 16-byte pieces of bytes[from, to) that are SpaceSet's: 9 to 13 and 32, a range
// and one byte, where the members would be six. The comparisons are signed, and the bytes from
// 128 up below zero.
inline size_t skipSpacesSse2(const unsigned char* bytes, size_t from, size_t to) {
  const __m128i belowTab = _mm_set1_epi8(8), aboveReturn = _mm_set1_epi8(14);
  const __m128i space = _mm_set1_epi8(' ');
  for (; to - from >= 16; from += 16) {
    __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + from));
    __m128i in = _mm_or_si128(
        _mm_and_si128(_mm_cmpgt_epi8(piece, belowTab), _mm_cmplt_epi8(piece, aboveReturn)),
        _mm_cmpeq_epi8(piece, space));
    if (_mm_movemask_epi8(in) != 0xFFFF) break;
  }
  return from;
}

// The same, 32 bytes at a time.
__attribute__((target("avx2"))) inline size_t skipSpacesAvx2(const unsigned char* bytes,
                                                              size_t from, size_t to) {
  const __m256i belowTab = _mm256_set1_epi8(8), aboveReturn = _mm256_set1_epi8(14);
  const __m256i space = _mm256_set1_epi8(' ');
  for (; to - from >= 32; from += 32) {
    __m256i piece = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + from));
    __m256i in = _mm256_or_si256(
        _mm256_and_si256(_mm256_cmpgt_epi8(piece, belowTab), _mm256_cmpgt_epi8(aboveReturn, piece)),
        _mm256_cmpeq_epi8(piece, space));
    if (_mm256_movemask_epi8(in) != -1) break;
  }
  return from;
}

// Bit i set where bytes[i] is 32 or below, as every blank and 26 are, of 16 bytes. The
// comparisons are signed, and the bytes from 128 up below zero.
inline unsigned lowBytes(__m128i bytes) {
  __m128i low = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(-1)),
                              _mm_cmplt_epi8(bytes, _mm_set1_epi8(33)));
  return static_cast<unsigned>(_mm_movemask_epi8(low));
}

inline __m128i load16(const unsigned char* bytes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// A comparison's 16 or 32 lanes as the low bits of a mask of 64.
inline uint64_t mask16(__m128i in) { return static_cast<uint16_t>(_mm_movemask_epi8(in)); }

__attribute__((target("avx2"))) inline uint64_t mask32(__m256i in) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(in));
}

#else

inline bool avx2Usable() { return false; }

#endif

/// Index of the first byte of bytes[from, to) that is not in `set`, or `to`.
inline size_t skipInBlock(const unsigned char* bytes, size_t from, size_t to, CharSet set) {
#ifdef CHECKLIB_X86_VECTORS
  bool wide = to - from >= LongRun && avx2Usable();
  Members members = membersOf(set);
  if (members.count > 0) {
    from = wide ? skipAvx2(bytes, from, to, members) : skipSse2(bytes, from, to, members);
  } else if (set.words[0] == SpaceSet.words[0] && (set.words[1] | set.words[2] | set.words[3]) == 0) {
    from = wide ? skipSpacesAvx2(bytes, from, to) : skipSpacesSse2(bytes, from, to);
  }
#endif
  while (from < to && set.has(bytes[from])) ++from;
  return from;
}

/// The bytes of the token that starts at bytes[0], up to its end or the end of the `count`.
/// Sixteen bytes at a time where there are as many: the end of a token is hard to foresee, and
/// a loop byte by byte misses it once a token.
/// `stop` holds the bytes that end it, all of them 32 or below.
inline size_t tokenLength(const unsigned char* bytes, size_t count,
                          const ByteTable& stop = TokenStop) {
  size_t n = 0;
#ifdef CHECKLIB_X86_VECTORS
  for (; count - n >= 16; n += 16) {
    for (unsigned low = lowBytes(load16(bytes + n)); low != 0; low &= low - 1) {
      size_t at = n + static_cast<size_t>(__builtin_ctz(low));
      if (stop.has(bytes[at])) return at;
    }
  }
#endif
  while (n < count && !stop.has(bytes[n])) ++n;
  return n;
}

/// The number of 0 bits below the lowest 1 of `bits`, which is not 0.
inline unsigned trailingZeros(uint64_t bits) {
#ifdef __GNUC__
  return static_cast<unsigned>(__builtin_ctzll(bits));
#else
  unsigned n = 0;
  for (; !(bits & 1); bits >>= 1) ++n;
  return n;
#endif
}

/// The index of the highest 1 of `bits`, which is not 0.
inline unsigned highestBit(uint64_t bits) {
#ifdef __GNUC__
  return 63 - static_cast<unsigned>(__builtin_clzll(bits));
#else
  unsigned n = 0;
  for (; bits >>= 1;) ++n;
  return n;
#endif
}

/// The number of 1 bits of `bits`.
inline int countBits(uint64_t bits) {
  bits = bits - ((bits >> 1) & 0x5555555555555555u);
  bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<int>((bits * 0x0101010101010101u) >> 56);
}

/// How many of bytes[0, count) are line breaks (LF), with in `last` the index of the last of
/// them; `last` is left as it is where there is none. Sixteen bytes at a time: a run of blank
/// lines may be a gigabyte long.
inline uint64_t countLineBreaks(const unsigned char* bytes, size_t count, size_t& last) {
  uint64_t lines = 0;
  size_t n = 0;
#ifdef CHECKLIB_X86_VECTORS
  for (const __m128i lf = _mm_set1_epi8('\n'); count - n >= 16; n += 16) {
    auto breaks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(load16(bytes + n), lf)));
    // Without a branch: whether a piece holds a line break is anyone's guess.
    lines += static_cast<uint64_t>(countBits(breaks));
    size_t at = n + 31 - static_cast<size_t>(__builtin_clz(breaks | 1));
    size_t none = 0 - static_cast<size_t>(breaks == 0);
    last = (last & none) | (at & ~none);
  }
#endif
  for (; n < count; ++n) {
    if (bytes[n] == '\n') {
      ++lines;
      last = n;
    }
  }
  return lines;
}

}  // namespace checklib::detail
