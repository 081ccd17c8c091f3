// The library's inside: how the checking reads take bytes from a stream's block, counting lines
// and columns, and read the tokens of the common forms where they stand. A token is taken here
// only when it is whole in the block, ended by a byte the block holds, and of a form read at
// once; every other token, and every one a read rejects, is left untaken to the reads' own
// reading byte by byte, which gives the messages. So a read never waits for a byte beyond the
// one that ends its token, as an interactor's reads must not.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "checklib/fast_real.h"
#include "checklib/scan.h"
#include "checklib/simd.h"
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

/// Whether the window of `masks`, whose tokens start at `starts`, holds only blanks, digits and
/// '-' that start a token, so that integerInWindow may read its tokens.
inline bool plainIntegers(const TokenMasks& masks, uint64_t starts) {
  return (masks.blank | masks.digit | (masks.minus & starts)) == ~uint64_t{0};
}

/// Reads the integer at token[0], bit `first` of a window of `masks` that plainIntegers allows,
/// ended by a blank `length` bytes on, as quickInteger does outside strict mode when it has
/// 1 to 16 digits: its sign and digits are the masks', its value joined eight digits at a time.
/// False for any other token, which quickInteger may still read.
[[gnu::always_inline]] inline bool integerInWindow(const unsigned char* token, unsigned length,
                                                   const TokenMasks& masks, unsigned first,
                                                   long long min, long long max, size_t& taken,
                                                   long long& value) {
  unsigned sign = static_cast<unsigned>(masks.minus >> first) & 1;
  unsigned digits = length - sign;
  if (digits - 1 >= 16) return false;
  const unsigned char* at = token + sign;
  uint64_t magnitude =
      digits <= 8 ? digitsValue8(at, digits)
                  : digitsValue8(at, digits - 8) * 100000000 + digitsValue8(at + digits - 8, 8);
  uint64_t negate = 0 - uint64_t{sign};
  uint64_t twos = (magnitude ^ negate) + sign;
  auto read = static_cast<long long>(twos);
  if (read < min || read > max) return false;
  taken = length;
  value = read;
  return true;
}

/// Whether the window of `masks`, whose tokens start at `starts`, holds only blanks, digits,
/// points and '-' that start a token, so that realInWindow may read its tokens.
inline bool plainReals(const TokenMasks& masks, uint64_t starts) {
  return (masks.blank | masks.digit | masks.point | (masks.minus & starts)) == ~uint64_t{0};
}

/// Reads the real at token[0], bit `first` of a window of `masks` that plainReals allows, ended
/// by a blank `length` bytes on, as quickReal does when it is an optional '-' and 1 to 16 digits
/// and points, of which at most one is a point: its sign and its point are the masks', its
/// value is found as readCommon finds it. False for any other token, which quickReal may still
/// read.
[[gnu::always_inline]] inline bool realInWindow(const unsigned char* token, unsigned length,
                                                const TokenMasks& masks, unsigned first,
                                                double min, double max, size_t& taken,
                                                double& value) {
  unsigned sign = static_cast<unsigned>(masks.minus >> first) & 1;
  unsigned end = length - sign;
  if (end - 1 >= 16) return false;
  uint64_t points = (masks.point >> (first + sign)) & ((uint64_t{1} << end) - 1);
  if ((points & (points - 1)) != 0) return false;
  unsigned point = points != 0 ? 1 : 0, whole = point != 0 ? trailingZeros(points) : end;
  if (end == point) return false;
  // As readCommon: the digits × 10^(16 − end), below 10^15 where there is a point.
  uint64_t significand = digitsValue16(token + sign, point * (whole + 1), end);
  double magnitude = 0;
  if (point != 0) {
    magnitude = static_cast<double>(significand) / fastreal::ExactPowers[15 - whole];
  } else if (!fastreal::exactOrNearest(significand, static_cast<int64_t>(whole) - 16, magnitude)) {
    return false;
  }
  double read = sign != 0 ? -magnitude : magnitude;
  if (!(read >= min && read <= max)) return false;
  taken = length;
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

/// Reads elements into values[0, wanted) from the `ahead` bytes at `bytes`, the first at
/// bytes[0] and each after a run of blanks, as quickElement's `read` does outside strict mode,
/// while they are read quickly and ended by a blank; puts in `end` where the last one read
/// ends, and in `lines` the line breaks before it, the last of them at `lastBreak`. Returns
/// how many it read. The tokens are found from masks of 64 bytes, not from where the one
/// before ended, so that the reading of one need not wait for the one before; where those
/// bytes are all of the forms `read.plain` allows, a token's length and form come from the
/// masks too, and `read.inWindow` reads it from there.
template <typename Value, typename Read>
// NOLINTNEXTLINE(readability-function-cognitive-complexity): one walk over the block
size_t walkBlanks(const unsigned char* bytes, size_t ahead, Value* values, size_t wanted,
                  Read read, size_t& end, uint64_t& lines, size_t& lastBreak) {
  size_t found = 0, window = 0, lastAt = 0;
  // A token read needs fastreal::Reach bytes and one more beyond its start.
  if (ahead < fastreal::Reach + 2) return 0;
  size_t lastStart = ahead - fastreal::Reach - 2;
  // The line breaks before the window, and those of the window of the last element read with
  // the same before it.
  uint64_t linesBefore = 0, readLines = 0, readBreaks = 0;
  size_t breakBefore = 0, readBreak = 0, readWindow = 0;
  uint64_t carry = 1;  // whether the byte before the window is a blank, as if before bytes[0]
  TokenMasks masks{0, 0, 0, 0, 0};
  bool stopped = false, wide = ahead >= LongRun && avx2Usable();
  while (window + 64 <= ahead) {
    masks = tokenMasks64(bytes + window, wide);
    uint64_t starts = ~masks.blank & ((masks.blank << 1) | carry);
    bool plain = read.plain(masks, starts);
    // The next window starts where this one ends, or at a token that goes on beyond it.
    size_t next = window + 64;
    uint64_t nextCarry = masks.blank >> 63;
    size_t before = found;
    // Where every token of the window has the bytes it needs and is wanted (a token and its
    // blank take two bytes), and its bytes are plain, only the reading of each is checked.
    if (plain && window + 64 <= lastStart && wanted - found >= 32) {
      for (; starts != 0; starts &= starts - 1) {
        unsigned first = trailingZeros(starts);
        uint64_t rest = masks.blank >> first;
        size_t at = window + first, length = 0;
        if (rest == 0) {
          if (first == 0) break;
          next = at;
          nextCarry = 1;
          starts = 0;
          break;
        }
        if (!read.inWindow(bytes + at, trailingZeros(rest), masks, first, length, values[found])) {
          break;
        }
        ++found;
        lastAt = at;
        end = at + length;
      }
    }
    // The rest of the window, each token with every check.
    for (; starts != 0; starts &= starts - 1) {
      unsigned first = trailingZeros(starts);
      size_t at = window + first, length = 0;
      uint64_t rest = masks.blank >> first;
      if (rest == 0 && first > 0) {
        next = at;
        nextCarry = 1;
        break;
      }
      stopped = at > lastStart || found == wanted;
      if (stopped) break;
      // Ended by a blank, not by a 26, which ends the stream where it counts as an end.
      bool taken = (plain && rest != 0 &&
                    read.inWindow(bytes + at, trailingZeros(rest), masks, first, length,
                                  values[found])) ||
                   (read(bytes + at, ahead - at, false, length, values[found]) &&
                    Blanks.has(bytes[at + length]));
      stopped = !taken;
      if (stopped) break;
      ++found;
      lastAt = at;
      end = at + length;
    }
    if (stopped) break;
    if (found > before) {
      readWindow = window;
      readBreaks = masks.lineBreak;
      readLines = linesBefore;
      readBreak = breakBefore;
    }
    uint64_t passed = masks.lineBreak & (~uint64_t{0} >> (64 - (next - window)));
    if (passed != 0) {
      linesBefore += static_cast<uint64_t>(countBits(passed));
      breakBefore = window + highestBit(passed);
    }
    window = next;
    carry = nextCarry;
  }
  if (found == 0) return 0;
  if (lastAt >= window) {
    readWindow = window;
    readBreaks = masks.lineBreak;
    readLines = linesBefore;
    readBreak = breakBefore;
  }
  // The line breaks of the last element's window before it: a token holds none.
  uint64_t below = readBreaks & ((uint64_t{1} << (lastAt - readWindow)) - 1);
  lines = readLines + static_cast<uint64_t>(countBits(below));
  lastBreak = below != 0 ? readWindow + highestBit(below) : readBreak;
  return found;
}

/// quickElements in strict mode or not, known when it is compiled, for the registers.
template <bool Strict, typename Value, typename Read>
// NOLINTNEXTLINE(readability-function-cognitive-complexity): one walk over the block
size_t quickElementsIn(CheckStream& stream, Value* values, size_t count, bool separated,
                       Read read) {
  size_t done = 0;
  while (done < count) {
    if (!Strict) skipCountedBlanks(stream);
    const unsigned char* bytes = nullptr;
    size_t ahead = bytesAhead(stream, bytes), i = 0, found = 0, wanted = count - done;
    // The line breaks among the separators taken, and where the last one stands.
    uint64_t lines = 0;
    size_t lastBreak = 0;
    // Past the first element of the walk the separator is one blank (strict: a space); a
    // longer run ends the walk, and the next one takes it.
    bool due = Strict && (separated || done > 0);
    if (!Strict) found = walkBlanks(bytes, ahead, values + done, wanted, read, i, lines, lastBreak);
    // What the walk leaves, at the end of the block, is read token by token.
    bool walked = found > 0;
    while (!walked && found < wanted && ahead - i > fastreal::Reach + 1) {
      size_t start = i, length = 0;
      if (due) {
        if (Strict ? bytes[i] != ' ' : !Blanks.has(bytes[i])) break;
        ++start;
      }
      if (!read(bytes + start, ahead - start, Strict, length, values[done + found])) break;
      // The separator is taken with the element only; counted without a branch, as whether
      // it is a line break is anyone's guess.
      size_t lineBreak = static_cast<size_t>(due) & static_cast<size_t>(bytes[i] == '\n');
      lines += lineBreak;
      lastBreak = (lastBreak & (lineBreak - 1)) | (i & (0 - lineBreak));
      i = start + length;
      ++found;
      due = true;
    }
    if (found == 0) return done;
    stream.line += lines;
    stream.column = lines > 0 ? i - lastBreak - 1 : stream.column + i;
    stream.tokens += found;
    takeBytes(stream, i);
    done += found;
  }
  return done;
}

/// Reads elements into values[0, count) as readInts and readReals read them, as quickElement
/// does, while they are whole in the block and read quickly; a separator is due before the
/// first when `separated` (in strict mode a space; otherwise the reads take the blanks before
/// every element). Returns how many it read; those are taken and counted, and what is left is
/// the reads' own, as it stands. The block is walked without taking a byte, and what was read
/// is taken at the end: an element costs the reading of its value and little more.
template <typename Value, typename Read>
size_t quickElements(CheckStream& stream, Value* values, size_t count, bool separated, Read read) {
  return stream.strict ? quickElementsIn<true>(stream, values, count, separated, read)
                       : quickElementsIn<false>(stream, values, count, separated, read);
}

}  // namespace checklib::detail
