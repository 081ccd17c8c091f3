// The library's inside: the arrays' reads, many elements taken in one walk of a stream's block.
// The tokens are found from masks of 64 bytes at a time, and where a window of them holds only
// the bytes of plain integers or decimals, each is read from the masks; every other element is
// read as one read takes it (read_block.h), and what no quick read takes is left to the reads'
// own reading byte by byte.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "checklib/read_arrays_avx2.h"
#include "checklib/read_block.h"
#include "checklib/simd.h"
#include "checklib/simd_numbers.h"
#include "checklib/stream_file.h"

namespace checklib::detail {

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
  // A token read needs fastreal::Reach bytes and one more beyond its start.
  if (ahead < fastreal::Reach + 2) return 0;
  size_t lastStart = ahead - fastreal::Reach - 2;
  Walk walk;
  TokenMasks masks{0, 0, 0, 0, 0};
  bool stopped = false, wide = ahead >= LongRun && avx2Usable();
  // Where the walk built for AVX2 is next tried: after a window it did not take, not for the
  // next few, so that text of other forms costs no second look at each window.
  size_t wideFrom = 0;
  while (walk.window + 64 <= ahead) {
    // cppcheck-suppress [knownConditionTrueFalse, unsignedPositive] ; true on x86-64 with AVX2
    if (wide && walk.window >= wideFrom) {
      if (!walkPlainAvx2(bytes, lastStart, values, wanted, read, walk)) {
        // cppcheck-suppress redundantAssignment ; the walk moves it
        wideFrom = walk.window + size_t{16} * 64;
      }
      continue;
    }
    size_t window = walk.window;
    masks = tokenMasks64(bytes + window, wide);
    uint64_t starts = ~masks.blank & ((masks.blank << 1) | walk.carry);
    bool plain = read.plain(masks, starts);
    // The next window starts where this one ends, or at a token that goes on beyond it.
    size_t next = window + 64;
    uint64_t nextCarry = masks.blank >> 63;
    size_t before = walk.found;
    // Where every token of the window has the bytes it needs and is wanted (a token and its
    // blank take two bytes), and its bytes are plain, only the reading of each is checked.
    if (plain && window + 64 <= lastStart && wanted - walk.found >= 32) {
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
        if (!read.inWindow(bytes + at, trailingZeros(rest), masks, first, length,
                           values[walk.found])) {
          break;
        }
        ++walk.found;
        walk.lastAt = at;
        walk.end = at + length;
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
      stopped = at > lastStart || walk.found == wanted;
      if (stopped) break;
      // Ended by a blank, not by a 26, which ends the stream where it counts as an end.
      bool taken = (plain && rest != 0 &&
                    read.inWindow(bytes + at, trailingZeros(rest), masks, first, length,
                                  values[walk.found])) ||
                   (read(bytes + at, ahead - at, false, length, values[walk.found]) &&
                    Blanks.has(bytes[at + length]));
      stopped = !taken;
      if (stopped) break;
      ++walk.found;
      walk.lastAt = at;
      walk.end = at + length;
    }
    if (stopped) break;
    if (walk.found > before) {
      walk.readWindow = window;
      walk.readBreaks = masks.lineBreak;
      walk.readLines = walk.linesBefore;
      walk.readBreak = walk.breakBefore;
    }
    uint64_t passed = masks.lineBreak & (~uint64_t{0} >> (64 - (next - window)));
    if (passed != 0) {
      walk.linesBefore += static_cast<uint64_t>(countBits(passed));
      walk.breakBefore = window + highestBit(passed);
    }
    walk.window = next;
    walk.carry = nextCarry;
  }
  if (walk.found == 0) return 0;
  // The last element read in the window the walk stopped in: its line breaks are the masks'.
  if (stopped && walk.lastAt >= walk.window) {
    walk.readWindow = walk.window;
    walk.readBreaks = masks.lineBreak;
    walk.readLines = walk.linesBefore;
    walk.readBreak = walk.breakBefore;
  }
  // The line breaks of the last element's window before it: a token holds none.
  uint64_t below = walk.readBreaks & ((uint64_t{1} << (walk.lastAt - walk.readWindow)) - 1);
  lines = walk.readLines + static_cast<uint64_t>(countBits(below));
  lastBreak = below != 0 ? walk.readWindow + highestBit(below) : walk.readBreak;
  end = walk.end;
  return walk.found;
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
