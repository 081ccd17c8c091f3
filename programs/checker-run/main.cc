// checker-run: runs a solution on a test and a checker or interactor on what it did, as a
// judge of the chosen protocol runs them, and prints the verdict that judge comes to.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "platform/platform.h"
#include "programs/checker-run/run.h"

namespace checker_run {

using platform::FileHandle;
using platform::NoFile;
using platform::ProgramHandle;

namespace {

// Exit statuses of checker-run itself: the run was judged (whatever its verdict), or it could
// not be.
constexpr int Judged = 0;
constexpr int CannotRun = 2;

constexpr char Usage[] =
    "usage: checker-run [--protocol native|kattis|testlib|cms] [--interactor] [--time-limit S]\n"
    "                   [--transcript FILE] [--passes N] [--processes N] [--checker CHECKER]\n"
    "                   PROGRAM INPUT ANSWER -- SOLUTION [ARGS...]\n"
    "       checker-run [OPTIONS] --cases DIR PROGRAM [-- SOLUTION [ARGS...]]\n";

bool protocolOf(const char* name, Protocol& protocol) {
  static const char* const names[] = {"native", "kattis", "testlib", "cms"};
  for (int i = 0; i < 4; ++i) {
    if (strcmp(name, names[i]) == 0) {
      protocol = static_cast<Protocol>(i);
      return true;
    }
  }
  return false;
}

// An option with its value; false when checker-run knows no such option, or the value is not
// one the option takes.
bool takeOption(const char* option, const char* value, Options& options) {
  char* end = nullptr;
  if (strcmp(option, "--protocol") == 0) return protocolOf(value, options.protocol);
  if (strcmp(option, "--time-limit") == 0) {
    options.timeLimit = strtod(value, &end);
    return end != value && *end == '\0' && options.timeLimit > 0;
  }
  if (strcmp(option, "--passes") == 0 || strcmp(option, "--processes") == 0) {
    bool passes = option[3] == 'a';
    long count = strtol(value, &end, 10);
    (passes ? options.passes : options.processes) = static_cast<int>(count);
    return end != value && *end == '\0' && count >= 1 && count <= (passes ? 1000 : MaxProcesses);
  }
  const char** named = strcmp(option, "--checker") == 0      ? &options.checker
                       : strcmp(option, "--cases") == 0      ? &options.cases
                       : strcmp(option, "--transcript") == 0 ? &options.transcript
                                                             : nullptr;
  if (named != nullptr) *named = value;
  return named != nullptr;
}

// Whether the options go together: only the native and testlib protocols have a checker after
// the interactor, only a cms manager talks with several processes, and the transcript is of
// two programs.
bool consistent(const Options& options) {
  bool afterInteractor = options.interactor && (options.protocol == Protocol::Native ||
                                                options.protocol == Protocol::Testlib);
  return (options.checker == nullptr || afterInteractor) &&
         (options.processes == 1 || (options.protocol == Protocol::Cms && options.interactor &&
                                     options.transcript == nullptr));
}

bool parseOptions(int argc, char** argv, Options& options) {
  int i = 1;
  for (; i < argc && strncmp(argv[i], "--", 2) == 0 && argv[i][2] != '\0'; ++i) {
    if (strcmp(argv[i], "--interactor") == 0) {
      options.interactor = true;
    } else if (i + 1 == argc || !takeOption(argv[i], argv[i + 1], options)) {
      return false;
    } else {
      ++i;
    }
  }
  if (!consistent(options)) return false;
  if (options.cases != nullptr) {
    // A folder of cases: the program, and the solution of the cases that have none of their own.
    if (argc - i < 1 || (argc - i >= 2 && strcmp(argv[i + 1], "--") != 0)) return false;
    options.program = argv[i];
    options.solution = argc - i >= 3 ? argv + i + 2 : nullptr;
    return true;
  }
  if (argc - i < 5 || strcmp(argv[i + 3], "--") != 0) return false;
  options.program = argv[i];
  options.input = argv[i + 1];
  options.answer = argv[i + 2];
  options.solution = argv + i + 4;
  return true;
}

}  // namespace

void failRun(const char* what, const char* name) {
  (void)fprintf(stderr, "checker-run: %s%s\n", what, name);
  exit(CannotRun);
}

bool makeWork(Work& work) {
  if (!platform::makeWorkFolder(work.folder, sizeof work.folder)) return false;
  (void)snprintf(work.output, sizeof work.output, "%s/output", work.folder);
  (void)snprintf(work.handOver, sizeof work.handOver, "%s/hand-over", work.folder);
  (void)snprintf(work.said, sizeof work.said, "%s/message", work.folder);
  return true;
}

FileHandle openOrFail(const char* name, bool writing) {
  FileHandle file = platform::openForProgram(name, writing);
  if (file == NoFile) failRun(writing ? "cannot create " : "cannot open ", name);
  return file;
}

ProgramHandle startOrFail(char* const* arguments, FileHandle in, FileHandle out, FileHandle err) {
  ProgramHandle program = platform::startProgram(arguments, in, out, err);
  if (program == platform::NoProgram) failRun("cannot start ", arguments[0]);
  return program;
}

void checkerFiles(const Options& options, const Work& work, FileHandle& out, FileHandle& err) {
  char path[1200];
  (void)snprintf(path, sizeof path, "%s/checker.stdout", work.folder);
  int message = messageFileOf(options.protocol, options.interactor);
  FileHandle said = openOrFail(work.said, true);
  FileHandle other = openOrFail(path, true);
  out = message == 1 ? said : other;
  err = message == 1 ? other : said;
}

void waitAll(ProgramHandle* programs, int count, Ending* endings, int64_t start, int64_t limit) {
  int running = count;
  while (running > 0) {
    int64_t left = limit - (platform::clockMicroseconds() - start);
    platform::ProgramEnd end;
    int which = left > 0 ? platform::waitPrograms(programs, count, (left + 999) / 1000, end) : -1;
    if (which < 0) {
      for (int i = 0; i < count; ++i) platform::stopProgram(programs[i]);
      while (platform::waitPrograms(programs, count, -1, end) >= 0) {
      }
      return;
    }
    endings[which] = {true, running == count, end, platform::clockMicroseconds() - start};
    --running;
  }
}

Verdict solutionVerdict(const Ending& solution) {
  if (!solution.ended) return Verdict::TimeLimit;
  if (solution.end.crashed || solution.end.code != 0) return Verdict::RunTimeError;
  return Verdict::Accepted;
}

namespace {

// A plain checker: the solution on the input into a file, then the checker on that file.
Verdict runWithChecker(const Options& options, const char* input, const Work& work,
                       Ending* endings, Said& said) {
  auto limit = static_cast<int64_t>(options.timeLimit * 1e6);
  ProgramHandle programs[2] = {platform::NoProgram, platform::NoProgram};
  int64_t start = 0;
  if (options.solution != nullptr) {
    FileHandle in = openOrFail(input, false);
    FileHandle out = openOrFail(work.output, true);
    start = platform::clockMicroseconds();
    programs[0] = startOrFail(options.solution, in, out, platform::standardFile(2));
    (void)platform::closeFile(in);
    (void)platform::closeFile(out);
    waitAll(programs, 1, endings, start, limit);
    Verdict verdict = solutionVerdict(endings[0]);
    if (verdict != Verdict::Accepted) return verdict;
  }

  const char* arguments[9];
  callOf(options.protocol, options.program, input, options.answer, work, false, arguments);
  FileHandle checkerIn = options.protocol == Protocol::Kattis
                             ? openOrFail(work.output, false)
                             : platform::standardFile(0);
  FileHandle checkerOut, checkerErr;
  checkerFiles(options, work, checkerOut, checkerErr);
  start = platform::clockMicroseconds();
  programs[1] = startOrFail(const_cast<char* const*>(arguments), checkerIn, checkerOut, checkerErr);
  if (checkerIn != platform::standardFile(0)) (void)platform::closeFile(checkerIn);
  (void)platform::closeFile(checkerOut);
  (void)platform::closeFile(checkerErr);
  waitAll(programs, 2, endings, start, limit);
  if (!endings[1].ended) return Verdict::JudgeError;
  readSaid(options.protocol, endings[1].end, work, said);
  return said.verdict;
}

// The checker after an interactor, on what the interactor handed over, once the interaction
// was accepted: its verdict is the test's, and what it said replaces what the interactor did.
Verdict runCheckerAfter(const Options& options, const char* input, const Work& work,
                        Ending* endings, Said& said) {
  Options checking = options;
  checking.program = options.checker;
  checking.interactor = false;
  checking.solution = nullptr;
  Work handed = work;
  memcpy(handed.output, work.handOver, sizeof handed.output);
  return runWithChecker(checking, input, handed, endings, said);
}

}  // namespace

namespace {

// Whether a pass of the kattis protocol that came to `verdict` asks for another one, as the
// problem package format has it: its checker or interactor exited with 42 and left nextpass.in.
// One left beside any other status makes `verdict` a judge error.
bool anotherPass(const Ending& checker, const char* nextInput, Verdict& verdict, Said& said) {
  bool exited = checker.ended && !checker.end.crashed;
  FileHandle next = exited ? platform::openForProgram(nextInput, false) : NoFile;
  if (next == NoFile) return false;
  (void)platform::closeFile(next);
  if (checker.end.code != 42) {
    (void)snprintf(said.message, sizeof said.message,
                   "nextpass.in left by a pass that exited with %ld, not 42", checker.end.code);
    verdict = Verdict::JudgeError;
    return false;
  }
  return verdict == Verdict::Accepted || verdict == Verdict::Partial;
}

}  // namespace

// The passes of a test: one, or in the kattis protocol as many as the checker or interactor
// asks for by leaving nextpass.in in the feedback folder as it accepts (status 42), up to
// options.passes. Each pass runs the solution again, with nextpass.in as the test's input.
Verdict runPasses(const Options& options, const Work& work, Ending* endings, Said& said,
                  int& passes) {
  const char* input = options.input;
  char nextInput[1200], passInput[1200];
  (void)snprintf(nextInput, sizeof nextInput, "%s/nextpass.in", work.folder);
  for (passes = 1;; ++passes) {
    for (int i = 0; i < 3; ++i) endings[i] = {};
    Verdict verdict = !options.interactor ? runWithChecker(options, input, work, endings, said)
                      : options.protocol == Protocol::Cms
                          ? runWithManager(options, input, work, endings, said)
                          : runWithInteractor(options, input, work, endings, said);
    if (options.checker != nullptr && verdict == Verdict::Accepted) {
      return runCheckerAfter(options, input, work, endings + 1, said);
    }
    if (options.protocol != Protocol::Kattis ||
        !anotherPass(endings[1], nextInput, verdict, said)) {
      return verdict;
    }
    if (passes == options.passes) {
      (void)snprintf(said.message, sizeof said.message,
                     "nextpass.in written in the last pass that --passes allows (%d)", passes);
      return Verdict::JudgeError;
    }
    // Each pass's input under a name of its own: a rename onto an existing file fails on
    // Windows.
    (void)snprintf(passInput, sizeof passInput, "%s/pass-%d.in", work.folder, passes + 1);
    if (rename(nextInput, passInput) != 0) failRun("cannot take the next pass's input ", nextInput);
    input = passInput;
  }
}

namespace {

void printEnding(const char* who, const Ending& ending, bool interaction) {
  if (!ending.ended) {
    printf("%s: stopped at the time limit\n", who);
    return;
  }
  if (ending.end.crashed) {
    printf("%s: crashed (signal or exception %ld)", who, ending.end.code);
  } else {
    printf("%s: exited with %ld", who, ending.end.code);
  }
  printf(" after %.3f s%s\n", static_cast<double>(ending.microseconds) / 1e6,
         interaction && ending.first ? ", first" : "");
}

}  // namespace

int run(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, options)) {
    (void)fputs(Usage, stderr);
    return CannotRun;
  }
  if (!platform::prepareProcess()) return CannotRun;
  if (options.cases != nullptr) return runCases(options);
  Work work;
  if (!makeWork(work)) failRun("cannot make a work folder", "");
  Ending endings[3] = {};
  Said said = {Verdict::JudgeError, "", "", ""};
  int passes = 1;
  Verdict verdict = runPasses(options, work, endings, said, passes);
  printf("verdict: %s\n", verdictWords(verdict));
  if (passes > 1) printf("passes: %d\n", passes);
  if (options.processes > 1) printf("processes: %d, ended as one\n", options.processes);
  printEnding("solution", endings[0], options.interactor);
  const char* checker = options.interactor ? "interactor" : "checker";
  if (endings[1].ended || options.interactor || said.meaning[0] != '\0') {
    printEnding(checker, endings[1], options.interactor);
  }
  if (endings[2].ended) printEnding("checker", endings[2], false);
  if (said.meaning[0] != '\0') printf("status: %s\n", said.meaning);
  if (said.message[0] != '\0') printf("message: %s\n", said.message);
  if (said.score[0] != '\0') printf("score: %s\n", said.score);
  platform::removeWorkFolder(work.folder);
  return fflush(stdout) == 0 ? Judged : CannotRun;
}

}  // namespace checker_run

int main(int argc, char** argv) { return checker_run::run(argc, argv); }
