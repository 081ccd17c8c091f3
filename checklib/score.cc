// Partial credit as points out of a maximum, carried in every protocol whatever the maximum.
#include "checklib/quote.h"
#include <stdarg.h>
#include "checklib/protocol.h"
#include "checklib/run_state.h"
#include "checklib/stream.h"
#include "checklib/messages.h"
#include "platform/platform.h"
#include "checklib/verdict.h"

namespace checklib {

namespace {

[[noreturn, gnu::cold]] CHECKLIB_COLD_PATH void failScore(int64_t points, int64_t maximum) {
  ShortText message = join(join(textOf(inLanguage(detail::BadScoreText)), decimal(points)),
                           inLanguage(detail::OfText));
  finishCheck(CheckerError, join(message, decimal(maximum)));
}

// The points the native verdict code carries for points out of a maximum above MaxPoints:
// 100 · points / maximum, rounded down, so that fewer than all never show as all.
[[gnu::cold]] CHECKLIB_COLD_PATH int64_t hundredths(int64_t points, int64_t maximum) {
  auto remainder = static_cast<uint64_t>(points);
  auto divisor = static_cast<uint64_t>(maximum);
  int tens = detail::nextDigit(remainder, divisor);
  return 10 * tens + detail::nextDigit(remainder, divisor);
}

}  // namespace

namespace detail {

int nextDigit(uint64_t& remainder, uint64_t divisor) {
  // Ten times the remainder, less the divisor as often as it goes: both stay below 2^63, so no
  // sum overflows.
  uint64_t scaled = 0;
  int digit = 0;
  for (int k = 0; k < 10; ++k) {
    scaled += remainder;
    if (scaled >= divisor) {
      scaled -= divisor;
      ++digit;
    }
  }
  remainder = scaled;
  return digit;
}

}  // namespace detail

void finishScore(int64_t points, int64_t maximum, ShortText comment) {
  if (maximum < 1 || points < 0 || points > maximum) failScore(points, maximum);
  // Extra output is wrong whatever the answer earns: finishCheck(Ok, ...) says so.
  if (!atEndAfterBlanks(outputStream)) finishCheck(Ok, comment);
  // The other protocols carry points out of a maximum as they are, all of them included, so
  // that a judge that takes the score from its file gets the full score too.
  if (detail::run.report != nullptr) {
    VerdictCode code = points == maximum ? Ok : PartiallyCorrect;
    detail::reportOutcome(detail::Outcome{code, comment, points, maximum});
  }
  if (points == maximum) finishCheck(Ok, comment);
  int64_t shown = maximum <= MaxPoints ? points : hundredths(points, maximum);
  finishCheck(static_cast<VerdictCode>(PartiallyCorrect + shown), comment);
}

// NOLINTNEXTLINE(cert-dcl50-cpp)
void finishScoref(int64_t points, int64_t maximum, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  ShortText comment = detail::formatted(format, arguments);
  va_end(arguments);
  finishScore(points, maximum, comment);
}

}  // namespace checklib
