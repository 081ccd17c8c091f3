// A generator's output: one buffer, written to standard output as it fills and at the end.
#include <stdio.h>
#include <string.h>

#include "checklib/generate.h"
#include "checklib/run_state.h"
#include "platform/platform.h"

namespace checklib {

namespace {

using detail::run;

// The output not yet written, run.printed bytes of it.
constexpr size_t Capacity = 1 << 18;
unsigned char pending[Capacity];

// The two digits of each number below 100, for writing numbers two digits at a time.
constexpr char Pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void write(const unsigned char* bytes, size_t count) {
  if (!platform::writeFile(platform::standardFile(1), bytes, count)) {
    detail::stopGenerator("the test cannot be written to standard output");
  }
}

// The decimal digits of a 64-bit number, and how many there are, up to 10^19.
constexpr uint64_t Powers[] = {1u, 10u, 100u, 1000u, 10000u, 100000u, 1000000u, 10000000u,
                               100000000u, 1000000000u, 10000000000u, 100000000000u,
                               1000000000000u, 10000000000000u, 100000000000000u,
                               1000000000000000u, 10000000000000000u, 100000000000000000u,
                               1000000000000000000u, 10000000000000000000u};

// The two digits of `value`, below 100.
const char* pair(uint32_t value) { return &Pairs[size_t{2} * value]; }

// The eight digits of a number below 10^8 at `at`, as four pairs made side by side: the
// divisions of one number chained one after another would cost most of a print.
void putEight(unsigned char* at, uint32_t value) {
  uint32_t high = value / 10000, low = value % 10000;
  memcpy(at, pair(high / 100), 2);
  memcpy(at + 2, pair(high % 100), 2);
  memcpy(at + 4, pair(low / 100), 2);
  memcpy(at + 6, pair(low % 100), 2);
}

void putMagnitude(uint64_t value, bool negative) {
  if (Capacity - run.printed < 21) flushOutput();
  unsigned char* out = pending + run.printed;
  if (negative) *out++ = '-';
  size_t digits = 1;
  while (digits < 20 && value >= Powers[digits]) ++digits;
  // Written in place from the last digit back: eight at a time, then the rest two at a time.
  unsigned char* at = out + digits;
  while (value >= 100000000) {
    at -= 8;
    putEight(at, static_cast<uint32_t>(value % 100000000));
    value /= 100000000;
  }
  auto rest = static_cast<uint32_t>(value);
  while (rest >= 100) {
    at -= 2;
    memcpy(at, pair(rest % 100), 2);
    rest /= 100;
  }
  if (rest >= 10) {
    memcpy(at - 2, pair(rest), 2);
  } else {
    at[-1] = static_cast<unsigned char>('0' + rest);
  }
  run.printed = static_cast<size_t>(out + digits - pending);
}

}  // namespace

void flushOutput() {
  if (run.printed > 0) write(pending, run.printed);
  run.printed = 0;
}

namespace detail {

void put(long long value) {
  bool negative = value < 0;
  putMagnitude(negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value),
               negative);
}

void put(unsigned long long value) { putMagnitude(value, false); }

void put(char byte) {
  if (run.printed == Capacity) flushOutput();
  pending[run.printed++] = static_cast<unsigned char>(byte);
}

void put(const char* text) { putBytes(text, strlen(text)); }

void putBytes(const char* bytes, size_t count) {
  if (count > Capacity - run.printed) {
    flushOutput();
    // More than the buffer holds goes out as it stands.
    if (count >= Capacity) return write(reinterpret_cast<const unsigned char*>(bytes), count);
  }
  memcpy(pending + run.printed, bytes, count);
  run.printed += count;
}

void put(double value) {
  char text[32];
  int length = snprintf(text, sizeof text, "%.15g", value);
  putBytes(text, static_cast<size_t>(length));
}

void put(Fixed value) {
  // A double below 10^309 has at most 309 digits before the point.
  char text[400];
  if (value.digits < 0 || value.digits > 60) {
    detail::stopGenerator("fixed(%g, %d): the digits after the point are 0 to 60", value.value,
                          value.digits);
  }
  int length = snprintf(text, sizeof text, "%.*f", value.digits, value.value);
  putBytes(text, static_cast<size_t>(length));
}

}  // namespace detail

}  // namespace checklib
