// The library's inside: the arrays' walk built for AVX2, which takes over from walkBlanks
// (read_arrays.h) where the windows' tokens are all plain integers or decimals. It reads in
// two steps: it finds the tokens of up to 16 windows, each token's place and form, then reads
// them all, two at a time; so the finding of one window does not wait for the reading of the
// one before, and the reading runs with nothing else to wait for.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "checklib/fast_real.h"
#include "checklib/simd.h"
#include "checklib/simd_numbers.h"

namespace checklib::detail {

/// Where a walk over a block stands at the start of a window (see walkBlanks).
struct Walk {
  size_t window = 0, found = 0;
  size_t lastAt = 0, end = 0;  // where the last element read starts and ends
  uint64_t carry = 1;          // whether the byte before the window is a blank
  // The line breaks before the window, and where the last of them is.
  uint64_t linesBefore = 0;
  size_t breakBefore = 0;
  // The window of the last element read, its line breaks and those before it, as above.
  size_t readWindow = 0, readBreak = 0;
  uint64_t readBreaks = 0, readLines = 0;
};

#ifdef CHECKLIB_X86_VECTORS
// The instructions that the walk built for AVX2 may use: every processor with AVX2 has them.
#define CHECKLIB_AVX2_WALK "avx2,bmi,bmi2,popcnt"

/// A token the walk has found, as its reading needs it: where its digits start, its entry of
/// DigitShuffle (digitShuffle), the digits after its point and its sign.
struct FoundToken {
  uint32_t digitsAt;
  uint16_t shuffle;
  uint8_t power, sign;
};

/// The form of a decimal at bit `first` of a window of `masks` that plainReals allows,
/// `length` bytes long, into `token`: false unless it has at most one point and 1 to 15 digits,
/// the reals readRealsFound reads.
__attribute__((target(CHECKLIB_AVX2_WALK), always_inline)) inline bool realForm(
    const TokenMasks& masks, unsigned first, unsigned length, FoundToken& token) {
  unsigned sign = static_cast<unsigned>(masks.minus >> first) & 1;
  uint64_t points = _bzhi_u64(masks.point >> first, length);
  unsigned point = points != 0 ? 1 : 0, digits = length - sign - point;
  if (_blsr_u64(points) != 0 || digits - 1 >= 15) return false;
  unsigned whole = point != 0 ? static_cast<unsigned>(_tzcnt_u64(points)) - sign : digits;
  token.sign = static_cast<uint8_t>(sign);
  token.shuffle = static_cast<uint16_t>(digitShuffle(whole, digits));
  token.power = static_cast<uint8_t>(digits - whole);
  return true;
}

/// The form of an integer at bit `first` of a window of `masks` that plainIntegers allows,
/// `length` bytes long, into `token`: false unless it has 1 to 16 digits, the integers
/// readIntegersFound reads.
__attribute__((target(CHECKLIB_AVX2_WALK), always_inline)) inline bool integerForm(
    const TokenMasks& masks, unsigned first, unsigned length, FoundToken& token) {
  unsigned sign = static_cast<unsigned>(masks.minus >> first) & 1, digits = length - sign;
  if (digits - 1 >= 16) return false;
  token.sign = static_cast<uint8_t>(sign);
  token.shuffle = static_cast<uint16_t>(digitShuffle(digits, digits));
  token.power = 0;
  return true;
}

// The 16 bytes at `low` and the 16 at `high`, in the low and the high lane.
__attribute__((target(CHECKLIB_AVX2_WALK), always_inline)) inline __m256i loadPair(
    const unsigned char* high, const unsigned char* low) {
  return _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(high),
                             reinterpret_cast<const __m128i*>(low));
}

/// The numbers that the digits of two found tokens write, as pointedDigitsValue finds each, in
/// the low and the high 64 bits.
__attribute__((target(CHECKLIB_AVX2_WALK), always_inline)) inline __m128i digitsValues(
    const unsigned char* bytes, const FoundToken& a, const FoundToken& b) {
  __m256i lanes = _mm256_xor_si256(loadPair(bytes + b.digitsAt, bytes + a.digitsAt), _mm256_set1_epi8('0'));
  lanes = _mm256_shuffle_epi8(lanes, loadPair(digitShuffleLanes(b.shuffle), digitShuffleLanes(a.shuffle)));
  __m256i pairs = _mm256_maddubs_epi16(lanes, _mm256_set1_epi16(0x010A));
  __m256i fours = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00010064));
  __m256i eights = _mm256_madd_epi16(_mm256_packs_epi32(fours, fours), _mm256_set1_epi32(0x00012710));
  __m256i numbers = _mm256_add_epi64(_mm256_mul_epu32(eights, _mm256_set1_epi64x(100000000)),
                                     _mm256_srli_epi64(eights, 32));
  return _mm256_castsi256_si128(_mm256_permute4x64_epi64(numbers, 0x08));
}

// reals[k]: the sign bits of two reals, the first negative where k has bit 0, the second
// where it has bit 1; integers[k]: the same as masks of all ones. Loaded whole: a pair put
// together from two bytes goes through memory, and its load waits for both stores.
struct SignPairs {
  alignas(16) double reals[4][2];
  alignas(16) long long integers[4][2];
};

inline constexpr SignPairs SignPair = {{{0.0, 0.0}, {-0.0, 0.0}, {0.0, -0.0}, {-0.0, -0.0}},
                                       {{0, 0}, {-1, 0}, {0, -1}, {-1, -1}}};

/// Reads the `count` reals found, of the forms realForm gives, into values[0, count) while
/// each is within [min, max]; returns how many it read. A real's value is its digits' number
/// over the power of ten of the digits after its point: both exact, so the one division rounds
/// correctly, as readCommon's does, and the value is the one realInWindow reads.
__attribute__((target(CHECKLIB_AVX2_WALK), always_inline)) inline size_t readRealsFound(
    const unsigned char* bytes, const FoundToken* tokens, size_t count, double min, double max,
    double* values) {
  size_t i = 0;
  for (; i + 2 <= count; i += 2) {
    const FoundToken &a = tokens[i], &b = tokens[i + 1];
    // Below 10^15, so below 2^52: each made a double exactly, as the low bits of 2^52's, less
    // 2^52.
    __m128d exact = _mm_sub_pd(
        _mm_castsi128_pd(_mm_or_si128(digitsValues(bytes, a, b), _mm_set1_epi64x(0x4330000000000000))),
        _mm_set1_pd(4503599627370496.0));
    __m128d powers = _mm_loadh_pd(_mm_load_sd(&fastreal::ExactPowers[a.power]),
                                  &fastreal::ExactPowers[b.power]);
    __m128d read = _mm_xor_pd(_mm_div_pd(exact, powers), _mm_load_pd(SignPair.reals[a.sign | b.sign << 1]));
    __m128d within = _mm_and_pd(_mm_cmpge_pd(read, _mm_set1_pd(min)), _mm_cmple_pd(read, _mm_set1_pd(max)));
    if (_mm_movemask_pd(within) != 3) break;
    _mm_storeu_pd(values + i, read);
  }
  // The last, and from a pair not both within, each on its own.
  for (; i < count; ++i) {
    uint64_t number = pointedDigitsValue(bytes + tokens[i].digitsAt, tokens[i].shuffle);
    double magnitude = static_cast<double>(number) / fastreal::ExactPowers[tokens[i].power];
    double read = tokens[i].sign != 0 ? -magnitude : magnitude;
    if (!(read >= min && read <= max)) break;
    values[i] = read;
  }
  return i;
}

/// Reads the `count` integers found, of the forms integerForm gives, into values[0, count)
/// while each is within [min, max]; returns how many it read.
__attribute__((target(CHECKLIB_AVX2_WALK), always_inline)) inline size_t readIntegersFound(
    const unsigned char* bytes, const FoundToken* tokens, size_t count, long long min,
    long long max, long long* values) {
  size_t i = 0;
  for (; i + 2 <= count; i += 2) {
    const FoundToken &a = tokens[i], &b = tokens[i + 1];
    // Negated where there is a sign: all ones, then the two's complement.
    __m128i negate = _mm_load_si128(reinterpret_cast<const __m128i*>(SignPair.integers[a.sign | b.sign << 1]));
    __m128i read = _mm_sub_epi64(_mm_xor_si128(digitsValues(bytes, a, b), negate), negate);
    __m128i out = _mm_or_si128(_mm_cmpgt_epi64(_mm_set1_epi64x(min), read),
                               _mm_cmpgt_epi64(read, _mm_set1_epi64x(max)));
    if (!_mm_testz_si128(out, out)) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(values + i), read);
  }
  for (; i < count; ++i) {
    uint64_t magnitude = pointedDigitsValue(bytes + tokens[i].digitsAt, tokens[i].shuffle);
    uint64_t negate = 0 - uint64_t{tokens[i].sign};
    uint64_t twos = (magnitude ^ negate) + tokens[i].sign;
    auto read = static_cast<long long>(twos);
    if (read < min || read > max) break;
    values[i] = read;
  }
  return i;
}

/// Takes `walk` on over the windows whose tokens are all plain for `read` and of the forms
/// read.formAvx2 takes, reading them by read.readFoundAvx2, as walkBlanks would read them,
/// while each window is within `lastStart` and 32 elements are still wanted. It stops at the
/// start of a window it does not take, or at the first token it does not read, for walkBlanks
/// to go on from there; false when it took no window. The windows go on 64 bytes at a time,
/// whatever their tokens, so that where one is does not wait for the one before; a token that
/// goes on beyond its window is found with it, from the next window's masks, made first.
template <typename Value, typename Read>
// NOLINTNEXTLINE(readability-function-cognitive-complexity): one walk over the block
__attribute__((target(CHECKLIB_AVX2_WALK), noinline)) bool walkPlainAvx2(
    const unsigned char* bytes, size_t lastStart, Value* values, size_t wanted, Read read,
    Walk& walk) {
  constexpr unsigned BatchWindows = 16;
  // The masks of a batch's windows and of the one after, each window's token starts, and
  // where each starts with the line breaks before it.
  TokenMasks masks[BatchWindows + 1];
  uint64_t starts[BatchWindows + 1];
  struct WindowStart {
    size_t at;
    uint64_t linesBefore;
    size_t breakBefore;
  } windows[BatchWindows];
  FoundToken tokens[BatchWindows * 32];  // a token and its blank take two bytes
  Walk at = walk;
  for (bool more = true; more;) {
    // The windows the batch may take: within lastStart, with 32 elements wanted for each, and
    // plain; the masks of the one after the last, for a token that goes on into it. None are
    // made beyond the first window that is not plain.
    size_t room = at.window + 64 > lastStart ? 0 : (lastStart - at.window - 64) / 64 + 1;
    size_t wantedRoom = (wanted - at.found) / 32;
    auto most = static_cast<unsigned>(room < wantedRoom ? room : wantedRoom);
    if (most > BatchWindows) most = BatchWindows;
    unsigned plain = 0;
    uint64_t carry = at.carry;
    for (unsigned w = 0; w <= most && plain == w; ++w) {
      masks[w] = tokenMasksAvx2Inline(bytes + at.window + 64 * size_t{w});
      starts[w] = ~masks[w].blank & ((masks[w].blank << 1) | carry);
      carry = masks[w].blank >> 63;
      if (read.plain(masks[w], starts[w])) plain = w + 1;
    }
    unsigned taken = plain < most ? plain : most;
    if (taken == 0) break;
    size_t count = 0;
    unsigned stop = 64, w = 0;  // where the first token not taken starts, if any
    for (; w < taken; ++w) {
      windows[w] = {at.window, at.linesBefore, at.breakBefore};
      const TokenMasks& own = masks[w];
      for (uint64_t left = starts[w]; left != 0; left = _blsr_u64(left)) {
        auto first = static_cast<unsigned>(_tzcnt_u64(left));
        uint64_t rest = own.blank >> first;
        FoundToken& token = tokens[count];
        bool found = false;
        if (rest != 0) {
          found = read.formAvx2(own, first, static_cast<unsigned>(_tzcnt_u64(rest)), token);
        } else if (first > 0 && w + 1 < plain && masks[w + 1].blank != 0) {
          // Its masks as if it started a window of its own.
          TokenMasks joined = own;
          joined.minus = own.minus >> first;
          joined.point = (own.point >> first) | (masks[w + 1].point << (64 - first));
          auto length = 64 - first + static_cast<unsigned>(_tzcnt_u64(masks[w + 1].blank));
          found = read.formAvx2(joined, 0, length, token);
        }
        if (!found) {
          stop = first;
          break;
        }
        token.digitsAt = static_cast<uint32_t>(at.window + first + token.sign);
        ++count;
      }
      // Up to the token not taken, which walkBlanks reads, starting a window there.
      uint64_t passed = _bzhi_u64(own.lineBreak, stop);
      if (passed != 0) {
        at.linesBefore += static_cast<uint64_t>(_mm_popcnt_u64(passed));
        at.breakBefore = at.window + highestBit(passed);
      }
      if (stop < 64) {
        at.window += stop;
        if (stop > 0) at.carry = 1;
        break;
      }
      at.window += 64;
      at.carry = own.blank >> 63;
    }
    more = stop == 64 && plain > most && most == BatchWindows;
    size_t done = read.readFoundAvx2(bytes, tokens, count, values + at.found);
    // A token's window, of the batch's, from where it starts: they are 64 bytes apart.
    size_t batch = windows[0].at;
    if (done < count) {
      // The walk stands at the token not read, as if a window started there.
      size_t stopped = tokens[done].digitsAt - tokens[done].sign;
      size_t in = (stopped - batch) / 64;
      const WindowStart& window = windows[in];
      auto first = static_cast<unsigned>(stopped - window.at);
      uint64_t below = _bzhi_u64(masks[in].lineBreak, first);
      at.window = stopped;
      at.carry = 1;  // a token starts there
      at.linesBefore = window.linesBefore + static_cast<uint64_t>(_mm_popcnt_u64(below));
      at.breakBefore = below != 0 ? window.at + highestBit(below) : window.breakBefore;
      count = done;
      more = false;
    }
    if (count > 0) {
      size_t last = tokens[count - 1].digitsAt - tokens[count - 1].sign;
      size_t in = (last - batch) / 64;
      const WindowStart& window = windows[in];
      // Its bytes, as they were found.
      auto first = static_cast<unsigned>(last - window.at);
      uint64_t rest = masks[in].blank >> first;
      size_t length = rest != 0 ? _tzcnt_u64(rest) : 64 - first + _tzcnt_u64(masks[in + 1].blank);
      at.found += count;
      at.lastAt = last;
      at.end = last + length;
      at.readWindow = window.at;
      at.readBreaks = masks[in].lineBreak;
      at.readLines = window.linesBefore;
      at.readBreak = window.breakBefore;
    }
  }
  bool moved = at.window != walk.window;
  walk = at;
  return moved;
}
#else
// Without AVX2 there is no such walk.
template <typename Value, typename Read>
bool walkPlainAvx2(const unsigned char*, size_t, Value*, size_t, Read, Walk&) {
  return false;
}
#endif

}  // namespace checklib::detail
