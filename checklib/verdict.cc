#include <stdarg.h>
#include "checklib/verdict.h"

#include <stdlib.h>

#include "checklib/protocol.h"
#include "checklib/quote.h"
#include "checklib/run_state.h"
#include "checklib/stream.h"
#include "checklib/stream_file.h"
#include "checklib/messages.h"
#include "platform/platform.h"

namespace checklib {

using detail::run;

// Texts are code page 866 bytes.
namespace {
constexpr char OkText[] = "ok";
// "PE Неверный формат вывода"
constexpr char WrongFormatText[] = "PE \x8D\xA5\xA2\xA5\xE0\xAD\xEB\xA9 \xE4\xAE\xE0\xAC\xA0\xE2 \xA2\xEB\xA2\xAE\xA4\xA0";
// "WA Неверный ответ"
constexpr char WrongAnswerText[] = "WA \x8D\xA5\xA2\xA5\xE0\xAD\xEB\xA9 \xAE\xE2\xA2\xA5\xE2";
// "ОШИБКА"
constexpr char ErrorText[] = "\x8E\x98\x88\x81\x8A\x80";
constexpr char PartialPrefix[] = "PC";
// " Частично верный ответ"
constexpr char PartialText[] = " \x97\xA0\xE1\xE2\xA8\xE7\xAD\xAE \xA2\xA5\xE0\xAD\xEB\xA9 \xAE\xE2\xA2\xA5\xE2";

constexpr char ResultNumberKey[] = ".Result Number = ";
constexpr char ResultDescriptionKey[] = ".Result Description = ";
constexpr char CheckCommentsKey[] = ".Check Comments = ";

// Colours of the PC text palette.
constexpr uint8_t LightGrey = 7;
constexpr uint8_t LightGreen = 10;
constexpr uint8_t LightCyan = 11;
constexpr uint8_t LightRed = 12;
constexpr uint8_t Yellow = 14;

constexpr unsigned ToneFrequency = 100;
constexpr unsigned ToneMilliseconds = 30;

// What one call of finishCheck has settled so far.
struct Verdict {
  VerdictCode code;
  ShortText comment;
  ShortText description;
};

bool resultFileNamed() { return run.resultFileName[0] != '\0'; }

void showVerdictText(Verdict& verdict, uint8_t colour, const ShortText& text) {
  verdict.description = text;
  if (resultFileNamed()) return;
  platform::setTextColour(colour);
  platform::writeConsole(text.bytes, text.length);
}

// The texts of the following are built off finishCheck's path, so that its frame stays small.

CHECKLIB_COLD_PATH void showVerdictText(Verdict& verdict, uint8_t colour, const char* text) {
  showVerdictText(verdict, colour, textOf(text));
}

CHECKLIB_COLD_PATH void showPartialCredit(Verdict& verdict) {
  ShortText text = textOf(PartialPrefix);
  if (verdict.code != PartiallyCorrect) text = join(text, decimal(verdict.code - PartiallyCorrect));
  showVerdictText(verdict, Yellow, join(text, PartialText));
}

// The comment line: in light grey, a space, the comment, a space and CR LF.
CHECKLIB_COLD_PATH void showComment(Verdict& verdict) {
  ShortText line = textOf(" ");
  appendBytes(line, verdict.comment.bytes, verdict.comment.length);
  appendBytes(line, " \r\n", 3);
  showVerdictText(verdict, LightGrey, line);
}

// Turns the run into a checker error, reported on the console whatever was named.
CHECKLIB_COLD_PATH void failCheck(Verdict& verdict, const ShortText& message) {
  run.resultFileName = "";
  verdict.code = CheckerError;
  verdict.comment = message;
  showVerdictText(verdict, LightRed, ErrorText);
  platform::playTone(ToneFrequency, ToneMilliseconds);
}

// The same with a message that is a literal followed by a name, if one is given.
CHECKLIB_COLD_PATH void failCheck(Verdict& verdict, const char* message,
                                  const char* name = nullptr) {
  ShortText text = textOf(message);
  failCheck(verdict, name != nullptr ? join(text, detail::quotedName(name)) : text);
}

// A value may hold any byte, the comment a contestant's token or a file name among them; a
// NUL, CR or LF in it is written as a space, so that the file keeps its three lines and no
// value can add a line of its own.
void appendLine(unsigned char*& end, const char* key, const ShortText& value) {
  for (const char* k = key; *k != '\0'; ++k) *end++ = static_cast<unsigned char>(*k);
  for (int i = 0; i < value.length; ++i) {
    unsigned char byte = value.bytes[i];
    *end++ = byte == 0 || byte == '\n' || byte == '\r' ? ' ' : byte;
  }
  *end++ = '\r';
  *end++ = '\n';
}

// Writes the three result lines; false when creating, writing or closing the file failed.
CHECKLIB_COLD_PATH bool writeResultFile(const Verdict& verdict) {
  unsigned char content[3 * (sizeof ResultDescriptionKey + MaxTextLength + 2)];
  unsigned char* end = content;
  appendLine(end, ResultNumberKey, decimal(verdict.code));
  appendLine(end, ResultDescriptionKey, verdict.description);
  appendLine(end, CheckCommentsKey, verdict.comment);

  platform::FileHandle file = platform::createFile(run.resultFileName);
  if (file == platform::NoFile) return false;
  bool written = platform::writeFile(file, content, static_cast<size_t>(end - content));
  return platform::closeFile(file) && written;
}

// A checker that returns from main or calls exit would end with status 0 and no verdict, which
// a judge takes for accepted.
void endedWithoutVerdict() {
  if (run.verdictAwaited) finishCheck(CheckerError, textOf(inLanguage(detail::NoVerdictText)));
}

}  // namespace

void initConsole() { platform::initConsole(); }

namespace detail {

void reportOutcome(const Outcome& outcome) {
  run.verdictAwaited = false;
  run.report(outcome);
}

void awaitVerdict() {
  static bool watching;
  run.verdictAwaited = true;
  // Registered once: a process that runs many checks, as a test does, needs one handler.
  if (!watching) watching = atexit(endedWithoutVerdict) == 0;
}

}  // namespace detail

void finishCheck(VerdictCode code, ShortText comment) {
  if (run.endSending != nullptr) run.endSending();
  // Every protocol but the native one reports in a way of its own, and never returns.
  if (run.report != nullptr) detail::reportOutcome(detail::settle(code, comment));
  run.verdictAwaited = false;
  Verdict verdict{code, comment, ShortText{}};

  switch (code) {
    case Ok:
      if (atEndAfterBlanks(run.output)) {
        showVerdictText(verdict, LightGreen, OkText);
      } else {
        showVerdictText(verdict, LightCyan, WrongFormatText);
        verdict.code = WrongFormat;
        verdict.comment = textOf(inLanguage(detail::ExtraOutputText));
      }
      break;
    case WrongAnswer:
      showVerdictText(verdict, LightRed, WrongAnswerText);
      break;
    case WrongFormat:
      showVerdictText(verdict, LightRed, WrongFormatText);
      break;
    case 3:
    case 4:
      failCheck(verdict, inLanguage(detail::BadCodeText));
      break;
    case CheckerError:
      failCheck(verdict, verdict.comment);
      break;
    default:
      showPartialCredit(verdict);
  }

  if (resultFileNamed() && !writeResultFile(verdict)) {
    failCheck(verdict, inLanguage(detail::CannotCreateText), run.resultFileName);
  }
  if (!resultFileNamed()) showComment(verdict);
  if (verdict.code == CheckerError) platform::endProcess(CheckerError);

  detail::closeStream(run.input);
  detail::closeStream(run.output);
  detail::closeStream(run.answer);
  platform::endProcess(resultFileNamed() ? ExitResultWritten : verdict.code);
}

// A printf form takes printf's own arguments, so that the compiler checks each format against
// them (CHECKLIB_PRINTF): a parameter pack could not be checked so.
// NOLINTNEXTLINE(cert-dcl50-cpp)
void finishCheckf(VerdictCode code, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  ShortText comment = detail::formatted(format, arguments);
  va_end(arguments);
  finishCheck(code, comment);
}

}  // namespace checklib
