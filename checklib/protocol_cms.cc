// The cms protocol, of CMS's checkers ("comparators"): called as INPUT ANSWER OUTPUT, and by
// the BatchAndOutput task type with the kind of test behind (batch or outputonly); the
// outcome, from 0.0 to 1.0, goes to standard output and the message to the contestant to
// standard error, each one line; a checker error is an exit status other than 0 and no outcome.
#include <string.h>

#include "checklib/protocol.h"
#include "checklib/run_state.h"
#include "checklib/stream.h"
#include "checklib/messages.h"
#include "platform/platform.h"

namespace checklib {

namespace {

constexpr int ErrorStatus = 1;
constexpr int FractionDigits = 9;

// points ÷ maximum in decimal, 0 <= points <= maximum, 0 < maximum: "1.0", or "0." and up to 9
// digits rounded down, without trailing zeros but one.
ShortText fraction(int64_t points, int64_t maximum) {
  if (points == maximum) return textOf("1.0");
  ShortText text = textOf("0.");
  auto remainder = static_cast<uint64_t>(points);
  auto divisor = static_cast<uint64_t>(maximum);
  for (int i = 0; i < FractionDigits && (remainder != 0 || i == 0); ++i) {
    text = join(text, decimal(detail::nextDigit(remainder, divisor)));
  }
  // A fraction below 10^-9 leaves only zeros, of which "0.0" keeps one.
  while (text.length > 3 && text.bytes[text.length - 1] == '0') --text.length;
  return text;
}


// The texts of the paths that are not an accepted or rejected output are made off the path.

[[noreturn]] CHECKLIB_COLD_PATH void fail(const ShortText& message) {
  (void)detail::writeStandard(2, detail::messageLine(message, true));
  detail::endCheck(ErrorStatus);
}

// An outcome that CMS cannot read is no outcome: the evaluation must fail, not pass unseen.
[[noreturn]] CHECKLIB_COLD_PATH void failOutcome() { fail(textOf(detail::CannotWriteOutcomeText)); }

// Writes the outcome and the message, and ends the check.
[[noreturn]] void report(const char* score, const ShortText& comment, const char* standard) {
  if (!detail::writeStandard(1, textOf(score))) failOutcome();
  (void)detail::writeStandard(2, detail::messageLine(comment.length > 0 ? comment
                                                                        : textOf(standard),
                                                     true));
  detail::endCheck(0);
}

[[noreturn]] CHECKLIB_COLD_PATH void reportPoints(const detail::Outcome& outcome) {
  if (outcome.maximum <= 0 || outcome.points < 0 || outcome.points > outcome.maximum) {
    ShortText range = join(textOf(detail::PointsOutOfRangeText), decimal(outcome.points));
    fail(join(join(range, "/"), decimal(outcome.maximum)));
  }
  ShortText score = join(fraction(outcome.points, outcome.maximum), "\n");
  score.bytes[score.length] = 0;  // a fraction has at most 12 bytes
  report(reinterpret_cast<const char*>(score.bytes), outcome.comment, "translate:partial");
}

void reportCms(const detail::Outcome& outcome) {
  switch (outcome.code) {
    case Ok:
      report("1.0\n", outcome.comment, "translate:success");
    case WrongAnswer:
    case WrongFormat:
      report("0.0\n", outcome.comment, "translate:wrong");
    case PartiallyCorrect:
      reportPoints(outcome);
    default:
      fail(outcome.comment);
  }
}

}  // namespace

namespace detail {

void startCms(int argc, char** argv) {
  bool fits = startProtocol(reportCms, ErrorStatus, argc, argv, 3, 4);
  // Only the kinds of test CMS names: any other fourth argument is a judge that calls the
  // checker in another protocol's order, whose files would be taken for the wrong ones.
  if (fits && argc == 5) fits = strcmp(argv[4], "batch") == 0 || strcmp(argv[4], "outputonly") == 0;
  if (!fits) finishCheck(CheckerError, textOf(CmsUsage));
  run.extraCount = argc - 4;
  run.extraArguments = argv + 4;
  openChecks(argv[1], argv[3], argv[2]);
}

void startCmsOf(int argc, char** argv, CmsInteraction interaction) {
  bool fits = startProtocol(reportCms, ErrorStatus, argc, argv, 2, 2 * MaxCmsProcesses);
  if (!fits || argc % 2 == 0) {
    finishCheck(CheckerError, usageOf(argc > 0 ? argv[0] : nullptr, CmsInteractorArguments));
  }
  interaction((argc - 1) / 2, argv + 1);
  // The test's input comes on standard input; there is no answer.
  openChecks(nullptr, nullptr, nullptr);
}

}  // namespace detail

}  // namespace checklib
