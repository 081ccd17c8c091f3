// The checking reads of numbers: integers and reals, alone and in arrays. A token of the common
// forms is read where it stands in the block (read_block.h); any other, and every one a read
// rejects, byte by byte, which gives the messages.
#include <math.h>
#include <stdio.h>

#include "checklib/decimal.h"
#include "checklib/read.h"
#include "checklib/read_arrays.h"
#include "checklib/read_block.h"
#include "checklib/read_place.h"
#include "platform/platform.h"

namespace checklib {

using detail::failForm;
using detail::Name;
using detail::Place;
using detail::startToken;
using detail::subject;
using detail::takeUpTo;

namespace {

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

[[noreturn, gnu::cold]] CHECKLIB_COLD_PATH
void failRange(const CheckStream& stream, const Place& place, const TextHead& token,
               const ShortText& min, const ShortText& max) {
  ShortText message =
      join(join(subject(stream, place, ": "), quoted(token)), inLanguage(detail::OutOfRangeText));
  streamError(stream, join(join(join(join(message, min), ", "), max), "]"), WrongAnswer);
}

ShortText realText(double value) {
  char bytes[32];
  (void)snprintf(bytes, sizeof bytes, "%.10g", value);
  return textOf(bytes);
}

// An integer's bytes, fed in pieces: its form and its magnitude, which stops growing beyond
// 2^63 as anything beyond is out of range.
struct IntegerReader {
  bool negative = false, bad = false, leadingZero = false;
  uint64_t digits = 0, magnitude = 0;
  bool beyond = false;  // the magnitude passed 2^63

  void feed(const unsigned char* bytes, size_t count) {
    for (size_t i = 0; i < count && !bad; ++i) {
      unsigned char c = bytes[i];
      if (c == '-' && digits == 0 && !negative) {
        negative = true;
      } else if (isDigit(c)) {
        if (digits == 1 && magnitude == 0) leadingZero = true;
        ++digits;
        if (magnitude > (uint64_t{1} << 63) / 10) {
          beyond = true;
        } else {
          magnitude = magnitude * 10 + (c - '0');
          if (magnitude > (uint64_t{1} << 63)) beyond = true;
        }
      } else {
        bad = true;
      }
    }
  }

  bool isInteger(bool strict) const {
    if (bad || digits == 0) return false;
    return !strict || (!leadingZero && !(negative && magnitude == 0 && !beyond));
  }

  // The value, when it fits in 64 bits.
  bool value(int64_t& result) const {
    if (beyond) return false;
    if (negative) {
      result = static_cast<int64_t>(0 - magnitude);
      return true;
    }
    if (magnitude > static_cast<uint64_t>(INT64_MAX)) return false;
    result = static_cast<int64_t>(magnitude);
    return true;
  }
};

// What a strict real must not be, beyond the grammar: a '+', a leading zero, a point without
// a digit on either side.
struct StrictRealShape {
  unsigned char previous = 0;
  uint64_t taken = 0;
  uint64_t firstDigitAt = 0;  // 0: no digit yet, else the index of the first digit + 1
  bool bad = false;

  void feed(const unsigned char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i, ++taken) {
      unsigned char c = bytes[i];
      if (c == '+' && taken == 0) bad = true;
      if (c == '.' && !isDigit(previous)) bad = true;
      if (previous == '.' && !isDigit(c)) bad = true;
      if (isDigit(c) && firstDigitAt == 0) firstDigitAt = taken + 1;
      if (isDigit(c) && firstDigitAt == taken && previous == '0') bad = true;
      previous = c;
    }
  }

  bool ok() const { return !bad && previous != '.'; }
};

// The reads byte by byte, for the tokens that the quick reads of read_block.h leave.
CHECKLIB_COLD_PATH int64_t readIntByBytes(CheckStream& stream, int64_t min, int64_t max,
                                          Name name) {
  Place place = startToken(stream, name, inLanguage(detail::IntegerExpectedText));
  IntegerReader number;
  TextHead text;
  takeUpTo(stream, detail::TokenStop, text,
           [&](const unsigned char* bytes, size_t n) { number.feed(bytes, n); });
  if (!number.isInteger(stream.strict)) {
    failForm(stream, place, inLanguage(detail::IntegerExpectedText), text);
  }
  int64_t value = 0;
  if (!number.value(value) || value < min || value > max) {
    failRange(stream, place, text, decimal(min), decimal(max));
  }
  ++stream.tokens;
  return value;
}

CHECKLIB_COLD_PATH double readRealByBytes(CheckStream& stream, double min, double max, Name name) {
  Place place = startToken(stream, name, inLanguage(detail::RealExpectedText));
  detail::DecimalReader number;
  StrictRealShape shape;
  TextHead text;
  takeUpTo(stream, detail::TokenStop, text, [&](const unsigned char* bytes, size_t n) {
    number.feed(bytes, n);
    if (stream.strict) shape.feed(bytes, n);
  });
  bool form = number.isNumber();
  if (stream.strict) form = form && shape.ok() && !(number.negative && number.kept == 0);
  if (!form) failForm(stream, place, inLanguage(detail::RealExpectedText), text);
  double value = number.value();
  if (!(value >= min && value <= max)) failRange(stream, place, text, realText(min), realText(max));
  ++stream.tokens;
  return value;
}

// The quick reads of read_block.h, of one element.
struct QuickInteger {
  long long min, max;

  [[gnu::always_inline]] bool operator()(const unsigned char* token, size_t, bool strict,
                                         size_t& length, long long& value) const {
    return detail::quickInteger(token, strict, min, max, length, value);
  }

  static bool plain(const detail::TokenMasks& masks, uint64_t starts) {
    return detail::plainIntegers(masks, starts);
  }

  [[gnu::always_inline]] bool inWindow(const unsigned char* token, unsigned length,
                                       const detail::TokenMasks& masks, unsigned first,
                                       size_t& taken, long long& value) const {
    return detail::integerInWindow(token, length, masks, first, min, max, taken, value);
  }

#ifdef CHECKLIB_X86_VECTORS
  __attribute__((target(CHECKLIB_AVX2_WALK), always_inline)) static bool formAvx2(
      const detail::TokenMasks& masks, unsigned first, unsigned length,
      detail::FoundToken& token) {
    return detail::integerForm(masks, first, length, token);
  }

  __attribute__((target(CHECKLIB_AVX2_WALK), always_inline)) size_t readFoundAvx2(
      const unsigned char* bytes, const detail::FoundToken* tokens, size_t count,
      long long* values) const {
    return detail::readIntegersFound(bytes, tokens, count, min, max, values);
  }
#endif
};

struct QuickReal {
  double min, max;

  [[gnu::always_inline]] bool operator()(const unsigned char* token, size_t room, bool,
                                         size_t& length, double& value) const {
    return detail::quickReal(token, room, min, max, length, value);
  }

  static bool plain(const detail::TokenMasks& masks, uint64_t starts) {
    return detail::plainReals(masks, starts);
  }

  [[gnu::always_inline]] bool inWindow(const unsigned char* token, unsigned length,
                                       const detail::TokenMasks& masks, unsigned first,
                                       size_t& taken, double& value) const {
    return detail::realInWindow(token, length, masks, first, min, max, taken, value);
  }

#ifdef CHECKLIB_X86_VECTORS
  __attribute__((target(CHECKLIB_AVX2_WALK), always_inline)) static bool formAvx2(
      const detail::TokenMasks& masks, unsigned first, unsigned length,
      detail::FoundToken& token) {
    return detail::realForm(masks, first, length, token);
  }

  __attribute__((target(CHECKLIB_AVX2_WALK), always_inline)) size_t readFoundAvx2(
      const unsigned char* bytes, const detail::FoundToken* tokens, size_t count,
      double* values) const {
    return detail::readRealsFound(bytes, tokens, count, min, max, values);
  }
#endif
};

int64_t readIntNamed(CheckStream& stream, int64_t min, int64_t max, Name name) {
  long long value = 0;
  if (detail::quickElement(stream, value, QuickInteger{min, max})) return value;
  return readIntByBytes(stream, min, max, name);
}

double readRealNamed(CheckStream& stream, double min, double max, Name name) {
  double value = 0;
  // Strict reals have their forms checked byte by byte.
  if (!stream.strict && detail::quickElement(stream, value, QuickReal{min, max})) return value;
  return readRealByBytes(stream, min, max, name);
}

// A separator between the elements of an array: one space when strict, blanks otherwise,
// which the read of the element takes.
void separate(CheckStream& stream, size_t i) {
  if (i > 0 && stream.strict) readSpace(stream);
}

}  // namespace

namespace detail {

void adviseLargeArray(void* data, size_t bytes) { platform::adviseLargeArray(data, bytes); }

}  // namespace detail

long long readInt(CheckStream& stream, long long min, long long max, const char* name) {
  return readIntNamed(stream, min, max, Name{name, false, 0});
}

long long readInt(CheckStream& stream, long long min, long long max, const char* name,
                  long long index) {
  return readIntNamed(stream, min, max, Name{name, true, index});
}

double readReal(CheckStream& stream, double min, double max, const char* name) {
  return readRealNamed(stream, min, max, Name{name, false, 0});
}

double readReal(CheckStream& stream, double min, double max, const char* name, long long index) {
  return readRealNamed(stream, min, max, Name{name, true, index});
}

void readInts(CheckStream& stream, long long* values, size_t count, long long min, long long max,
              const char* name) {
  for (size_t i = 0; i < count; ++i) {
    i += detail::quickElements(stream, values + i, count - i, i > 0, QuickInteger{min, max});
    if (i == count) return;
    separate(stream, i);
    values[i] = readInt(stream, min, max, name, static_cast<long long>(i) + 1);
  }
}

void readReals(CheckStream& stream, double* values, size_t count, double min, double max,
               const char* name) {
  for (size_t i = 0; i < count; ++i) {
    // Strict reals have their forms checked byte by byte.
    if (!stream.strict) {
      i += detail::quickElements(stream, values + i, count - i, i > 0, QuickReal{min, max});
    }
    if (i == count) return;
    separate(stream, i);
    values[i] = readReal(stream, min, max, name, static_cast<long long>(i) + 1);
  }
}

}  // namespace checklib
