// The library's inside: every scan of many bytes at a time, and the one question whether the
// processor may run the wide ones. On x86-64 a scan uses SSE2, which every x86-64 has, or AVX2
// for long runs where the machine has it; each has its plain twin in bytes, for other machines
// and for the ends of blocks. The SSE2 and AVX2 versions of a scan are twins on purpose: the
// same steps at two widths, side by side, so that a change to one is seen to be due in both.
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

#ifdef CHECKLIB_X86_VECTORS

/// Whether the processor has AVX2 and the system saves its registers; asked once.
inline bool avx2Usable() {
  static int usable = -1;
  if (usable < 0) {
    unsigned a, b, c, d, low = 0, high;
    bool avx = __get_cpuid(1, &a, &b, &c, &d) && (c & bit_OSXSAVE) && (c & bit_AVX);
    if (avx) __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    bool saved = avx && (low & 6) == 6;  // the system saves the 128- and 256-bit registers
    usable = saved && __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_AVX2);
  }
  return usable == 1;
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
inline uint64_t mask16(__m128i in) { return static_cast<uint16_t>(_mm_movemask_epi8(in)); }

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

__attribute__((target("avx2"))) inline uint64_t mask32(__m256i in) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(in));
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

// The same, 32 bytes at a time; called, as a caller without AVX2 cannot have it inline.
__attribute__((target("avx2"), noinline)) inline TokenMasks tokenMasksAvx2(
    const unsigned char* bytes) {
  TokenMasks masks{0, 0, 0, 0, 0};
  const __m256i space = _mm256_set1_epi8(' '), tab = _mm256_set1_epi8('\t');
  const __m256i lf = _mm256_set1_epi8('\n'), cr = _mm256_set1_epi8('\r');
  const __m256i belowZero = _mm256_set1_epi8('0' - 1), aboveNine = _mm256_set1_epi8('9' + 1);
  const __m256i minus = _mm256_set1_epi8('-'), point = _mm256_set1_epi8('.');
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
