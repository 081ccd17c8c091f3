// An interaction: what is sent to the contestant, held until a read must wait for it; the
// contestant's output fetched behind what was taken while a send waited; the file handed over to
// the checker that runs after the interactor.
#include "checklib/interact.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "checklib/protocol.h"
#include "checklib/quote.h"
#include "checklib/stream_file.h"
#include "checklib/messages.h"
#include "platform/platform.h"

namespace checklib {

namespace {

using platform::FileHandle;
using platform::NoFile;

// What is sent and not yet flushed. One sendf formats into it whole, so it is FormatRoom long.
unsigned char pending[FormatRoom];
size_t pendingCount;

// What the contestant wrote while a send waited, and how much of it the output has taken: the
// first process's room, or that of the process talked to.
unsigned char firstSpill[SpillRoom];
unsigned char* spill = firstSpill;
size_t spillTaken, spillCount;

FileHandle toContestant = NoFile, fromContestant = NoFile;
bool contestantGone;

// The file for the checker after the interactor: named, and created at the first write.
const char* handOverName;
FileHandle handOverFile = NoFile;

[[noreturn, gnu::noinline]] void failSending() {
  detail::endSending = nullptr;
  finishCheck(CheckerError, textOf(inLanguage(detail::SendFailedText)));
}

[[noreturn, gnu::noinline]] void failHandOver() {
  detail::endSending = nullptr;
  finishCheck(CheckerError,
              join(textOf(inLanguage(detail::CannotWriteText)), detail::quotedName(handOverName)));
}

[[noreturn, gnu::noinline]] void failTooLong() {
  finishCheck(CheckerError, textOf(inLanguage(detail::SendTooLongText)));
}

void sendNow(const unsigned char* bytes, size_t count) {
  // Bytes to a contestant that has left go nowhere; its output's end tells the rest.
  if (contestantGone || count == 0) return;
  switch (platform::sendToProgram(toContestant, bytes, count, fromContestant, spill, SpillRoom,
                                  spillCount)) {
    case platform::SendResult::Sent:
      return;
    case platform::SendResult::ReaderGone:
      contestantGone = true;
      return;
    default:
      failSending();
  }
}

void flush() {
  size_t count = pendingCount;
  pendingCount = 0;
  sendNow(pending, count);
}

long fetchFromContestant(unsigned char* buffer, size_t capacity) {
  flush();
  if (spillTaken < spillCount) {
    size_t count = spillCount - spillTaken < capacity ? spillCount - spillTaken : capacity;
    memcpy(buffer, spill + spillTaken, count);
    spillTaken += count;
    if (spillTaken == spillCount) spillTaken = spillCount = 0;
    return static_cast<long>(count);
  }
  return platform::readFile(fromContestant, buffer, capacity);
}

void openHandOver() {
  if (handOverFile != NoFile) return;
  handOverFile = platform::createFile(handOverName);
  if (handOverFile == NoFile) failHandOver();
}

// The contestant's processes of a cms interaction, and the one talked to: its pipes and its
// output are the ones above and outputStream. Each of the others is kept here meanwhile, with
// its place in its output and the bytes of it fetched and not yet read, so that it goes on
// where it stood; the processes beyond the first have read blocks and spill rooms of their own.
struct Process {
  FileHandle to, from;
  bool gone;
  bool begun;     // talked to before: the fields below are its own
  bool deferred;  // its output's first byte is still to be fetched
  unsigned char* room;  // its spill room; what it holds and what of that was taken
  size_t roomTaken, roomCount;
  CheckStream stream;
  unsigned char* block;  // where its bytes are: its large block, or null for `first`
  unsigned char* large;
  size_t position, filled;
  unsigned char first[detail::FirstFetchSize];
};
Process processes[detail::MaxCmsProcesses];
int processCount = 1, talkingTo;
unsigned char otherBlocks[detail::MaxCmsProcesses - 1][detail::BlockSize];
unsigned char otherSpills[detail::MaxCmsProcesses - 1][SpillRoom];

void keepProcess(Process& process) {
  process = Process{toContestant, fromContestant, contestantGone, true, detail::lookAheadDeferred,
                    spill, spillTaken, spillCount, outputStream, nullptr, nullptr, 0, 0, {}};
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
  toContestant = process.to;
  fromContestant = process.from;
  contestantGone = process.gone;
  spill = process.room;
  spillTaken = process.roomTaken;
  spillCount = process.roomCount;
  detail::lookAheadDeferred = process.deferred;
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

[[noreturn, gnu::noinline]] void failNoProcess(int process) {
  finishCheck(CheckerError, join(textOf(inLanguage(detail::NoProcessText)), decimal(process)));
}

void endSending() {
  detail::endSending = nullptr;
  flush();
  bool closed = platform::closeFile(toContestant) || contestantGone;
  // The other processes' pipes: what was sent to each went as it stopped being talked to.
  for (int i = 0; i < processCount; ++i) {
    const Process& process = processes[i];
    if (i != talkingTo) closed = (platform::closeFile(process.to) || process.gone) && closed;
  }
  if (handOverName != nullptr) {
    openHandOver();
    if (!platform::closeFile(handOverFile)) failHandOver();
  }
  if (!closed) failSending();
}

void beginWith(FileHandle to, FileHandle from, const char* handOver) {
  toContestant = to;
  fromContestant = from;
  platform::makeSendable(toContestant);
  handOverName = handOver;
  detail::lookAheadDeferred = true;
  detail::fetchOutput = fetchFromContestant;
  detail::endSending = endSending;
}

void beginInteraction(const char* handOver) {
  beginWith(platform::standardFile(1), platform::standardFile(0), handOver);
}

[[noreturn, gnu::noinline]] void failFifo(const char* name) {
  finishCheck(CheckerError, join(textOf(detail::NoFifoText), detail::quotedName(name)));
}

// Every reading end is opened first, which never waits; then every writing end, each of which
// waits for its process to open that FIFO for reading. A process that opens its writing end
// first finds its reader there already, so no order of a process's two opens can leave both
// programs waiting.
void beginCmsInteraction(int count, char** fifos) {
  processCount = count;
  char** pair = fifos;
  for (int i = 0; i < count; ++i, pair += 2) {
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
    processes[i].room = otherSpills[i - 1];
    processes[i].large = otherBlocks[i - 1];
  }
  beginWith(processes[0].to, processes[0].from, nullptr);
}

}  // namespace

void detail::startNativeInteraction(int argc, char** argv) {
  startNativeOf(argc, argv, beginInteraction);
}

void detail::startKattisInteraction(int argc, char** argv) {
  startKattisOf(argc, argv, beginInteraction);
}

void detail::startTestlibInteraction(int argc, char** argv) {
  startTestlibOf(argc, argv, beginInteraction);
}

void detail::startCmsInteraction(int argc, char** argv) {
  startCmsOf(argc, argv, beginCmsInteraction);
}

int contestantProcesses() { return processCount; }

void talkTo(int process) {
  if (process < 0 || process >= processCount) failNoProcess(process);
  if (process == talkingTo) return;
  flush();
  keepProcess(processes[talkingTo]);
  resumeProcess(processes[process]);
  talkingTo = process;
}

void sendBytes(const void* bytes, size_t count) {
  const auto* from = static_cast<const unsigned char*>(bytes);
  if (count > sizeof pending - pendingCount) flush();
  if (count >= sizeof pending) {
    sendNow(from, count);
    return;
  }
  memcpy(pending + pendingCount, from, count);
  pendingCount += count;
}

void send(const char* text) { sendBytes(text, strlen(text)); }

// NOLINTNEXTLINE(cert-dcl50-cpp)
void sendf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list again;
  va_copy(again, arguments);
  size_t room = sizeof pending - pendingCount;
  // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized)
  int length = vsnprintf(reinterpret_cast<char*>(pending + pendingCount), room, format, arguments);
  va_end(arguments);
  if (length >= 0 && static_cast<size_t>(length) >= room) {
    // It did not fit behind what is pending: formatted again into the emptied buffer.
    flush();
    length = vsnprintf(reinterpret_cast<char*>(pending), sizeof pending, format, again);
    if (length >= 0 && static_cast<size_t>(length) >= sizeof pending) failTooLong();
  }
  va_end(again);
  if (length < 0) failTooLong();
  pendingCount += static_cast<size_t>(length);
}

size_t detail::formatted(const unsigned char*& text, const char* format, va_list arguments) {
  static char room[FormatRoom];
  // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized)
  int length = vsnprintf(room, sizeof room, format, arguments);
  if (length < 0 || static_cast<size_t>(length) >= sizeof room) failTooLong();
  text = reinterpret_cast<const unsigned char*>(room);
  return static_cast<size_t>(length);
}

// NOLINTNEXTLINE(cert-dcl50-cpp)
void handOverf(const char* format, ...) {
  if (handOverName == nullptr) return;
  const unsigned char* text = nullptr;
  va_list arguments;
  va_start(arguments, format);
  size_t length = detail::formatted(text, format, arguments);
  va_end(arguments);
  openHandOver();
  if (!platform::writeFile(handOverFile, text, length)) failHandOver();
}

}  // namespace checklib
