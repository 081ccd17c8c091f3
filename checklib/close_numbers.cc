// Pairs of numbers that a check accepts, taken many at a time: the reals checkers spend their
// time on outputs that spell every number otherwise than the answer, where compareTokens would
// take each pair through the streams and the reader byte by byte.
#include "checklib/compare.h"
#include "checklib/fast_real.h"
#include "checklib/scan.h"
#include "checklib/stream_file.h"

namespace checklib {

using detail::Blanks;
using detail::bytesAhead;
using detail::takeBytes;

namespace {

// Reads the number at bytes[0, count), up to a blank inside the block, and puts in `length`
// the bytes up to that blank and it; false when that is not plain, and the pair is left to
// compareTokens. The value is finite: the fast path leaves what is beyond double undecided.
[[gnu::always_inline]] inline bool wholeNumber(const unsigned char* bytes, size_t count, size_t& length,
                                               double& value) {
  // The common number ends well within its reach.
  if (count >= fastreal::Reach && fastreal::readCommon(bytes, length, value)) {
    return Blanks.has(bytes[length++]);
  }
  // Read into copies, so that the caller's length and value, whose addresses are taken by no
  // call, stay in registers on the common path rather than go through memory.
  size_t read = 0;
  double scanned = 0;
  if (fastreal::scan(bytes, count, read, scanned) != fastreal::Whole::Number || read >= count ||
      !Blanks.has(bytes[read])) {
    return false;
  }
  length = read + 1;
  value = scanned;
  return true;
}

// 10^-k, as near as a double is.
constexpr double Tenths[] = {1e0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7, 1e-8,
                             1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16};

// Bytes of each number that agreeWithin looks at, 32: two pieces of 16.
inline uint64_t digitMask32(const unsigned char* bytes) {
  return detail::digitMask16(bytes) | uint64_t{detail::digitMask16(bytes + 16)} << 16;
}

// Whether the plain numbers at x and y (an optional sign, digits, a point, digits, then a
// blank, in 31 bytes, Reach bytes at each) agree byte for byte so far that `limits` accepts
// them whatever digits follow: then `lx` and `ly` are their lengths with the blank, and no value
// is read. Most outputs that a check accepts print the answer's value to other places, and
// such pairs cost a comparison of bytes, as alike tokens do.
//
// Why that is certain: two numbers alike up to the s-th digit after the point differ by less
// than 10^-s; each one's nearest double is within 2^-53 of its magnitude, itself below 10^w for
// w digits before the point; and the subtraction rounds by as little. So the difference the
// rule computes is at most (10^-s + 2^-52 * 10^w) * (1 + 2^-53), and a bound 1.001 times
// 10^-s + 2^-52 * 10^w is above it and above the roundings of the bound and of the relative
// limit. The least the answer's magnitude can be is 10^(w-1), where its first digit is not 0.
[[gnu::always_inline]] inline bool agreeWithin(const unsigned char* x, const unsigned char* y,
                                               const Tolerance& limits, size_t& lx, size_t& ly) {
  uint64_t same = detail::sameMask16(x, y) | uint64_t{detail::sameMask16(x + 16, y + 16)} << 16;
  unsigned sign = x[0] == '-' || x[0] == '+' ? 1 : 0;
  // The bytes past the window count as no digits, so that every run ends by its 32nd byte.
  uint64_t otherX = ~(digitMask32(x) >> sign), otherY = ~(digitMask32(y) >> sign);
  unsigned point = detail::trailingZeros64(otherX);
  unsigned endX = detail::trailingZeros64(otherX & (otherX - 1));
  unsigned endY = detail::trailingZeros64(otherY & (otherY - 1));
  // Bytes alike from the first digit, within both numbers.
  unsigned alike = detail::trailingZeros64(~same) - sign;
  if (endX < alike) alike = endX;
  if (endY < alike) alike = endY;
  // At least one digit after the point alike, so that the answer has the output's sign, digits
  // and point.
  if (x[sign + point] != '.' || alike < point + 2 || point > 22 || sign + endX >= 32 ||
      sign + endY >= 32 || !Blanks.has(x[sign + endX]) || !Blanks.has(y[sign + endY])) {
    return false;
  }
  unsigned places = alike - point - 1;
  double bound = 1.001 * (Tenths[places < 16 ? places : 16] + 0x1p-52 * fastreal::ExactPowers[point]);
  double least = point == 0 || x[sign] == '0' ? 0 : fastreal::ExactPowers[point - 1];
  if (!(bound <= limits.absolute || bound <= limits.relative * least)) return false;
  lx = sign + endX + 1;
  ly = sign + endY + 1;
  return true;
}

}  // namespace

uint64_t skipCloseNumbers(CheckStream& output, CheckStream& answer, const Tolerance& tolerance) {
  // A copy, which no write through the streams can alias: it stays in registers.
  const Tolerance limits = tolerance;
  uint64_t pairs = 0;
  for (;;) {
    const unsigned char *x = nullptr, *y = nullptr;
    size_t nx = bytesAhead(output, x), ny = bytesAhead(answer, y);
    if (nx == 0 || ny == 0) return pairs;
    // Both blocks are walked without taking a byte; what was accepted is taken at the end.
    size_t i = 0, j = 0, takenX = 0, takenY = 0;
    uint64_t found = 0;
    for (;;) {
      while (i < nx && Blanks.has(x[i])) ++i;
      while (j < ny && Blanks.has(y[j])) ++j;
      size_t lx = 0, ly = 0;
      if (nx - i < fastreal::Reach || ny - j < fastreal::Reach || !agreeWithin(x + i, y + j, limits, lx, ly)) {
        double a = 0, b = 0;
        if (!wholeNumber(x + i, nx - i, lx, a) || !wholeNumber(y + j, ny - j, ly, b)) break;
        if (!limits.accepts(a, b)) break;
      }
      i += lx;
      j += ly;
      // Up to the numbers' ends: the blank behind each is walked, not taken, for a caller may
      // read lines next.
      takenX = i - 1;
      takenY = j - 1;
      ++found;
    }
    if (found == 0) return pairs;
    pairs += found;
    takeBytes(output, takenX);
    takeBytes(answer, takenY);
  }
}

}  // namespace checklib
