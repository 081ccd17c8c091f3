// Validators: the test's input read from standard input in strict mode, and the two endings.
#include "checklib/quote.h"
#include <stdarg.h>
#include <stdlib.h>

#include "checklib/protocol.h"
#include "checklib/read.h"
#include "checklib/run_state.h"
#include "checklib/stream_file.h"
#include "platform/platform.h"

namespace checklib {

namespace {

[[noreturn]] void invalid(const ShortText& message) { finishValidation(false, message); }

// A validator that returns from main (or calls exit) has read all the format holds: the input
// is valid when nothing is left of it, as finishValidation(true, ...) has it.
void endedByReturn() {
  if (detail::run.invalidInput != nullptr) finishValidation(true, ShortText{});
}

}  // namespace

namespace detail {

void startValidatorOf(int argc, char** argv, int validCode, int invalidCode, bool utf8) {
  // Without the standard files no message could be trusted to reach anyone: the status alone,
  // one that is neither valid nor invalid, tells.
  if (!platform::prepareProcess()) platform::endProcess(CheckerError);
  run.validStatus = validCode;
  run.invalidStatus = invalidCode;
  if (utf8) useUtf8Protocol();
  platform::commandLine(argc, argv);
  detail::run.invalidInput = invalid;
  static bool watching;
  // Registered once: a process that runs many validations, as a test does, needs one handler.
  if (!watching) watching = atexit(endedByReturn) == 0;
  detail::openStream(inputStream, nullptr, Input);  // standard input, as it stands
  setStrict(inputStream);
}

}  // namespace detail

void finishValidation(bool valid, ShortText message) {
  // Valid input is read to its end: whatever the validator left unread is not in the format.
  if (valid) readEof(inputStream);
  detail::run.invalidInput = nullptr;
  detail::closeStream(inputStream);
  if (valid) platform::endProcess(detail::run.validStatus);
  // What fails to reach standard error is lost: the status still tells. Outside the native
  // protocol the message is one line of UTF-8, as a judge's log shows it, whatever it quotes.
  if (utf8Texts()) {
    (void)detail::writeStandard(2, detail::messageLine(message, false));
    platform::endProcess(detail::run.invalidStatus);
  }
  static const unsigned char lineBreak[] = {'\n'};
  platform::FileHandle error = platform::standardFile(2);
  (void)(platform::writeFile(error, message.bytes, static_cast<size_t>(message.length)) &&
         platform::writeFile(error, lineBreak, 1));
  platform::endProcess(detail::run.invalidStatus);
}

// NOLINTNEXTLINE(cert-dcl50-cpp)
void ensureValid(bool condition, const char* format, ...) {
  if (condition) return;
  va_list arguments;
  va_start(arguments, format);
  ShortText message = detail::formatted(format, arguments);
  va_end(arguments);
  finishValidation(false, message);
}

}  // namespace checklib
