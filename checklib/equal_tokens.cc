// The bulk skip of equal tokens: runs of tokens that the output and the answer hold byte for
// byte alike, taken 64 bytes at a time as bit masks, where compareTokens takes one pair.
#include <stdint.h>

#include "checklib/compare.h"
#include "checklib/scan.h"
#include "checklib/stream_file.h"
#include "checklib/simd_pair.h"

namespace checklib {

using detail::avx2Usable;
using detail::classify;
using detail::countBits;
using detail::differAtOnce;
using detail::LongRun;
using detail::skipBlanks;
using detail::smaller;
using detail::Window;
using detail::bytesAhead;
using detail::takeBytes;

namespace {

int lowestBit(uint64_t bits) {  // bits != 0
#ifdef __GNUC__
  return __builtin_ctzll(bits);
#else
  int i = 0;
  while (!((bits >> i) & 1)) ++i;
  return i;
#endif
}

int highestBit(uint64_t bits) {  // bits != 0
#ifdef __GNUC__
  return 63 - __builtin_clzll(bits);
#else
  int i = 63;
  while (!((bits >> i) & 1)) --i;
  return i;
#endif
}

// The bits below bit `n` (0 to 64).
uint64_t below(int n) { return n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1; }

// What scanAlike found: the bytes it may take and the tokens they hold.
struct Stretch {
  size_t bytes;
  uint64_t tokens;
};

// Of x and y, which both begin with a token's first byte, the longest start that holds only
// whole tokens, alike in both, each followed by a blank (and, with `integers`, integers):
// everything up to the last blank before the first byte that differs, is a 26 or breaks the
// shape.
// `spaces`: the blanks are SpaceSet's. x and y may also both begin inside a run of blanks.
// `wholeRuns`: the start ends with the last whole token instead, before the blanks behind it,
// so that a run of blanks that differs further on is left whole to whoever compares runs.
Stretch scanAlike(const unsigned char* x, const unsigned char* y, size_t count, bool integers,
                  bool spaces, bool wholeRuns) {
  Stretch stretch{0, 0};
  uint64_t tokens = 0;
  uint64_t blankBefore = 1, nonblankBefore = 0, minusBefore = 0;  // of the byte before a window
  bool wide = count >= LongRun && avx2Usable();
  for (size_t at = 0; at < count; at += 64) {
    size_t n = smaller(64, count - at);
    Window w = classify(x + at, y + at, n, wide, spaces);
    uint64_t valid = below(static_cast<int>(n));
    uint64_t stop = ~w.same | w.marker;
    if (integers) {
      uint64_t other = ~(w.digit | w.blank | w.minus);
      uint64_t minusInside = w.minus & ~((w.blank << 1) | blankBefore);
      uint64_t minusAlone = ((w.minus << 1) | minusBefore) & ~w.digit;
      stop |= other | minusInside | minusAlone;
    }
    stop &= valid;
    uint64_t usable = stop != 0 ? below(lowestBit(stop)) : valid;
    uint64_t nonblank = ~w.blank & usable;
    uint64_t starts = nonblank & ~((nonblank << 1) | nonblankBefore);
    uint64_t blanks = w.blank & usable;
    // With wholeRuns, only the blanks that end a token: those behind a byte of one.
    if (wholeRuns) blanks &= (nonblank << 1) | nonblankBefore;
    if (blanks != 0) {
      int last = highestBit(blanks);
      stretch.bytes = at + static_cast<size_t>(last) + (wholeRuns ? 0 : 1);
      stretch.tokens = tokens + static_cast<uint64_t>(countBits(starts & below(last)));
    }
    tokens += static_cast<uint64_t>(countBits(starts));
    if (stop != 0) break;
    blankBefore = w.blank >> 63;
    nonblankBefore = nonblank >> 63;
    minusBefore = w.minus >> 63;
  }
  return stretch;
}

}  // namespace

namespace {

// skipEqualTokens between `separators`; with `skipFirst`, the separators ahead of each stream
// are skipped first, else both are taken alike from where they stand.
uint64_t skipAlike(CheckStream& output, CheckStream& answer, bool integers,
                   const detail::Separators& separators, bool skipFirst) {
  bool spaces = &separators == &detail::SpaceSeparators;
  uint64_t tokens = 0;
  for (;;) {
    if (skipFirst) {
      skipBlanks(output, separators);
      skipBlanks(answer, separators);
    }
    const unsigned char *x = nullptr, *y = nullptr;
    size_t nx = bytesAhead(output, x), ny = bytesAhead(answer, y);
    if (nx == 0 || ny == 0) return tokens;
    // Most often the first tokens differ, or their blanks do: that is seen at once.
    if (differAtOnce(x, y, smaller(nx, ny), separators.in)) return tokens;
    Stretch stretch = scanAlike(x, y, smaller(nx, ny), integers, spaces, !skipFirst);
    if (stretch.bytes == 0) return tokens;
    tokens += stretch.tokens;
    takeBytes(output, stretch.bytes);
    takeBytes(answer, stretch.bytes);
  }
}

}  // namespace

uint64_t skipEqualTokens(CheckStream& output, CheckStream& answer, TokenReading reading) {
  return skipAlike(output, answer, reading == TokenReading::Integers, detail::BlankSeparators, true);
}

uint64_t skipEqualSpaceTokens(CheckStream& output, CheckStream& answer, bool sameSpaces) {
  return skipAlike(output, answer, false, detail::SpaceSeparators, !sameSpaces);
}

}  // namespace checklib
