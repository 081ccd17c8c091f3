// checker-run: a solution and a checker or interactor run as a judge of one protocol runs them,
// and the verdict that judge comes to. The pieces of a run, shared by its files.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "platform/platform.h"

namespace checker_run {

// The system's operations, as every part of checker-run calls them.
namespace platform = checklib::platform;

enum class Protocol : uint8_t { Native, Kattis, Testlib, Cms };

/// The judge's verdict on the solution, in the order of the words that name them.
enum class Verdict : uint8_t {
  Accepted,
  WrongAnswer,
  WrongFormat,
  Partial,  // a score below the full one
  TimeLimit,
  RunTimeError,
  JudgeError,
};

/// The words of a verdict, as a setter reads them and as --cases files name them.
const char* verdictWords(Verdict verdict);

/// How one program of the run ended.
struct Ending {
  bool ended;     // false: stopped at the time limit
  bool first;     // it ended before the other program of an interaction
  platform::ProgramEnd end;
  int64_t microseconds;  // from the run's start to its end
};

/// What the checker or interactor said, read from where its protocol puts it.
struct Said {
  Verdict verdict;
  char meaning[128];    // its status in the protocol's terms: "42 (accepted)"
  char message[1024];   // its message, one line, UTF-8
  char score[64];       // its score, where it gave one
};

/// The folder a run keeps its files in, and the paths of those files.
struct Work {
  char folder[1024];
  char output[1100];       // the solution's output, for a checker
  char handOver[1100];     // what an interactor hands over to a checker (native, testlib)
  char said[1100];         // the standard file the protocol's message goes to
};

/// The solution's processes of a cms interaction at most, as many as a manager takes.
constexpr int MaxProcesses = 16;

/// Passes of a multi-pass problem at most, unless --passes says otherwise: the problem package
/// format's default for limits.validation_passes.
constexpr int DefaultPasses = 2;

/// What checker-run is asked to do.
struct Options {
  Protocol protocol = Protocol::Native;
  bool interactor = false;
  double timeLimit = 10;
  const char* transcript = nullptr;
  int passes = DefaultPasses;
  int processes = 1;             // the solution's processes, each a copy (cms)
  const char* cases = nullptr;   // the folder of cases, for --cases
  const char* checker = nullptr; // the checker after an interactor (native, testlib)
  const char* program = nullptr;
  const char* input = nullptr;
  const char* answer = nullptr;
  char** solution = nullptr;     // null: the output is there already (work.output)
};

/// Ends checker-run as a run that could not be judged, saying why.
[[noreturn]] void failRun(const char* what, const char* name);

/// Makes a work folder and the paths in it; false when it cannot.
bool makeWork(Work& work);

/// Opens a file for a program (for reading, or created for writing), or ends checker-run.
platform::FileHandle openOrFail(const char* name, bool writing);

/// Starts a program with its standard files, or ends checker-run.
platform::ProgramHandle startOrFail(char* const* arguments,
                                              platform::FileHandle in,
                                              platform::FileHandle out,
                                              platform::FileHandle err);

/// Where a checker's or interactor's standard files go: the one its protocol writes its
/// message to is work.said, the other a file of the folder (checker.stdout).
void checkerFiles(const Options& options, const Work& work, platform::FileHandle& out,
                  platform::FileHandle& err);

/// Waits for the programs to end, each within `limit` microseconds from `start`; those still
/// running then are stopped (their endings say so).
void waitAll(platform::ProgramHandle* programs, int count, Ending* endings,
             int64_t start, int64_t limit);

/// The solution's part of the verdict: a time limit or a run-time error, or none (Accepted).
Verdict solutionVerdict(const Ending& solution);

/// An interaction of the native, kattis or testlib protocol on `input`: its verdict, the ends
/// of the solution and the interactor, and what the interactor said.
Verdict runWithInteractor(const Options& options, const char* input, const Work& work,
                          Ending* endings, Said& said);

/// A cms interaction: the manager and options.processes copies of the solution, each joined to
/// it by two FIFOs made in the work folder; the first ending is all the copies' as one.
Verdict runWithManager(const Options& options, const char* input, const Work& work,
                       Ending* endings, Said& said);

/// Runs a test, in as many passes as it takes: its verdict, the programs' ends (the solution,
/// the checker or interactor, and the checker after an interactor: three) and what the checker
/// or interactor said.
Verdict runPasses(const Options& options, const Work& work, Ending* endings, Said& said,
                  int& passes);

/// Runs each case of options.cases, as checker-run(1) tells, and reports each: checker-run's
/// exit status, 1 when any verdict differs from its case's.
int runCases(const Options& options);

/// The arguments the judge calls the program with, into `arguments` (room for 8 and a null),
/// for a checker, or an interactor of the native, kattis or testlib protocol.
void callOf(Protocol protocol, const char* program, const char* input, const char* answer,
            const Work& work, bool interactor, const char** arguments);

/// Which standard file of the program carries its message: 1 or 2 (or 0: none, a file in the
/// feedback folder does).
int messageFileOf(Protocol protocol, bool interactor);

/// What the program's end and files say.
void readSaid(Protocol protocol, const platform::ProgramEnd& end, const Work& work,
              Said& said);

/// Copies what two programs write to each other, each direction as it comes, and writes each
/// piece to `transcript` marked with its side and time, until both have ended or the time
/// limit: the ends of the solution and the interactor. With `fifos`, toInteractor and
/// toSolution are NoFile and these two FIFOs are opened for them once their readers have come.
/// False when the transcript could not be written whole.
bool relay(platform::FileHandle fromSolution, platform::FileHandle toInteractor,
           platform::FileHandle fromInteractor, platform::FileHandle toSolution,
           platform::ProgramHandle* programs, Ending* endings, int64_t start,
           int64_t limit, platform::FileHandle transcript, const char* const* fifos = nullptr);

/// Reads up to `capacity` − 1 bytes of a file into `text` with a NUL; empty when it cannot.
size_t readSmallFile(const char* name, char* text, size_t capacity);

}  // namespace checker_run
