// checker-run's interactions: the solution and the interactor joined by pipes (or through
// checker-run, for a transcript), or a cms manager and the solution by FIFOs, and the verdict of
// how both ended.
#include <stdio.h>
#include <string.h>

#include "platform/platform.h"
#include "programs/checker-run/run.h"

namespace checker_run {

using platform::FileHandle;
using platform::NoFile;
using platform::ProgramHandle;

namespace {

// Ends this close together are one moment: an interactor that meets the end of the solution's
// output may end before the system has seen the solution end.
constexpr int64_t SameMoment = 20000;  // microseconds

// Whether the interactor ended before the solution: well before it, or so that its leaving
// ended the solution (a write to the pipe it no longer read).
bool interactorFirst(const Ending& solution, const Ending& interactor) {
  return !solution.ended || solution.end.brokenPipe ||
         interactor.microseconds + SameMoment < solution.microseconds;
}

// The verdict of an interaction, from how both programs ended and what the interactor said.
Verdict interactionVerdict(const Options& options, const Work& work, Ending* endings,
                           Said& said) {
  const Ending& solution = endings[0];
  const Ending& interactor = endings[1];
  // The time limit stops both; the solution was not done, whatever the interactor waited for.
  // A manager still waiting then may wait to open a FIFO that a process which failed never
  // opened, and CMS judges a failed process by its failure, whatever the manager did.
  if (!interactor.ended) {
    if (!solution.ended) return Verdict::TimeLimit;
    Verdict own = solutionVerdict(solution);
    return options.protocol == Protocol::Cms && own != Verdict::Accepted ? own
                                                                          : Verdict::JudgeError;
  }
  readSaid(options.protocol, interactor.end, work, said);
  if (said.verdict == Verdict::JudgeError) return said.verdict;
  // What the interactor rejected before the solution ended stands, whatever the solution did
  // after; otherwise the solution's own end comes first.
  bool rejected = said.verdict == Verdict::WrongAnswer || said.verdict == Verdict::WrongFormat;
  if (rejected && interactorFirst(solution, interactor)) return said.verdict;
  Verdict own = solutionVerdict(solution);
  return own != Verdict::Accepted ? own : said.verdict;
}

// The transcript's end: whether it was written whole and closed, told on standard error.
void endTranscript(const Options& options, bool whole, FileHandle transcript) {
  if (!whole) {
    (void)fprintf(stderr, "checker-run: the transcript %s was not written whole\n",
                  options.transcript);
  }
  if (!platform::closeFile(transcript)) {
    (void)fprintf(stderr, "checker-run: cannot close the transcript %s\n", options.transcript);
  }
}

}  // namespace

// An interaction: the two programs joined by pipes, or through checker-run for a transcript.
Verdict runWithInteractor(const Options& options, const char* input, const Work& work,
                          Ending* endings, Said& said) {
  auto limit = static_cast<int64_t>(options.timeLimit * 1e6);
  FileHandle transcript = NoFile;
  if (options.transcript != nullptr) transcript = openOrFail(options.transcript, true);
  bool relayed = transcript != NoFile;
  // Solution to interactor, and back; with a transcript, each through checker-run.
  FileHandle solutionOut, interactorIn, interactorOut, solutionIn;
  FileHandle relayFromSolution = NoFile, relayToInteractor = NoFile;
  FileHandle relayFromInteractor = NoFile, relayToSolution = NoFile;
  bool piped = relayed ? platform::makePipe(relayFromSolution, solutionOut) &&
                             platform::makePipe(interactorIn, relayToInteractor) &&
                             platform::makePipe(relayFromInteractor, interactorOut) &&
                             platform::makePipe(solutionIn, relayToSolution)
                       : platform::makePipe(interactorIn, solutionOut) &&
                             platform::makePipe(solutionIn, interactorOut);
  if (!piped) failRun("cannot make a pipe", "");
  const char* arguments[9];
  callOf(options.protocol, options.program, input, options.answer, work, true, arguments);
  FileHandle checkerOut, checkerErr;
  checkerFiles(options, work, checkerOut, checkerErr);
  int64_t start = platform::clockMicroseconds();
  ProgramHandle programs[2];
  programs[1] = startOrFail(const_cast<char* const*>(arguments), interactorIn, interactorOut,
                            checkerErr);
  (void)platform::closeFile(interactorIn);
  (void)platform::closeFile(interactorOut);
  (void)platform::closeFile(checkerErr);
  (void)platform::closeFile(checkerOut);
  programs[0] = startOrFail(options.solution, solutionIn, solutionOut, platform::standardFile(2));
  (void)platform::closeFile(solutionIn);
  (void)platform::closeFile(solutionOut);
  if (relayed) {
    endTranscript(options,
                  relay(relayFromSolution, relayToInteractor, relayFromInteractor,
                        relayToSolution, programs, endings, start, limit, transcript),
                  transcript);
  } else {
    waitAll(programs, 2, endings, start, limit);
  }
  return interactionVerdict(options, work, endings, said);
}

namespace {

// The ends of the solution's processes as one: stopped while any was stopped, else the first
// that failed, else the last to end.
Ending contestantEnding(const Ending* ends, int count) {
  Ending whole = ends[0];
  for (int i = 1; i < count; ++i) {
    const Ending& end = ends[i];
    bool failed = end.end.crashed || end.end.code != 0;
    bool wholeFailed = whole.end.crashed || whole.end.code != 0;
    if (!whole.ended) continue;
    if (!end.ended || (failed && (!wholeFailed || end.microseconds < whole.microseconds)) ||
        (!failed && !wholeFailed && end.microseconds > whole.microseconds)) {
      whole = end;
    }
  }
  return whole;
}

// The call of the solution's process `number` of `count` into `call` (room for 64): its own
// arguments, then its FIFOs (from the manager, then to it) and, where there are several, its
// number, written into `numberText` (16 bytes).
void processCall(const Options& options, char* fromManager, char* toManager, int number,
                 int count, char** call, char* numberText) {
  int n = 0;
  for (; n < 60 && options.solution[n] != nullptr; ++n) call[n] = options.solution[n];
  if (options.solution[n] != nullptr) failRun("too many arguments for the solution", "");
  call[n++] = fromManager;
  call[n++] = toManager;
  (void)snprintf(numberText, 16, "%d", number);
  if (count > 1) call[n++] = numberText;
  call[n] = nullptr;
}

// For a transcript: the solution's own FIFOs (from it, to it) beside the manager's, and
// checker-run's reading ends of the manager's FIFO to the solution and of the solution's
// FIFO to the manager, open before either program starts so that neither one's open of its
// writing end waits for checker-run; its writing ends open as their readers come.
void makeRelayFifos(const Work& work, const char* fromManagerName, char (*relayed)[1100],
                    FileHandle& fromManager, FileHandle& fromSolution) {
  (void)snprintf(relayed[0], sizeof relayed[0], "%s/relay_u0_to_m", work.folder);
  (void)snprintf(relayed[1], sizeof relayed[1], "%s/relay_m_to_u0", work.folder);
  for (int i = 0; i < 2; ++i) {
    if (!platform::makeFifo(relayed[i])) failRun("cannot make the FIFOs in ", work.folder);
  }
  fromManager = platform::openFifoNow(fromManagerName, false);
  fromSolution = platform::openFifoNow(relayed[0], false);
  if (fromManager == NoFile || fromSolution == NoFile) {
    failRun("cannot open the FIFOs in ", work.folder);
  }
}

}  // namespace

// A cms interaction: the manager called with a pair of FIFOs for each of the solution's
// processes, from it and to it, and each process a copy of the solution given its pair by name
// behind its own arguments (from the manager, then to it) and, when there are several, its
// number from 0, as CMS gives them; the manager's input on standard input, its outcome on
// standard output. For a transcript (one process) the solution gets a pair of its own, and
// checker-run copies between the two pairs.
Verdict runWithManager(const Options& options, const char* input, const Work& work,
                       Ending* endings, Said& said) {
  auto limit = static_cast<int64_t>(options.timeLimit * 1e6);
  int count = options.processes;
  FileHandle transcript = NoFile;
  if (options.transcript != nullptr) transcript = openOrFail(options.transcript, true);
  char relayed[2][1100];  // the solution's own FIFOs: from it, to it
  char fifos[MaxProcesses][2][1100];
  const char* arguments[2 * MaxProcesses + 2];
  int a = 0;
  arguments[a++] = options.program;
  for (int i = 0; i < count; ++i) {
    (void)snprintf(fifos[i][0], sizeof fifos[i][0], "%s/u%d_to_m", work.folder, i);
    (void)snprintf(fifos[i][1], sizeof fifos[i][1], "%s/m_to_u%d", work.folder, i);
    for (const char* fifo : fifos[i]) {
      if (!platform::makeFifo(fifo)) failRun("cannot make the FIFOs in ", work.folder);
      arguments[a++] = fifo;
    }
  }
  arguments[a] = nullptr;
  FileHandle fromManager = NoFile, fromSolution = NoFile;
  if (transcript != NoFile) makeRelayFifos(work, fifos[0][1], relayed, fromManager, fromSolution);
  char path[1200];
  (void)snprintf(path, sizeof path, "%s/solution.stdout", work.folder);
  FileHandle nothing = openOrFail(path, true);
  FileHandle managerIn = openOrFail(input, false);
  FileHandle checkerOut, checkerErr;
  checkerFiles(options, work, checkerOut, checkerErr);
  int64_t start = platform::clockMicroseconds();
  ProgramHandle programs[MaxProcesses + 1];
  programs[count] =
      startOrFail(const_cast<char* const*>(arguments), managerIn, checkerOut, checkerErr);
  (void)platform::closeFile(managerIn);
  (void)platform::closeFile(checkerOut);
  (void)platform::closeFile(checkerErr);
  FileHandle solutionIn = openOrFail(path, false);  // empty: the solution talks through FIFOs
  for (int i = 0; i < count; ++i) {
    char* solution[64];
    char number[16];
    if (transcript != NoFile) {
      processCall(options, relayed[1], relayed[0], i, count, solution, number);
    } else {
      processCall(options, fifos[i][1], fifos[i][0], i, count, solution, number);
    }
    programs[i] = startOrFail(solution, solutionIn, nothing, platform::standardFile(2));
  }
  (void)platform::closeFile(solutionIn);
  (void)platform::closeFile(nothing);
  Ending ends[MaxProcesses + 1] = {};
  if (transcript != NoFile) {
    const char* toOpen[2] = {fifos[0][0], relayed[1]};
    endTranscript(options,
                  relay(fromSolution, NoFile, fromManager, NoFile, programs, ends, start, limit,
                        transcript, toOpen),
                  transcript);
  } else {
    waitAll(programs, count + 1, ends, start, limit);
  }
  endings[0] = contestantEnding(ends, count);
  endings[1] = ends[count];
  // Which came first: the manager, or the solution's processes as one.
  endings[0].first = !endings[1].ended ||
                     (endings[0].ended && endings[0].microseconds <= endings[1].microseconds);
  endings[1].first = !endings[0].first;
  return interactionVerdict(options, work, endings, said);
}

}  // namespace checker_run
