// How each judge calls a checker or an interactor, and how it reads what that program said:
// its exit status, and the message and score in the files its protocol names.
#include <stdio.h>
#include <string.h>

#include "checklib/cp866.h"
#include "checklib/utf8.h"
#include "programs/checker-run/run.h"

namespace checker_run {


const char* verdictWords(Verdict verdict) {
  switch (verdict) {
    case Verdict::Accepted:
      return "accepted";
    case Verdict::WrongAnswer:
      return "wrong answer";
    case Verdict::WrongFormat:
      return "wrong output format";
    case Verdict::Partial:
      return "partial score";
    case Verdict::TimeLimit:
      return "time limit exceeded";
    case Verdict::RunTimeError:
      return "run-time error";
    default:
      return "judge error";
  }
}

void callOf(Protocol protocol, const char* program, const char* input, const char* answer,
            const Work& work, bool interactor, const char** arguments) {
  int n = 0;
  arguments[n++] = program;
  arguments[n++] = input;
  switch (protocol) {
    case Protocol::Kattis:
      // The output comes on standard input, or is the contestant itself.
      arguments[n++] = answer;
      arguments[n++] = work.folder;
      break;
    case Protocol::Cms:
      // A manager's call is runWithManager's, by the FIFOs it makes.
      arguments[n++] = answer;
      arguments[n++] = work.output;
      break;
    default:
      // An interactor's OUTPUT is the file it hands over to the checker after it.
      arguments[n++] = interactor ? work.handOver : work.output;
      arguments[n++] = answer;
  }
  arguments[n] = nullptr;
}

int messageFileOf(Protocol protocol, bool interactor) {
  switch (protocol) {
    case Protocol::Kattis:
      return 0;
    case Protocol::Native:
      return interactor ? 2 : 1;
    default:
      return 2;
  }
}

size_t readSmallFile(const char* name, char* text, size_t capacity) {
  size_t length = 0;
  platform::FileHandle file = platform::openForProgram(name, false);
  if (file != platform::NoFile) {
    for (long got; length + 1 < capacity &&
                   (got = platform::readFile(file, reinterpret_cast<unsigned char*>(text) + length,
                                             capacity - 1 - length)) > 0;) {
      length += static_cast<size_t>(got);
    }
    (void)platform::closeFile(file);
  }
  text[length] = '\0';
  return length;
}

namespace {

// The message as one line: line breaks and other control bytes become spaces, blanks at
// either end are dropped; the native protocol's code page 866 becomes UTF-8.
void oneLine(const char* from, char* to, size_t capacity, bool cp866) {
  size_t n = 0;
  for (const auto* c = reinterpret_cast<const unsigned char*>(from); *c != 0; ++c) {
    if (n + 4 >= capacity) break;
    unsigned char byte = *c < 0x20 || *c == 0x7F ? ' ' : *c;
    if (cp866 && byte >= 0x80) {
      auto* end = checklib::appendUtf8(reinterpret_cast<unsigned char*>(to + n),
                                       checklib::PcScreenCharacters[byte]);
      n = static_cast<size_t>(reinterpret_cast<char*>(end) - to);
    } else if (byte != ' ' || (n > 0 && to[n - 1] != ' ')) {
      to[n++] = static_cast<char>(byte);
    }
  }
  while (n > 0 && to[n - 1] == ' ') --n;
  to[n] = '\0';
}

// A file of the feedback folder.
void readFeedback(const Work& work, const char* name, char* text, size_t capacity) {
  char path[1200];
  (void)snprintf(path, sizeof path, "%s/%s", work.folder, name);
  char raw[1024];
  readSmallFile(path, raw, sizeof raw);
  oneLine(raw, text, capacity, false);
}

Verdict nativeVerdict(long status, char* meaning, size_t room) {
  static const char* const words[] = {"ok", "wrong answer", "wrong format"};
  if (status >= 0 && status <= 2) {
    (void)snprintf(meaning, room, "%ld (%s)", status, words[status]);
    return static_cast<Verdict>(status);
  }
  if (status >= 6) {
    (void)snprintf(meaning, room, "%ld (partial credit)", status);
    return Verdict::Partial;
  }
  (void)snprintf(meaning, room, "%ld (checker error)", status);
  return Verdict::JudgeError;
}

Verdict kattisVerdict(long status, char* meaning, size_t room) {
  const char* word = status == 42 ? "accepted" : status == 43 ? "rejected" : "judge error";
  (void)snprintf(meaning, room, "%ld (%s)", status, word);
  return status == 42 ? Verdict::Accepted : status == 43 ? Verdict::WrongAnswer
                                                         : Verdict::JudgeError;
}

Verdict testlibVerdict(long status, char* meaning, size_t room) {
  switch (status) {
    case 0:
      (void)snprintf(meaning, room, "0 (ok)");
      return Verdict::Accepted;
    case 1:
      (void)snprintf(meaning, room, "1 (wrong answer)");
      return Verdict::WrongAnswer;
    case 2:
      (void)snprintf(meaning, room, "2 (presentation error)");
      return Verdict::WrongFormat;
    case 7:
      (void)snprintf(meaning, room, "7 (points)");
      return Verdict::Partial;
    default:
      (void)snprintf(meaning, room, "%ld (fail)", status);
      return Verdict::JudgeError;
  }
}

}  // namespace

void readSaid(Protocol protocol, const platform::ProgramEnd& end, const Work& work, Said& said) {
  said.score[0] = '\0';
  char raw[1024];
  readSmallFile(work.said, raw, sizeof raw);
  oneLine(raw, said.message, sizeof said.message, protocol == Protocol::Native);
  if (end.crashed) {
    (void)snprintf(said.meaning, sizeof said.meaning, "crashed (signal or exception %ld)",
                   end.code);
    said.verdict = Verdict::JudgeError;
    return;
  }
  switch (protocol) {
    case Protocol::Native:
      said.verdict = nativeVerdict(end.code, said.meaning, sizeof said.meaning);
      if (said.verdict == Verdict::Partial) {
        (void)snprintf(said.score, sizeof said.score, "%ld", end.code - 6);
      }
      break;
    case Protocol::Kattis:
      said.verdict = kattisVerdict(end.code, said.meaning, sizeof said.meaning);
      readFeedback(work, "judgemessage.txt", said.message, sizeof said.message);
      readFeedback(work, "score.txt", said.score, sizeof said.score);
      if (said.verdict == Verdict::Accepted && said.score[0] != '\0') said.verdict = Verdict::Partial;
      break;
    case Protocol::Testlib:
      said.verdict = testlibVerdict(end.code, said.meaning, sizeof said.meaning);
      if (said.verdict == Verdict::Partial) {
        (void)sscanf(said.message, "points %63s", said.score);
      }
      break;
    case Protocol::Cms: {
      // The score on standard output; the message on standard error.
      char path[1200];
      (void)snprintf(path, sizeof path, "%s/checker.stdout", work.folder);
      char score[64];
      readSmallFile(path, score, sizeof score);
      oneLine(score, said.score, sizeof said.score, false);
      (void)snprintf(said.meaning, sizeof said.meaning, "%ld, outcome %s", end.code,
                     said.score[0] != '\0' ? said.score : "none");
      said.verdict = end.code != 0 || said.score[0] == '\0' ? Verdict::JudgeError
                     : strcmp(said.score, "1.0") == 0       ? Verdict::Accepted
                     : strcmp(said.score, "0.0") == 0       ? Verdict::WrongAnswer
                                                            : Verdict::Partial;
      break;
    }
  }
}

}  // namespace checker_run
