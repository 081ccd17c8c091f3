// Pairs of numbers that a check accepts, taken many at a time: the reals checkers spend their
// time on outputs that spell every number otherwise than the answer, where compareTokens would
// take each pair through the streams and the reader byte by byte. A pair alike in its first
// bytes far enough for the tolerance is taken from its bytes; any other is read whole.
#include <math.h>
#include <stdlib.h>

#include "checklib/compare.h"
#include "checklib/fast_real.h"
#include "checklib/scan.h"
#include "checklib/stream_file.h"
#include "platform/platform.h"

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

// Bit i set where bytes[i], of the 32 at `bytes`, is a digit.
inline uint64_t digitMask32(const unsigned char* bytes) {
  return detail::digitMask16(bytes) | uint64_t{detail::digitMask16(bytes + 16)} << 16;
}

// Kept[count]: the bits of the first `count` of two bytes.
constexpr uint16_t Kept[33] = {0,      0xFF,   0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                               0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                               0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                               0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                               0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};

// The two digits from bytes[0] as a number from 0 to 99, where the first `count` (at most 32)
// bytes are digits and those from there on count as zeros. By a mask, not a branch: the count
// is anyone's guess, and a missed branch costs more than the pair.
inline int twoPlaces(const unsigned char* bytes, unsigned count) {
  // A byte below '0' borrows only from the one behind it, and only where both go.
  unsigned pair = ((unsigned{bytes[0]} | unsigned{bytes[1]} << 8) - 0x3030u) & Kept[count];
  return static_cast<int>(10 * (pair & 0xFF) + (pair >> 8));
}

// Pairs of plain numbers alike in their first bytes are accepted from their bytes alone. Two
// numbers alike up to s digits after the point, whose next two digits (zeros past an end) make
// the numbers p and q, differ by |p - q| * 10^-(s + 2) where neither has more digits, else by
// less than (|p - q| + 1) * 10^-(s + 2): that is the gap. Each one's nearest double is within
// 2^-53 of its magnitude, itself below 10^w for w digits before the point, and the subtraction
// rounds by as little; so the difference the rule computes is within 0.998 of a limit (and so
// within the limit) where
//   gap * 10^-(s + 2) <= 0.997 * limit   and   2^-52 * 10^w <= 0.001 * limit,
// the limit being the absolute tolerance, or the relative one times the least the answer can
// be, 10^(w - 1) for a first digit not 0 (less the rule's two roundings, which the margin
// covers). What that allows is worked out once for each tolerance a check uses, into tables
// of small integers, so that a pair costs no arithmetic in doubles; the margins are far above
// the roundings of the tables.
struct Agreement {
  Tolerance tolerance;      // what it was worked out for
  int absoluteWidth;        // the most digits before the point the absolute part allows; -1: none
  uint8_t absoluteGap[17];  // by s up to 16: the least gap the absolute part refuses
  uint8_t relativeGap[40];  // by s + w: the same for the relative part, a first digit not 0
};

// No tolerance equals a NaN: the first use works it out.
Agreement agreement = {{NAN, NAN}, -1, {}, {}};

// The least gap that `limit` (the limit times 0.997 * 10^(s + 2)) refuses, from 0 (for a
// limit below 0 or a NaN) to 101, above every gap.
uint8_t leastRefused(double limit) {
  return !(limit >= 0) ? 0 : limit >= 100 ? 101 : static_cast<uint8_t>(limit + 1);
}

const Agreement& agreementFor(const Tolerance& tolerance) {
  Agreement& a = agreement;
  if (a.tolerance.absolute == tolerance.absolute && a.tolerance.relative == tolerance.relative) {
    return a;
  }
  a.tolerance = tolerance;
  a.absoluteWidth = -1;
  for (int w = 0; w <= 22; ++w) {
    if (0x1p-52 * fastreal::ExactPowers[w] <= 0.001 * tolerance.absolute) a.absoluteWidth = w;
  }
  bool relativeHolds = 1e4 * 0x1p-52 <= tolerance.relative;  // 2^-52 * 10^w <= 0.001 * r * 10^(w-1)
  double scale = 100;  // 10^(s + 2)
  for (uint8_t& gap : a.absoluteGap) {
    gap = leastRefused(0.997 * tolerance.absolute * scale);
    scale *= 10;
  }
  scale = 10;  // 10^(s + w + 1)
  for (uint8_t& gap : a.relativeGap) {
    gap = relativeHolds ? leastRefused(0.997 * tolerance.relative * scale) : 0;
    scale *= 10;
  }
  return a;
}

// Whether the plain numbers at x and y (an optional sign, digits, a point, digits, then a
// blank, in 31 bytes, Reach bytes at each; `Whole`: either may also be a whole number) are so
// near, as their bytes tell, that the tolerance behind `limits` accepts them: then `lx` and
// `ly` are their lengths with the blank, and no value is read. Most outputs that a check
// accepts print the answer's value to other places, and such pairs cost a comparison of
// bytes, as alike tokens do. The loop asks without whole numbers, which cost it a fifth more.
template <bool Whole>
[[gnu::always_inline]] inline bool agreeWithin(const unsigned char* x, const unsigned char* y,
                                               const Agreement& limits, size_t& lx, size_t& ly) {
  uint64_t same = detail::sameMask16(x, y) | uint64_t{detail::sameMask16(x + 16, y + 16)} << 16;
  unsigned sign = x[0] == '-' || x[0] == '+' ? 1 : 0;
  // The bytes past the window count as no digits, so that every run ends by its 32nd byte.
  uint64_t otherX = ~(digitMask32(x) >> sign), otherY = ~(digitMask32(y) >> sign);
  // The output's digits before the point, and where each ends: at its second run's end, or
  // at its first where no point follows. The answer's first run is checked below to end where
  // the output's does, alike as far.
  unsigned point = detail::trailingZeros(otherX);
  unsigned fractionX = x[sign + point] == '.' ? 1 : 0, fractionY = y[sign + point] == '.' ? 1 : 0;
  if (!Whole) {
    if (!(fractionX & fractionY)) return false;
    fractionX = fractionY = 1;
  }
  unsigned endX = fractionX ? detail::trailingZeros(otherX & (otherX - 1)) : point;
  unsigned endY = fractionY ? detail::trailingZeros(otherY & (otherY - 1)) : point;
  // Alike from the first byte, the sign's too, within both numbers.
  unsigned alike = detail::trailingZeros(~same);
  if (sign + endX < alike) alike = sign + endX;
  if (sign + endY < alike) alike = sign + endY;
  // The same sign and digits before the point (where the answer has a point or a blank, as
  // its end is), and a digit in each.
  if (alike < sign + point || point > 22 || sign + endX >= 32 ||
      sign + endY >= 32 || endX <= fractionX || endY <= fractionY ||
      !Blanks.has(x[sign + endX]) || !Blanks.has(y[sign + endY])) {
    return false;
  }
  // The digits after the point alike, and the first of those that follow.
  // (Without whole numbers both points are alike, and what follows is from `alike` on.)
  unsigned first = sign + point + 1, next = Whole && alike < first ? first : alike;
  unsigned places = next - first;
  if (places > 16) places = 16;  // fewer alike than there are only widens the bound
  unsigned leftX = fractionX ? sign + endX - next : 0, leftY = fractionY ? sign + endY - next : 0;
  // The loop's pairs take the wider bound, which saves it a step; a pair that only the
  // narrower one accepts comes back with whole numbers.
  int rest = Whole ? (leftX > 2) | (leftY > 2) : 1;
  int gap = abs(twoPlaces(x + next, leftX) - twoPlaces(y + next, leftY)) + rest;
  int absolute = static_cast<int>(point) <= limits.absoluteWidth ? limits.absoluteGap[places] : 0;
  int relative = point == 0 || x[sign] == '0' ? 0 : limits.relativeGap[places + point];
  if (gap >= absolute && gap >= relative) return false;
  lx = sign + endX + 1;
  ly = sign + endY + 1;
  return true;
}

// Whether the tolerance behind `limits` accepts the numbers at x and y (`nx` and `ny` bytes
// there), as agreeWithin tells with whole numbers or else as they read, with their lengths and
// the blanks behind them in `lx` and `ly`. Out of line, so that the loop's registers go to the
// pairs it takes itself.
CHECKLIB_COLD_PATH bool readAccepted(const unsigned char* x, size_t nx, const unsigned char* y,
                                     size_t ny, const Agreement& limits, size_t& lx, size_t& ly) {
  if (nx >= fastreal::Reach && ny >= fastreal::Reach && agreeWithin<true>(x, y, limits, lx, ly)) {
    return true;
  }
  double a = 0, b = 0;
  return wholeNumber(x, nx, lx, a) && wholeNumber(y, ny, ly, b) && limits.tolerance.accepts(a, b);
}

}  // namespace

uint64_t skipCloseNumbers(CheckStream& output, CheckStream& answer, const Tolerance& tolerance) {
  const Agreement& agreed = agreementFor(tolerance);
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
      bool room = nx - i >= fastreal::Reach && ny - j >= fastreal::Reach;
      if (!(room && agreeWithin<false>(x + i, y + j, agreed, lx, ly)) &&
          !readAccepted(x + i, nx - i, y + j, ny - j, agreed, lx, ly)) {
        break;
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
