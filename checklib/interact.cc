// An interaction: what is sent to the contestant, held until a read must wait for it; the
// contestant's output fetched behind what was taken while a send waited; the file handed over to
// the checker that runs after the interactor.
#include "checklib/interact.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "checklib/protocol.h"
#include "checklib/quote.h"
#include "checklib/run_state.h"
#include "checklib/stream_file.h"
#include "checklib/messages.h"
#include "platform/platform.h"

namespace checklib {

namespace {

using detail::run;
using platform::FileHandle;
using platform::NoFile;

// What is sent and not yet flushed (run.pendingCount bytes). One sendf formats into it whole, so
// it is FormatRoom long.
unsigned char pending[FormatRoom];

// What the contestant wrote while a send waited (run.spillCount bytes, of which the output has
// taken run.spillTaken): the first process's room; the others' are below.
unsigned char firstSpill[SpillRoom];
unsigned char otherSpills[detail::MaxCmsProcesses - 1][SpillRoom];

// The spill room of the process talked to.
unsigned char* spill() {
  return run.talkingTo == 0 ? firstSpill : otherSpills[run.talkingTo - 1];
}

[[noreturn]] CHECKLIB_COLD_PATH void failSending() {
  run.endSending = nullptr;
  finishCheck(CheckerError, textOf(inLanguage(detail::SendFailedText)));
}

[[noreturn]] CHECKLIB_COLD_PATH void failHandOver() {
  run.endSending = nullptr;
  finishCheck(CheckerError,
              join(textOf(inLanguage(detail::CannotWriteText)),
                   detail::quotedName(run.handOverName)));
}

[[noreturn]] CHECKLIB_COLD_PATH void failTooLong() {
  finishCheck(CheckerError, textOf(inLanguage(detail::SendTooLongText)));
}

void sendNow(const unsigned char* bytes, size_t count) {
  // Bytes to a contestant that has left go nowhere; its output's end tells the rest.
  if (run.contestantGone || count == 0) return;
  switch (platform::sendToProgram(run.toContestant, bytes, count, run.fromContestant, spill(),
                                  SpillRoom, run.spillCount)) {
    case platform::SendResult::Sent:
      return;
    case platform::SendResult::ReaderGone:
      run.contestantGone = true;
      return;
    default:
      failSending();
  }
}

void flush() {
  size_t count = run.pendingCount;
  run.pendingCount = 0;
  sendNow(pending, count);
}

long fetchFromContestant(unsigned char* buffer, size_t capacity) {
  flush();
  if (run.spillTaken < run.spillCount) {
    size_t left = run.spillCount - run.spillTaken;
    size_t count = left < capacity ? left : capacity;
    memcpy(buffer, spill() + run.spillTaken, count);
    run.spillTaken += count;
    if (run.spillTaken == run.spillCount) run.spillTaken = run.spillCount = 0;
    return static_cast<long>(count);
  }
  return platform::readFile(run.fromContestant, buffer, capacity);
}

// Creates the file for the checker after the interactor (run.handOverName), at the first write.
void openHandOver() {
  if (run.handOverFile != NoFile) return;
  run.handOverFile = platform::createFile(run.handOverName);
  if (run.handOverFile == NoFile) failHandOver();
}

// The contestant's processes of a cms interaction (run.processCount), and the one talked to
// (run.talkingTo): its pipes and its output are the run's and outputStream. Each of the others is
// kept here meanwhile, with its place in its output and the bytes of it fetched and not yet read,
// so that it goes on where it stood; the processes beyond the first have read blocks and spill
// rooms of their own. A cms interaction's start writes every record it uses.
struct Process {
  FileHandle to, from;
  bool gone;
  bool begun;     // talked to before: the fields below are its own
  bool deferred;  // its output's first byte is still to be fetched
  size_t roomTaken, roomCount;  // what its spill room holds and what of that was taken
  CheckStream stream;
  unsigned char* block;  // where its bytes are: its large block, or null for `first`
  unsigned char* large;
  size_t position, filled;
  unsigned char first[detail::FirstFetchSize];
};
Process processes[detail::MaxCmsProcesses];
unsigned char otherBlocks[detail::MaxCmsProcesses - 1][detail::BlockSize];

void keepProcess(Process& process) {
  process = Process{run.toContestant, run.fromContestant, run.contestantGone, true,
                    run.flags.lookAheadDeferred, run.spillTaken, run.spillCount, outputStream,
                    nullptr, nullptr, 0, 0, {}};
  const detail::StreamFile* file = outputStream.file;
  if (file == nullptr) return;
  process.large = file->large;
  process.position = file->position;
  process.filled = file->filled;
  if (file->block != file->first) {
    process.block = file->block;
  } else {
    memcpy(process.first, file->first, file->filled);
  }
}

void resumeProcess(const Process& process) {
  run.toContestant = process.to;
  run.fromContestant = process.from;
  run.contestantGone = process.gone;
  run.spillTaken = process.roomTaken;
  run.spillCount = process.roomCount;
  run.flags.lookAheadDeferred = process.deferred;
  detail::StreamFile* file = outputStream.file;
  if (!process.begun) {
    // Nothing of its output fetched yet: its place is the start, as the first process's was.
    outputStream.current = EndMarker;
    outputStream.line = outputStream.column = outputStream.tokens = 0;
    if (file != nullptr) {
      file->block = file->first;
      file->large = process.large;
      file->position = file->filled = 0;
    }
    return;
  }
  bool strict = outputStream.strict;
  outputStream = process.stream;
  outputStream.strict = strict;
  if (file == nullptr) return;
  file->large = process.large;
  file->position = process.position;
  file->filled = process.filled;
  file->block = process.block != nullptr ? process.block : file->first;
  if (process.block == nullptr) memcpy(file->first, process.first, process.filled);
}

[[noreturn]] CHECKLIB_COLD_PATH void failNoProcess(int process) {
  finishCheck(CheckerError, join(textOf(inLanguage(detail::NoProcessText)), decimal(process)));
}

void endSending() {
  run.endSending = nullptr;
  flush();
  bool closed = platform::closeFile(run.toContestant) || run.contestantGone;
  // The other processes' pipes: what was sent to each went as it stopped being talked to.
  for (int i = 0; i < run.processCount; ++i) {
    const Process& process = processes[i];
    if (i != run.talkingTo) closed = (platform::closeFile(process.to) || process.gone) && closed;
  }
  if (run.handOverName != nullptr) {
    openHandOver();
    if (!platform::closeFile(run.handOverFile)) failHandOver();
  }
  if (!closed) failSending();
}

void beginWith(FileHandle to, FileHandle from, const char* handOver) {
  run.toContestant = to;
  run.fromContestant = from;
  platform::makeSendable(run.toContestant);
  run.handOverName = handOver;
  run.flags.lookAheadDeferred = true;
  run.fetchOutput = fetchFromContestant;
  run.endSending = endSending;
}

void beginInteraction(const char* handOver) {
  beginWith(platform::standardFile(1), platform::standardFile(0), handOver);
}

[[noreturn]] CHECKLIB_COLD_PATH void failFifo(const char* name) {
  finishCheck(CheckerError, join(textOf(detail::NoFifoText), detail::quotedName(name)));
}

// Every reading end is opened first, which never waits; then every writing end, each of which
// waits for its process to open that FIFO for reading. A process that opens its writing end
// first finds its reader there already, so no order of a process's two opens can leave both
// programs waiting.
void beginCmsInteraction(int count, char** fifos) {
  run.processCount = count;
  char** pair = fifos;
  for (int i = 0; i < count; ++i, pair += 2) {
    processes[i] = Process{};
    processes[i].from = platform::openFifo(pair[0], false);
    if (processes[i].from == NoFile) failFifo(pair[0]);
  }
  pair = fifos;
  for (int i = 0; i < count; ++i, pair += 2) {
    processes[i].to = platform::openFifo(pair[1], true);
    if (processes[i].to == NoFile) failFifo(pair[1]);
    platform::makeSendable(processes[i].to);
    if (i == 0) continue;
    processes[i].deferred = true;
    processes[i].large = otherBlocks[i - 1];
  }
  beginWith(processes[0].to, processes[0].from, nullptr);
}

}  // namespace

namespace detail {

void startNativeInteraction(int argc, char** argv) {
  startNativeOf(argc, argv, beginInteraction);
}

void startKattisInteraction(int argc, char** argv) {
  startKattisOf(argc, argv, beginInteraction);
}

void startTestlibInteraction(int argc, char** argv) {
  startTestlibOf(argc, argv, beginInteraction);
}

void startCmsInteraction(int argc, char** argv) {
  startCmsOf(argc, argv, beginCmsInteraction);
}

}  // namespace detail

int contestantProcesses() { return run.processCount; }

void talkTo(int process) {
  if (process < 0 || process >= run.processCount) failNoProcess(process);
  if (process == run.talkingTo) return;
  flush();
  keepProcess(processes[run.talkingTo]);
  resumeProcess(processes[process]);
  run.talkingTo = process;
}

void sendBytes(const void* bytes, size_t count) {
  const auto* from = static_cast<const unsigned char*>(bytes);
  if (count > sizeof pending - run.pendingCount) flush();
  if (count >= sizeof pending) {
    sendNow(from, count);
    return;
  }
  memcpy(pending + run.pendingCount, from, count);
  run.pendingCount += count;
}

void send(const char* text) { sendBytes(text, strlen(text)); }

// NOLINTNEXTLINE(cert-dcl50-cpp)
void sendf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list again;
  va_copy(again, arguments);
  size_t room = sizeof pending - run.pendingCount;
  char* at = reinterpret_cast<char*>(pending + run.pendingCount);
  // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized)
  int length = vsnprintf(at, room, format, arguments);
  va_end(arguments);
  if (length >= 0 && static_cast<size_t>(length) >= room) {
    // It did not fit behind what is pending: formatted again into the emptied buffer.
    flush();
    length = vsnprintf(reinterpret_cast<char*>(pending), sizeof pending, format, again);
    if (length >= 0 && static_cast<size_t>(length) >= sizeof pending) failTooLong();
  }
  va_end(again);
  if (length < 0) failTooLong();
  run.pendingCount += static_cast<size_t>(length);
}

namespace detail {

size_t formatted(const unsigned char*& text, const char* format, va_list arguments) {
  static char room[FormatRoom];
  // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized)
  int length = vsnprintf(room, sizeof room, format, arguments);
  if (length < 0 || static_cast<size_t>(length) >= sizeof room) failTooLong();
  text = reinterpret_cast<const unsigned char*>(room);
  return static_cast<size_t>(length);
}

}  // namespace detail

// NOLINTNEXTLINE(cert-dcl50-cpp)
void handOverf(const char* format, ...) {
  if (run.handOverName == nullptr) return;
  const unsigned char* text = nullptr;
  va_list arguments;
  va_start(arguments, format);
  size_t length = detail::formatted(text, format, arguments);
  va_end(arguments);
  openHandOver();
  if (!platform::writeFile(run.handOverFile, text, length)) failHandOver();
}

}  // namespace checklib
