// The testlib protocol (Codeforces/Polygon, ejudge and Yandex Contest in their testlib mode):
// called as INPUT OUTPUT ANSWER [RESULT [-appes]]; exit status 0 accepts, 1 is a wrong answer,
// 2 a wrong format, 3 a checker error and 7 points; the message goes to standard error with
// testlib's verdict words first, and to the result file if one is named, as testlib's XML
// result with -appes.
#include <string.h>

#include "checklib/protocol.h"
#include "checklib/run_state.h"
#include "checklib/stream.h"
#include "checklib/messages.h"
#include "platform/platform.h"

namespace checklib {

namespace {

constexpr int PointsStatus = 7;
constexpr int FailStatus = 3;

constexpr char AppesFlag[] = "-appes";

// What testlib calls each verdict: the words of the message line and the XML outcome.
struct Words {
  const char* line;
  const char* outcome;
};

// The words of a settled verdict. Made by code, not kept in a table: a table of pointers is
// writable data, and a run pays a page fault for each page of that it touches.
Words wordsOf(VerdictCode code) {
  switch (code) {
    case Ok:
      return {"ok", "accepted"};
    case WrongAnswer:
      return {"wrong answer", "wrong-answer"};
    case WrongFormat:
      return {"wrong output format", "presentation-error"};
    case PartiallyCorrect:
      return {"points", "points"};
    default:
      return {"FAIL", "fail"};
  }
}

int statusOf(VerdictCode code) {
  if (code == PartiallyCorrect) return PointsStatus;
  return code == CheckerError ? FailStatus : code;
}

// Appends a space and the points, made off the usual path.
CHECKLIB_COLD_PATH void appendPoints(ShortText& line, int64_t points) {
  ShortText number = decimal(points);
  appendBytes(line, " ", 1);
  appendBytes(line, number.bytes, number.length);
}

// The message line: the verdict words, for points the points, then the comment.
ShortText verdictLine(const detail::Outcome& outcome) {
  Words words = wordsOf(outcome.code);
  ShortText line{};
  appendBytes(line, words.line, strlen(words.line));
  if (outcome.code == PartiallyCorrect) appendPoints(line, outcome.points);
  if (outcome.comment.length > 0) {
    appendBytes(line, " ", 1);
    appendBytes(line, outcome.comment.bytes, outcome.comment.length);
  }
  return detail::messageLine(line, false);
}

// Appends a literal.
void append(unsigned char*& end, const char* text) {
  size_t length = strlen(text);
  memcpy(end, text, length);
  end += length;
}

// Appends `text` with the bytes escaped that XML gives a meaning in an element's content or an
// attribute in double quotes, so that none of it ends the element or starts another; an
// apostrophe means nothing there. The text is one line already, without control characters.
void appendEscaped(unsigned char*& end, const ShortText& text) {
  for (int i = 0; i < text.length; ++i) {
    unsigned char c = text.bytes[i];
    switch (c) {
      case '&':
        append(end, "&amp;");
        break;
      case '<':
        append(end, "&lt;");
        break;
      case '>':
        append(end, "&gt;");
        break;
      case '"':
        append(end, "&quot;");
        break;
      default:
        *end++ = c;
    }
  }
}

// testlib's XML result: <result outcome="..."[ points="..."]>comment</result>.
CHECKLIB_COLD_PATH bool writeAppes(const detail::Outcome& outcome) {
  // Each byte of the comment escapes to at most 6 bytes.
  unsigned char content[160 + 6 * MaxTextLength];
  unsigned char* end = content;
  append(end, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<result outcome=\"");
  Words words = wordsOf(outcome.code);
  append(end, words.outcome);
  append(end, "\"");
  if (outcome.code == PartiallyCorrect) {
    append(end, " points=\"");
    appendEscaped(end, decimal(outcome.points));
    append(end, "\"");
  }
  append(end, ">");
  appendEscaped(end, detail::oneLine(outcome.comment, false));
  append(end, "</result>\n");
  return detail::writeWholeFile(resultFileName, content, static_cast<size_t>(end - content));
}

// A result file that cannot be written: a checker error told on standard error alone.
[[noreturn]] CHECKLIB_COLD_PATH void failResultFile() {
  ShortText message = join(textOf(inLanguage(detail::CannotCreateText)), resultFileName);
  (void)detail::writeStandard(2, verdictLine(detail::Outcome{CheckerError, message, 0, 0}));
  detail::endCheck(FailStatus);
}

[[noreturn]] void reportTestlib(const detail::Outcome& outcome) {
  ShortText line = verdictLine(outcome);
  if (resultFileName[0] != '\0') {
    bool written = detail::run.appes ? writeAppes(outcome)
                         : detail::writeWholeFile(resultFileName, line.bytes, line.length);
    if (!written) failResultFile();
  }
  (void)detail::writeStandard(2, line);
  detail::endCheck(statusOf(outcome.code));
}

}  // namespace

namespace detail {

void startTestlibOf(int argc, char** argv, Interaction interaction) {
  // An interactor's answer may be left out; its OUTPUT is what it writes for the checker.
  bool fits = startProtocol(reportTestlib, FailStatus, argc, argv, interaction ? 2 : 3, 5);
  if (fits && argc == 6 && strcmp(argv[5], AppesFlag) != 0) fits = false;
  if (!fits) {
    finishCheck(CheckerError, usageOf(argc > 0 ? argv[0] : nullptr,
                                      interaction ? TestlibInteractorArguments : TestlibArguments));
  }
  run.resultFileName = argc >= 5 ? argv[4] : "";
  run.appes = argc == 6;
  if (interaction == nullptr) {
    openChecks(argv[1], argv[2], argv[3]);
    return;
  }
  interaction(argv[2]);
  openChecks(argv[1], nullptr, argc >= 4 ? argv[3] : nullptr);
}

void startTestlib(int argc, char** argv) { startTestlibOf(argc, argv, nullptr); }

}  // namespace detail

}  // namespace checklib
