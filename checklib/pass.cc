// Multi-pass problems: the next pass's input, written to the feedback folder, and the end of a
// pass that asks for another.
#include "checklib/pass.h"

#include <stdarg.h>

#include "checklib/protocol.h"
#include "checklib/quote.h"
#include "checklib/run_state.h"
#include "checklib/stream_file.h"
#include "checklib/messages.h"
#include "platform/platform.h"

namespace checklib {

namespace {

using detail::run;

[[noreturn]] CHECKLIB_COLD_PATH void failNoKattis() {
  finishCheck(CheckerError, textOf(inLanguage(detail::NextPassNeedsKattisText)));
}

[[noreturn]] CHECKLIB_COLD_PATH void failNextPass() {
  finishCheck(CheckerError, join(textOf(inLanguage(detail::CannotWriteText)),
                                 detail::quotedName(detail::NextPassFile)));
}

void removeNextPass() {
  if (run.nextPassFile != platform::NoFile) (void)platform::closeFile(run.nextPassFile);
  run.nextPassFile = platform::NoFile;
  const char* path = detail::feedbackFile(detail::NextPassFile);
  if (path != nullptr) (void)platform::removeFile(path);
}

// Creates the next pass's input (run.nextPassFile) at the first write, or at the pass's end.
void openNextPass() {
  if (run.nextPassFile != platform::NoFile) return;
  const char* path = detail::feedbackFile(detail::NextPassFile);
  if (path == nullptr) failNoKattis();
  run.nextPassFile = platform::createFile(path);
  if (run.nextPassFile == platform::NoFile) failNextPass();
  run.dropNextPass = removeNextPass;
}

}  // namespace

// NOLINTNEXTLINE(cert-dcl50-cpp)
void nextPassf(const char* format, ...) {
  openNextPass();
  const unsigned char* text = nullptr;
  va_list arguments;
  va_start(arguments, format);
  size_t length = detail::formatted(text, format, arguments);
  va_end(arguments);
  if (!platform::writeFile(run.nextPassFile, text, length)) failNextPass();
}

void finishPass() {
  if (detail::feedbackFile(detail::NextPassFile) == nullptr) failNoKattis();
  if (run.endSending != nullptr) run.endSending();
  // The pass is judged as an accepted one would be: output left over rejects it, and the
  // judge then takes no next pass.
  detail::Outcome outcome = detail::settle(Ok, ShortText{});
  if (outcome.code != Ok) detail::reportOutcome(outcome);
  openNextPass();
  platform::FileHandle file = run.nextPassFile;
  run.nextPassFile = platform::NoFile;
  if (!platform::closeFile(file)) failNextPass();
  detail::endCheck(detail::KattisAccepted);
}

}  // namespace checklib
