// The random source of generators, rnd, and the draws made from it: integers and reals in a
// range, weighted draws, shuffles, permutations, distinct values, a random element and strings
// from a pattern. Every draw is written down in checklib(3) exactly enough to be made again
// elsewhere: the same seed gives the same values on every system, compiler and C library, in
// this version of the library and every later one.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "checklib/text.h"

namespace checklib {

/// The exit status of a generator stopped by an error: a call outside its contract, an
/// option that is missing or malformed, output that cannot be written.
constexpr int GeneratorFailed = 1;

namespace detail {

/// Stops the program: "generator: ", the message formatted as by printf and a line break (LF)
/// on standard error, then exit status GeneratorFailed.
[[noreturn]] CHECKLIB_PRINTF(1, 2) void stopGenerator(const char* format, ...);

/// The low 64 bits of a × b, the high ones in `high`.
inline uint64_t multiply(uint64_t a, uint64_t b, uint64_t& high) {
#if defined(__SIZEOF_INT128__)
  // __extension__ keeps a setter's -pedantic-errors quiet about the compilers' own type.
  __extension__ using Product = unsigned __int128;
  Product product = static_cast<Product>(a) * b;
  high = static_cast<uint64_t>(product >> 64);
  return static_cast<uint64_t>(product);
#else
  // The same product from 32-bit halves, where the compiler has no 128-bit integer.
  uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32, bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
  uint64_t low = aLow * bLow, middle1 = aHigh * bLow, middle2 = aLow * bHigh;
  uint64_t carry = ((low >> 32) + (middle1 & 0xFFFFFFFFu) + (middle2 & 0xFFFFFFFFu)) >> 32;
  high = aHigh * bHigh + (middle1 >> 32) + (middle2 >> 32) + carry;
  return a * b;
#endif
}

/// Whether T is a floating-point type (float, double, long double).
template <typename T>
constexpr bool isReal = static_cast<T>(1) / 2 != 0;

}  // namespace detail

/// A random source: xoshiro256** (Blackman and Vigna, 2018) on four 64-bit words of state.
/// The draws below are all made of its steps, each in the order written here; none of them
/// depends on the C library, on the order in which a compiler evaluates arguments, or on any
/// floating-point operation but IEEE double arithmetic rounded to nearest.
class Random {
 public:
  /// Sets the state from `seed`: the four words are the first four outputs of SplitMix64
  /// started at `seed` (each output: seed += 0x9E3779B97F4A7C15, then z = seed, z = (z ^ (z >>
  /// 30)) × 0xBF58476D1CE4E5B9, z = (z ^ (z >> 27)) × 0x94D049BB133111EB, z ^ (z >> 31)).
  void seed(uint64_t seed);

  /// Sets the state from the arguments argv[1] to argv[argc − 1] (never the program's name):
  /// the seed is the 64-bit FNV-1a hash (offset 0xCBF29CE484222325, prime 0x100000001B3) of
  /// their bytes, each argument followed by a NUL byte, given to seed(uint64_t).
  void seed(int argc, char** argv);

  /// One step of the generator: 64 random bits. The step: result = rotl(s1 × 5, 7) × 9;
  /// t = s1 << 17; s2 ^= s0; s3 ^= s1; s1 ^= s2; s0 ^= s3; s2 ^= t; s3 = rotl(s3, 45).
  uint64_t bits() {
    uint64_t result = rotateLeft(state[1] * 5, 7) * 9;
    uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = rotateLeft(state[3], 45);
    return result;
  }

  /// An integer in [0, bound), each equally likely; bound 0 stands for 2^64 and gives one step
  /// as it is. Otherwise Lemire's multiply-and-reject: x = bits(), the 128-bit product
  /// x × bound; while its low 64 bits are below 2^64 mod bound, x = bits() again; the high 64
  /// bits are the value. Always at least one step, even for bound 1.
  uint64_t bounded(uint64_t bound) {
    uint64_t x = bits();
    if (bound == 0) return x;
    uint64_t high;
    uint64_t low = detail::multiply(x, bound, high);
    if (low < bound) {
      uint64_t threshold = (0 - bound) % bound;
      while (low < threshold) low = detail::multiply(bits(), bound, high);
    }
    return high;
  }

  /// A real in [0, 1): the top 53 bits of one step × 2^−53, exact.
  double real() { return static_cast<double>(bits() >> 11) * 0x1p-53; }

  /// A value in [lo, hi], each equally likely, of the type of lo + hi. Integers (any type, the
  /// whole 64-bit range included): lo + bounded(hi − lo + 1) in 64-bit arithmetic modulo 2^64.
  /// Reals: in [lo, hi) as realIn(lo, hi) draws them. lo > hi stops the generator.
  template <typename A, typename B>
  auto next(A lo, B hi) -> decltype(lo + hi) {
    using T = decltype(lo + hi);
    if constexpr (detail::isReal<T>) {
      return static_cast<T>(realIn(static_cast<double>(lo), static_cast<double>(hi)));
    } else {
      if (static_cast<T>(lo) > static_cast<T>(hi)) rangeIsEmpty();
      auto first = static_cast<uint64_t>(static_cast<T>(lo));
      uint64_t range = static_cast<uint64_t>(static_cast<T>(hi)) - first + 1;
      return static_cast<T>(first + bounded(range));
    }
  }

  /// A real in [lo, hi): lo + (hi − lo) × real(), each operation rounded to the nearest double
  /// (the product is stored before the sum, so that no compiler fuses the two); a sum that
  /// rounds up to hi gives the largest double below hi. lo < hi and a finite hi − lo, or the
  /// generator stops. The values are the same wherever double arithmetic is IEEE binary64
  /// (FLT_EVAL_METHOD 0: x86-64, ARM64, 32-bit x86 with SSE2 maths), not on x87 maths.
  double realIn(double lo, double hi);

  /// A weighted draw from [lo, hi]: for weight w > 0 the largest of w + 1 values drawn by
  /// next(lo, hi), one after another; for w < 0 the smallest of −w + 1; for 0 next(lo, hi).
  /// A draw costs |w| + 1 draws: it biases sizes, as in "a tree with long paths".
  template <typename A, typename B>
  auto wnext(A lo, B hi, long long weight) -> decltype(lo + hi) {
    auto value = next(lo, hi);
    for (long long i = 0; i < weight; ++i) {
      auto other = next(lo, hi);
      if (other > value) value = other;
    }
    for (long long i = 0; i > weight; --i) {
      auto other = next(lo, hi);
      if (other < value) value = other;
    }
    return value;
  }

  /// Shuffles `count` elements in place (Durstenfeld's Fisher–Yates): for i from count − 1
  /// down to 1, element i is swapped with element bounded(i + 1).
  template <typename T>
  void shuffle(T* first, size_t count) {
    for (size_t i = count; i > 1; --i) {
      auto j = static_cast<size_t>(bounded(i));
      T held = static_cast<T&&>(first[i - 1]);
      first[i - 1] = static_cast<T&&>(first[j]);
      first[j] = static_cast<T&&>(held);
    }
  }

  /// shuffle of a container's elements (anything with random-access begin() and size()).
  template <typename Container>
  void shuffle(Container& elements) {
    if (elements.size() > 0) shuffle(&*elements.begin(), elements.size());
  }

  /// A random permutation of first, first + 1, ..., first + n − 1 into `values`: those values
  /// in increasing order, shuffled by shuffle.
  void permutation(long long* values, size_t n, long long first = 0);

  /// `count` distinct values of [lo, hi] into `values`, in the order drawn, every ordered
  /// choice equally likely: Fisher–Yates forwards on the sequence lo, lo + 1, ..., hi (of N
  /// values), stopped after `count` steps; step i (from 0) swaps element i with element
  /// i + bounded(N − i) and puts the latter into values[i]. Memory grows with `count` alone, not
  /// with the range. count beyond N (for count > 0, lo > hi) stops the generator.
  void distinct(long long* values, size_t count, long long lo, long long hi);

  /// A random element of first[0, count): first[bounded(count)]. An empty range stops the
  /// generator.
  template <typename T>
  // cppcheck-suppress constParameter
  T& any(T* first, size_t count) {
    if (count == 0) noElement();
    return first[bounded(count)];
  }

  /// any of a container's elements (random-access begin() and size()).
  template <typename Container>
  auto any(Container& elements) -> decltype(*elements.begin()) {
    if (elements.size() == 0) noElement();
    return elements.begin()[static_cast<ptrdiff_t>(bounded(elements.size()))];
  }

  /// A string that `pattern` describes, into `buffer` with a NUL after it; returns its
  /// length. The grammar, of bytes (checklib(3) has it in full):
  ///   pattern  = sequence ('|' sequence)*      one alternative, each equally likely
  ///   sequence = (atom count?)*
  ///   atom     = byte | '\' byte | '[' '^'? (byte | byte '-' byte)+ ']' | '(' pattern ')'
  ///   count    = '{' n '}' | '{' n ',' m '}' | '?' = {0,1} | '*' = {0,8} | '+' = {1,8}
  /// The bytes ( ) [ ] { } | ? * + \ . are special, and stand for themselves only after '\';
  /// a count is at most 1000000, groups nest at most 100 deep. Draws, as the pattern is read from left to right: an
  /// alternative bounded(alternatives) where there are several; a count n + bounded(m − n + 1)
  /// where n < m; a byte of a class of several, the bounded(size)-th of its bytes in increasing
  /// order. A pattern outside the grammar, or a string that does not fit in capacity − 1
  /// bytes, stops the generator with a message that says why; the whole pattern is checked
  /// before anything is drawn.
  size_t pattern(const char* pattern, char* buffer, size_t capacity);

  /// The same string, by the same draws, given byte by byte to `take` with `to`.
  void pattern(const char* pattern, void (*take)(void* to, char byte), void* to);

 private:
  static uint64_t rotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  [[noreturn]] static void rangeIsEmpty();
  [[noreturn]] static void noElement();

  // A fixed seed until a generator seeds it: the state must never be all zeros.
  uint64_t state[4] = {0x9E3779B97F4A7C15u, 0xBF58476D1CE4E5B9u, 0x94D049BB133111EBu, 1};
};

/// The random source, seeded by startGenerator from the command line.
extern Random& rnd;

}  // namespace checklib

// In a program built with the whole C++ library: the permutation and the distinct values as
// std::vector, and the pattern's string as std::string.
#if !defined(CHECKLIB_C_LIBRARY_ONLY) && __has_include(<string>)
#include <string>
#include <vector>

namespace checklib {

/// rnd.permutation as a vector of n values.
inline std::vector<long long> permutation(size_t n, long long first = 0) {
  std::vector<long long> values(n);
  rnd.permutation(values.data(), n, first);
  return values;
}

/// rnd.distinct as a vector of `count` values.
inline std::vector<long long> distinct(size_t count, long long lo, long long hi) {
  std::vector<long long> values(count);
  rnd.distinct(values.data(), count, lo, hi);
  return values;
}

/// rnd.pattern as a string of any length.
inline std::string patternString(const char* pattern) {
  std::string text;
  rnd.pattern(
      pattern, [](void* to, char byte) { static_cast<std::string*>(to)->push_back(byte); },
      &text);
  return text;
}

}  // namespace checklib
#endif
