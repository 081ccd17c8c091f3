// The library's inside: how the checking reads take bytes from a stream's block, counting lines
// and columns, and read the tokens of the common forms where they stand, one at a time (many in
// one walk are the arrays', read_arrays.h). A token is taken here only when it is whole in the
// block, ended by a byte the block holds, and of a form read at once; every other token, and
// every one a read rejects, is left untaken to the reads' own reading byte by byte, which gives
// the messages. So a read never waits for a byte beyond the one that ends its token, as an
// interactor's reads must not.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "checklib/fast_real.h"
#include "checklib/scan.h"
#include "checklib/simd.h"
#include "checklib/simd_numbers.h"
#include "checklib/stream_file.h"

namespace checklib::detail {

/// Takes `count` of the bytes ahead, none of them a line break.
inline void takeInLine(CheckStream& stream, size_t count) {
  stream.column += count;
  takeBytes(stream, count);
}

/// Takes the blanks ahead, counting the lines they end. The one or two between tokens are
/// counted byte by byte, a longer run in bulk.
inline void skipCountedBlanks(CheckStream& stream) {
  const unsigned char* bytes = nullptr;
  for (size_t count; (count = bytesAhead(stream, bytes)) > 0;) {
    size_t n = 0;
    for (; n < count && n < 4 && Blanks.has(bytes[n]); ++n) {
      if (bytes[n] == '\n') {
        ++stream.line;
        stream.column = 0;
      } else {
        ++stream.column;
      }
    }
    if (n == 4) {
      size_t end = skipInBlock(bytes, n, count, BlankSet), last = SIZE_MAX;
      uint64_t lines = countLineBreaks(bytes + n, end - n, last);
      stream.line += lines;
      stream.column = lines > 0 ? end - n - last - 1 : stream.column + (end - n);
      n = end;
    }
    if (n > 0) takeBytes(stream, n);
    if (n < count) return;
  }
}

/// Digits of an integer read at once: up to 18, so that its magnitude is below 10^18.
constexpr unsigned QuickDigits = 18;

/// The number that the `count` digits at bytes[0] write, 1 to 8 of them, with 8 bytes there:
/// the bytes as one word, the first lowest, moved up so that those behind the digits drop out,
/// then joined in pairs, fours and the eight.
inline uint64_t digitsValue8(const unsigned char* bytes, unsigned count) {
  uint64_t word;
  memcpy(&word, bytes, sizeof word);
  word = (word - 0x3030303030303030u) << (8 * (8 - count));
  word = (word * 10 + (word >> 8)) & 0x00FF00FF00FF00FFu;
  word = (word * 100 + (word >> 16)) & 0x0000FFFF0000FFFFu;
  return (word * 10000 + (word >> 32)) & 0xFFFFFFFFu;
}

/// Reads the integer at token[0], with fastreal::Reach bytes there, as readInt reads it, when
/// it is an optional '-' and 1 to 18 digits (strict: without a leading zero, not "-0") ended by
/// a byte that ends a token, and its value is within [min, max]: puts in `length` its bytes, in
/// `value` its value. False for any other token.
[[gnu::always_inline]] inline bool quickInteger(const unsigned char* token, bool strict,
                                                long long min, long long max, size_t& length,
                                                long long& value) {
  unsigned sign = token[0] == '-' ? 1 : 0;
  const unsigned char* at = token + sign;
  // The mask is of the token's first 16 bytes, the sign's among them, so that its load need
  // not wait for the sign; its upper bits are clear, so that the run ends by the 16th byte.
  unsigned digits = trailingZeros(~(uint64_t{digitMask16(token)} >> sign));
  if (digits == 0) return false;
  // No division, which costs more than the rest of the reading.
  uint64_t magnitude =
      digits <= 8 ? digitsValue8(at, digits)
                  : digitsValue8(at, digits - 8) * 100000000 + digitsValue8(at + digits - 8, 8);
  if (digits >= 16 - sign) {
    // The mask ended with the 16 bytes: the digits are counted on, and the magnitude taken
    // again, byte by byte.
    magnitude = 0;
    for (digits = 0; digits <= QuickDigits && at[digits] >= '0' && at[digits] <= '9'; ++digits) {
      magnitude = magnitude * 10 + (at[digits] - '0');
    }
    if (digits > QuickDigits) return false;
  }
  if (!TokenStop.has(at[digits])) return false;
  if (strict && at[0] == '0' && (digits > 1 || sign)) return false;
  // Negated by its mask, not a branch: the sign is anyone's guess.
  uint64_t negate = 0 - uint64_t{sign};
  uint64_t twos = (magnitude ^ negate) + sign;
  auto read = static_cast<long long>(twos);
  if (read < min || read > max) return false;
  length = sign + digits;
  value = read;
  return true;
}

/// Reads the real at token[0], with `room` bytes from there (at least fastreal::Reach), as
/// readReal reads it outside strict mode, when it is a decimal number ended by a byte that ends
/// a token, whose nearest double the fast reader decides, within [min, max]: puts in `length`
/// its bytes, in `value` its value. False for any other token.
[[gnu::always_inline]] inline bool quickReal(const unsigned char* token, size_t room, double min,
                                             double max, size_t& length, double& value) {
  double read = 0;
  size_t end = 0;
  if (fastreal::readCommon(token, end, read)) {
    if (!TokenStop.has(token[end])) return false;
  } else {
    // Longer numbers are read in one pass over the token.
    end = tokenLength(token, room);
    if (end == room || fastreal::readWhole(token, end, read) != fastreal::Whole::Number) {
      return false;
    }
  }
  if (!(read >= min && read <= max)) return false;
  length = end;
  value = read;
  return true;
}

/// Where the token ahead starts among the `count` bytes at `bytes`, when they are enough for
/// a quick read: behind the one blank before it, taken with the token (not in strict mode, which
/// takes none), or here when the blanks were a longer run, which is taken first. SIZE_MAX: too
/// few bytes, left to the reads byte by byte.
inline size_t quickStart(CheckStream& stream, const unsigned char*& bytes, size_t& count) {
  count = bytesAhead(stream, bytes);
  if (count <= fastreal::Reach) return SIZE_MAX;
  if (stream.strict || !Blanks.has(bytes[0])) return 0;
  if (!Blanks.has(bytes[1])) return 1;
  skipCountedBlanks(stream);
  count = bytesAhead(stream, bytes);
  return count <= fastreal::Reach ? SIZE_MAX : 0;
}

/// Takes a token quickly read: `start` bytes before it, at most one blank, and its `length`.
inline void takeQuick(CheckStream& stream, const unsigned char* bytes, size_t start,
                      size_t length) {
  bool lineBreak = start == 1 && bytes[0] == '\n';
  stream.line += lineBreak ? 1 : 0;
  stream.column = (lineBreak ? 0 : stream.column + start) + length;
  ++stream.tokens;
  takeBytes(stream, start + length);
}

/// Reads one element into `value` as readInt and readReal read it, `read(token, room, strict,
/// length, value)` reading it, when it is whole in the block and read quickly; true when it did,
/// and then it is taken and counted. Otherwise only a run of blanks ahead may have been taken.
template <typename Value, typename Read>
[[gnu::always_inline]] inline bool quickElement(CheckStream& stream, Value& value, Read read) {
  const unsigned char* bytes = nullptr;
  size_t count = 0, start = quickStart(stream, bytes, count), length = 0;
  if (start == SIZE_MAX || !read(bytes + start, count - start, stream.strict, length, value)) {
    return false;
  }
  takeQuick(stream, bytes, start, length);
  return true;
}

}  // namespace checklib::detail
