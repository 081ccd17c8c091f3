#include <stdarg.h>
#include "checklib/stream.h"

#include <stdint.h>
#include <string.h>

#include "checklib/protocol.h"
#include "checklib/quote.h"
#include "checklib/run_state.h"
#include "checklib/simd.h"
#include "checklib/stream_file.h"
#include "checklib/messages.h"
#include "platform/platform.h"

namespace checklib {

using detail::BlockSize;
using detail::FirstFetchSize;
using detail::LineTooLongText;
using detail::MissingFileText;
using detail::OpenErrorText;
using detail::quotedName;
using detail::ReadErrorText;
using detail::ReadPastEndText;
using detail::run;

// Texts are code page 866 bytes.
namespace {

// Each page a run touches costs it a page fault, dearer than a system call. The blocks of the
// first fetches are small and share a page with the process's other data, which is all a
// one-line test touches; the large blocks go behind all other data (into the section for large
// data, which the x86-64 linker places last), so that they do not fall in between.
#if defined(__GNUC__) && !defined(__clang__) && defined(__ELF__) && defined(__x86_64__)
#define CHECKLIB_LARGE_DATA __attribute__((section(".lbss")))
#else
#define CHECKLIB_LARGE_DATA
#endif

// What texts call the output read from standard input.
constexpr char StandardInputName[] = "standard input";

unsigned char firstBlocks[detail::StreamFileCount][FirstFetchSize];
CHECKLIB_LARGE_DATA unsigned char largeBlocks[detail::StreamFileCount][BlockSize];

// A free stream file, or nullptr when all are taken.
detail::StreamFile* takeStreamFile() {
  for (size_t i = 0; i < detail::StreamFileCount; ++i) {
    detail::StreamFile& file = run.files[i];
    if (!file.inUse) {
      file.inUse = true;
      file.position = 0;
      file.filled = 0;
      file.first = firstBlocks[i];
      file.large = largeBlocks[i];
      return &file;
    }
  }
  return nullptr;
}

// "Тестирующая программа должна вызываться со следующими параметрами:"
constexpr char UsageHeading[] =
    "\x92\xA5\xE1\xE2\xA8\xE0\xE3\xEE\xE9\xA0\xEF \xAF\xE0\xAE\xA3\xE0\xA0\xAC\xAC\xA0 "
    "\xA4\xAE\xAB\xA6\xAD\xA0 \xA2\xEB\xA7\xEB\xA2\xA0\xE2\xEC\xE1\xEF \xE1\xAE "
    "\xE1\xAB\xA5\xA4\xE3\xEE\xE9\xA8\xAC\xA8 \xAF\xA0\xE0\xA0\xAC\xA5\xE2\xE0\xA0\xAC\xA8:";
constexpr char UsageArguments[] = " <input file> <output file> <answer file> [<result file>]";

// The usage message: the heading, then the program's file name and the arguments it takes.
ShortText usageText(const char* argumentZero) {
  ShortText path = quotedName(argumentZero);
  // Only a backslash separates directories in the program's path.
  uint8_t start = 0;
  for (uint8_t i = 0; i < path.length; ++i) {
    if (path.bytes[i] == '\\') start = static_cast<uint8_t>(i + 1);
  }
  ShortText line{};
  appendBytes(line, path.bytes + start, path.length - start);
  line = join(line, UsageArguments);
  return join(join(textOf(UsageHeading), "\r\n"), line);
}

// Ways to end the check, off the path of their callers.

// An error on the stream whose message is a literal.
[[noreturn]] CHECKLIB_COLD_PATH void failOn(const CheckStream& stream, const LocalText& message,
                                            VerdictCode code) {
  streamError(stream, textOf(inLanguage(message)), code);
}

// A check file that failed to open, through no fault of the contestant's.
[[noreturn]] CHECKLIB_COLD_PATH void failOpen(const char* name) {
  finishCheck(CheckerError, join(textOf(inLanguage(OpenErrorText)), quotedName(name)));
}

// A contestant's output file that is not there to read.
[[noreturn]] CHECKLIB_COLD_PATH void failMissing(const CheckStream& stream) {
  // The answer is never opened then, but a result file that is the answer under whatever name
  // must not be written over it.
  if (run.resultFileName[0] != '\0' && run.answerName != nullptr) {
    platform::noteCheckFile(run.answerName);
  }
  streamError(stream, join(textOf(inLanguage(MissingFileText)), quotedName(stream.name)),
              WrongFormat);
}

// A command line of the wrong length.
[[noreturn]] CHECKLIB_COLD_PATH void failUsage(const char* argumentZero) {
  finishCheck(CheckerError, usageText(argumentZero));
}

// Sets the look-ahead to EndMarker (true) or to a space (false).
void setCurrent(CheckStream& stream, bool atEnd) { stream.current = atEnd ? EndMarker : ' '; }

// Refills the block; false at the physical end of the file. A block is empty only before
// the first fetch and after the last, so an empty one fetches FirstFetchSize bytes.
bool fetchBlock(CheckStream& stream) {
  detail::StreamFile& file = *stream.file;
  bool firstFetch = file.filled == 0;
  file.block = firstFetch ? file.first : file.large;
  size_t capacity = firstFetch ? FirstFetchSize : BlockSize;
  long count = stream.role == Output && run.fetchOutput != nullptr
                   ? run.fetchOutput(file.block, capacity)
                   : platform::readFile(file.handle, file.block, capacity);
  if (count < 0) failOn(stream, ReadErrorText, CheckerError);
  file.position = 0;
  file.filled = static_cast<size_t>(count);
  return count > 0;
}

// Moves the look-ahead to the next byte of an open file. A byte 26 becomes the look-ahead
// as EndMarker itself, so the stream ends there and nothing behind it is ever read.
void advance(CheckStream& stream) { detail::takeBytes(stream, 1); }

}  // namespace

namespace detail {

// NOLINTNEXTLINE(misc-no-recursion): atEnd asks again once, after the deferred byte came
bool pastLastByte(const CheckStream& stream) {
  if (run.flags.lookAheadDeferred && stream.role == Output && stream.isOpen) {
    // The first question after the output's end fetches its first byte; the stream's state is
    // the library's own, which the reads' const reference does not change.
    run.flags.lookAheadDeferred = false;
    refill(const_cast<CheckStream&>(stream));
    return atEnd(stream);
  }
  // Asked by atEnd in the native protocol only while the output's first byte waits: there a
  // byte 26 ends every stream wherever it stands.
  if (run.flags.lookAheadDeferred && !run.flags.utf8) return true;
  // The look-ahead is block[position - 1] while there is one; the fetch that finds the end
  // leaves the block empty.
  return stream.file == nullptr || stream.file->position == 0;
}

void refill(CheckStream& stream) {
  if (!fetchBlock(stream)) {
    setCurrent(stream, true);
    return;
  }
  StreamFile& file = *stream.file;
  stream.current = file.block[file.position++];
}

void startNativeOf(int argc, char** argv, Interaction interaction) {
  // Before anything is opened or written, so that no check file takes a standard descriptor's
  // number and no write kills the process. Without the standard files no report could be
  // trusted to reach anyone, so the status alone tells.
  if (!platform::prepareProcess()) platform::endProcess(CheckerError);
  // An interactor's standard output is the contestant: its report goes to standard error.
  if (interaction != nullptr) platform::useErrorConsole();
  awaitVerdict();
  platform::commandLine(argc, argv);
  // A process may be started without even argument zero.
  int count = argc > 0 ? argc - 1 : 0;
  if (interaction == nullptr && count != 3 && count != 4) failUsage(argc > 0 ? argv[0] : nullptr);
  if (interaction != nullptr && (count < 2 || count > 4)) {
    finishCheck(CheckerError, textOf(NativeInteractorUsage));
  }
  run.resultFileName = count == 4 ? argv[4] : "";
  if (interaction == nullptr) {
    openChecks(argv[1], argv[2], argv[3]);
    return;
  }
  interaction(argv[2]);
  openChecks(argv[1], nullptr, count >= 3 ? argv[3] : nullptr);
}

void startNative(int argc, char** argv) { startNativeOf(argc, argv, nullptr); }

void openChecks(const char* input, const char* output, const char* answer) {
  run.answerName = answer;
  openStream(run.input, input, Input);
  openStream(run.output, output, Output);
  run.answerName = nullptr;
  if (answer != nullptr) {
    openStream(run.answer, answer, Answer);
    return;
  }
  run.answer = CheckStream{};
  run.answer.name = "";
  run.answer.role = Answer;
  setCurrent(run.answer, true);
}

void openStream(CheckStream& stream, const char* name, StreamRole role) {
  stream.name = name;
  stream.role = role;
  stream.file = nullptr;
  stream.isOpen = false;
  stream.size = 0;
  platform::FileHandle handle = platform::NoFile;
  int64_t size = 0;
  // The open and the length probe are one operation of the platform, which says why a file
  // did not open. Who pays follows from that: a name that does not exist reads as an empty
  // input or answer, and is the contestant's when it is the output, as is an output that
  // exists but cannot be read; every other failure is the checker's.
  platform::OpenResult result = platform::OpenResult::Opened;
  if (name == nullptr) {
    // The output on standard input, a file or a pipe, read as it stands.
    stream.name = StandardInputName;
    handle = platform::standardFile(0);
  } else {
    result = platform::openCheckFile(name, handle, size, !run.flags.utf8);
  }
  bool missing = result == platform::OpenResult::Missing ||
                 (result == platform::OpenResult::Unreadable && role == Output);
  if (missing) {
    if (role == Output) failMissing(stream);
    setCurrent(stream, true);
    return;
  }
  if (result != platform::OpenResult::Opened) failOpen(name);
  stream.file = takeStreamFile();
  if (stream.file == nullptr) {
    if (name != nullptr) (void)platform::closeFile(handle);
    failOpen(name);
  }
  stream.file->handle = handle;
  stream.isOpen = true;
  stream.size = size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size);
  // An interaction's output: the first byte is fetched when a read first needs it.
  setCurrent(stream, role == Output && run.flags.lookAheadDeferred);
  if (stream.current != EndMarker) nextChar(stream);
}

void closeStream(CheckStream& stream) {
  if (stream.isOpen) {
    if (stream.name != StandardInputName) (void)platform::closeFile(stream.file->handle);
    stream.file->inUse = false;
  }
  stream.isOpen = false;
  stream.file = nullptr;
}

}  // namespace detail

void streamError(const CheckStream& stream, ShortText message, VerdictCode code) {
  if (run.invalidInput != nullptr) run.invalidInput(message);
  if (stream.role == Output) finishCheck(code, message);
  finishCheck(CheckerError, join(join(join(message, " ("), quotedName(stream.name)), ")"));
}

unsigned char currentChar(const CheckStream& stream) {
  if (atEnd(stream)) failOn(stream, ReadPastEndText, CheckerError);
  return stream.current;
}

unsigned char nextChar(CheckStream& stream) {
  unsigned char result = currentChar(stream);
  if (stream.isOpen) advance(stream);
  return result;
}

void skipChars(CheckStream& stream, CharSet set) {
  // A deferred look-ahead stands as EndMarker, which no run takes: it is fetched first.
  if (run.flags.lookAheadDeferred) (void)atEnd(stream);
  // In the native protocol a byte 26 ends the stream wherever it stands, so it stops every run.
  if (!run.flags.utf8) set.words[0] &= ~(uint64_t{1} << EndMarker);
  // The run is found inside the block rather than byte by byte; advance then takes the first
  // byte behind it as the look-ahead, or fetches the next block when the run fills the block.
  while (stream.isOpen && set.has(stream.current)) {
    detail::StreamFile& file = *stream.file;
    file.position = detail::skipInBlock(file.block, file.position, file.filled, set);
    advance(stream);
  }
}

void skipRestOfLine(CheckStream& stream) {
  while (!atEnd(stream) && !LineBreakSet.has(stream.current)) nextChar(stream);
  if (!atEnd(stream) && stream.current == '\r') nextChar(stream);
  if (!atEnd(stream) && stream.current == '\n') nextChar(stream);
}

ShortText readToken(CheckStream& stream, CharSet skipSet, CharSet stopSet) {
  skipChars(stream, skipSet);
  ShortText token{};
  while (!atEnd(stream) && !stopSet.has(stream.current)) {
    if (token.length == MaxTextLength) failOn(stream, LineTooLongText, WrongFormat);
    token.bytes[token.length++] = nextChar(stream);
  }
  return token;
}

ShortText readLine(CheckStream& stream) {
  ShortText line = readToken(stream, EmptySet, LineBreakSet);
  skipRestOfLine(stream);
  return line;
}

bool atEndAfterBlanks(CheckStream& stream) {
  skipChars(stream, BlankSet);
  return atEnd(stream);
}

// NOLINTNEXTLINE(cert-dcl50-cpp)
void streamErrorf(const CheckStream& stream, VerdictCode code, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  ShortText message = detail::formatted(format, arguments);
  va_end(arguments);
  streamError(stream, message, code);
}

}  // namespace checklib
