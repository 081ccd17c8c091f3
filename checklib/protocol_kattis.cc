// The kattis protocol, of the problem package format's output validators (Kattis, DOMjudge,
// problemtools): called as INPUT ANSWER FEEDBACK_DIR [ARGUMENTS...] < OUTPUT; exit status 42
// accepts, 43 rejects and any other is a judge error; the message goes to judgemessage.txt in
// the feedback folder, and a score to score.txt.
#include <string.h>

#include "checklib/protocol.h"
#include "checklib/run_state.h"
#include "checklib/stream.h"
#include "checklib/messages.h"
#include "platform/platform.h"

namespace checklib {

namespace {

constexpr int Accepted = detail::KattisAccepted;
constexpr int Rejected = 43;
constexpr int JudgeError = 1;

using detail::run;

// Room for the feedback folder with a file's name behind it.
char feedbackPath[4096];

}  // namespace

namespace detail {

// With or without a separator at the folder's end.
const char* feedbackFile(const char* name) {
  if (run.feedbackFolder == nullptr) return nullptr;
  size_t folder = strlen(run.feedbackFolder), length = strlen(name);
  bool separated = folder > 0 && (run.feedbackFolder[folder - 1] == '/' ||
                                  run.feedbackFolder[folder - 1] == '\\');
  if (folder + 1 + length >= sizeof feedbackPath) return nullptr;
  char* end = feedbackPath;
  for (size_t i = 0; i < folder; ++i) *end++ = run.feedbackFolder[i];
  if (!separated) *end++ = '/';
  for (size_t i = 0; i <= length; ++i) *end++ = name[i];  // with its terminating NUL
  return feedbackPath;
}

}  // namespace detail

namespace {

// The texts of the paths that are not an accepted or rejected output are made off the path.

// A judge error, told on standard error where no feedback file can take it.
[[noreturn]] CHECKLIB_COLD_PATH void failOnStandardError(const ShortText& message) {
  (void)detail::writeStandard(2, detail::messageLine(message, false));
  detail::endCheck(JudgeError);
}

// A feedback file that cannot be written.
[[noreturn]] CHECKLIB_COLD_PATH void failFeedback(const char* name) {
  ShortText message = join(join(textOf(detail::CannotWriteFeedbackText), name), " in ");
  failOnStandardError(join(message, run.feedbackFolder));
}

// Writes a feedback file, or ends as a judge error that names it.
void writeFeedback(const char* name, const ShortText& text) {
  const char* path = detail::feedbackFile(name);
  if (path == nullptr || !detail::writeWholeFile(path, text.bytes, text.length)) failFeedback(name);
}

[[noreturn]] CHECKLIB_COLD_PATH void reportPoints(int64_t points) {
  writeFeedback("score.txt", join(decimal(points), "\n"));
  detail::endCheck(Accepted);
}

void reportKattis(const detail::Outcome& outcome) {
  // A judge error before the feedback folder is known cannot go there.
  if (run.feedbackFolder == nullptr) failOnStandardError(outcome.comment);
  if (run.dropNextPass != nullptr) {
    void (*drop)() = run.dropNextPass;
    run.dropNextPass = nullptr;
    drop();
  }
  ShortText message{};
  const char* prefix = outcome.code == WrongFormat    ? detail::WrongFormatPrefix
                       : outcome.code == CheckerError ? detail::CheckerErrorPrefix
                                                      : "";
  appendBytes(message, prefix, strlen(prefix));
  appendBytes(message, outcome.comment.bytes, outcome.comment.length);
  if (message.length > 0) writeFeedback("judgemessage.txt", detail::messageLine(message, false));
  switch (outcome.code) {
    case Ok:
      // All the points of a score are a score too: the judge is told them.
      if (outcome.maximum > 0) reportPoints(outcome.points);
      detail::endCheck(Accepted);
    case WrongAnswer:
    case WrongFormat:
      detail::endCheck(Rejected);
    case PartiallyCorrect:
      reportPoints(outcome.points);
    default:
      detail::endCheck(JudgeError);
  }
}

}  // namespace

namespace detail {

void startKattisOf(int argc, char** argv, Interaction interaction) {
  bool fits = startProtocol(reportKattis, JudgeError, argc, argv, 3, argc);
  if (!fits) finishCheck(CheckerError, textOf(interaction ? KattisInteractorUsage : KattisUsage));
  if (!platform::isDirectory(argv[3])) {
    finishCheck(CheckerError, join(textOf(NoFeedbackFolderText), argv[3]));
  }
  run.feedbackFolder = argv[3];
  run.extraCount = argc - 4;
  run.extraArguments = argv + 4;
  if (interaction != nullptr) interaction(nullptr);
  openChecks(argv[1], nullptr, argv[2]);
}

void startKattis(int argc, char** argv) { startKattisOf(argc, argv, nullptr); }

}  // namespace detail

}  // namespace checklib
