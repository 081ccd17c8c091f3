// The nearest double to a decimal number, found cheaply where that is certain: the library's
// inside, for the decimal reader, its tests and its fuzz targets; not installed.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "checklib/simd_numbers.h"

namespace checklib::fastreal {

/// The double nearest to significand × 10^power (ties to even), into `value`, when one exact
/// operation, a 128-bit product or, for a significand that 5^−power divides, the conversion of
/// the quotient decides it; false when they cannot (then `value` is left),
/// and always where the result is subnormal or beyond the range of double. `truncated` says
/// the number's significand lies strictly between significand and significand + 1, as when
/// digits beyond the first 19 were left off.
bool nearest(uint64_t significand, int64_t power, bool truncated, double& value);

/// What readWhole found a whole token to be.
enum class Whole : uint8_t { NotNumber, Number, Undecided };

/// Reads bytes[0, count), a whole token, as a decimal number: an optional sign, digits with an
/// optional point (a digit on at least one side), and an optional exponent ('e' or 'E', an
/// optional sign, digits). Number puts the nearest double in `value`; Undecided leaves the
/// value to the exact reader.
Whole readWhole(const unsigned char* bytes, size_t count, double& value);

/// Reads a decimal number as readWhole does from the front of bytes[0, count), up to the first
/// byte that cannot go on with it, and puts in `length` where that is. NotNumber: what stands
/// up to there is no whole number.
Whole scan(const unsigned char* bytes, size_t count, size_t& length, double& value);

/// Bytes from a number's first that readCommon may read.
constexpr size_t Reach = 64;

/// The powers of ten that a double holds exactly.
inline constexpr double ExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

/// Reads the exponent that may follow a number's digits at at[i], 'e' or 'E', an optional sign
/// and at most 4 digits, into `exponent`, and moves `i` past it; false where one begins but
/// is not of that kind. Nothing is read where no exponent begins.
inline bool readExponent(const unsigned char* at, size_t& i, int64_t& exponent) {
  if ((at[i] | 0x20) != 'e') return true;
  bool negative = at[i + 1] == '-';
  size_t first = i + (at[i + 1] == '-' || at[i + 1] == '+' ? 2 : 1), end = first;
  int64_t read = 0;
  for (; end - first < 5 && at[end] >= '0' && at[end] <= '9'; ++end) read = read * 10 + (at[end] - '0');
  if (end == first || end - first == 5) return false;
  exponent = negative ? -read : read;
  i = end;
  return true;
}

/// The double nearest to significand × 10^power: one exact operation where both operands are
/// exact doubles, else nearest(); false where that cannot decide.
inline bool exactOrNearest(uint64_t significand, int64_t power, double& magnitude) {
  if (significand <= uint64_t{1} << 53 && static_cast<uint64_t>(power + 22) <= 44) {
    // Both operands exact, so the one operation rounds correctly.
    auto exact = static_cast<double>(significand);
    magnitude = power >= 0 ? exact * ExactPowers[power] : exact / ExactPowers[-power];
    return true;
  }
  // Into a copy, whose address the call takes, so that `magnitude` may stay in a register.
  double product = 0;
  if (!nearest(significand, power, false, product)) return false;
  magnitude = product;
  return true;
}

/// Reads the number most tokens are, from bytes[0], with at least Reach bytes there: an
/// optional sign, digits with at most one point in 15 bytes, an optional exponent of at most 4
/// digits, and a value that nearest() decides. Puts in `length` how far it goes and in `value`
/// the nearest double, as scan() would; false, with nothing set, for any other token. Where
/// the digits lie is seen at once from a mask of 16 bytes, and their value taken in one piece:
/// a loop over runs of unforeseen length misses a branch at every end.
inline bool readCommon(const unsigned char* bytes, size_t& length, double& value) {
  unsigned sign = bytes[0] == '-' || bytes[0] == '+' ? 1 : 0;
  const unsigned char* at = bytes + sign;
  // The mask's upper bits are clear, so that every run ends by the 16th byte; one that reaches
  // it is refused, for the 17th is not known. It is of bytes[0, 16), not waiting on the sign.
  unsigned digits = detail::digitMask16(bytes) >> sign;
  unsigned whole = detail::trailingZeros(~digits), end = whole, point = at[whole] == '.' ? 1 : 0;
  if (point) end += 1 + detail::trailingZeros(~(digits >> (whole + 1)));
  if (sign + end >= 16 || end == point) return false;
  // The digits × 10^(16 − end), below 10^15 when there is a point, so that they are exact as a
  // double; the power takes off the digits after the point and the zeros.
  uint64_t significand = detail::digitsValue16(at, point * (whole + 1), end);
  size_t i = end;
  int64_t exponent = 0;
  double magnitude = 0;
  if ((at[i] | 0x20) != 'e' && point) {
    // The power, whole − 15, is from −15 to −1: one exact division, which rounds correctly.
    magnitude = static_cast<double>(significand) / ExactPowers[15 - whole];
  } else if (!readExponent(at, i, exponent) ||
             !exactOrNearest(significand, exponent + whole + point - 16, magnitude)) {
    return false;
  }
  length = sign + i;
  value = bytes[0] == '-' ? -magnitude : magnitude;
  return true;
}

}  // namespace checklib::fastreal
