#include "tests/support/memory_platform.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "checklib/run_state.h"

using checklib::platform::FileHandle;
using checklib::platform::NoFile;
using checklib::platform::OpenResult;

MemoryPlatform memory;

namespace {

// An open file: the name it was opened under and how far it has been read.
struct Handle {
  std::string name;
  size_t position = 0;
  bool writing = false;
  bool open = true;
};

std::vector<Handle> handles;
std::jmp_buf endOfProcess;
bool running = false;

Handle& handleOf(FileHandle file) {
  if (file < 0 || static_cast<size_t>(file) >= handles.size() || !handles[file].open) {
    propertyFailed("a file handle that is not open was used");
  }
  return handles[file];
}

FileHandle newHandle(const std::string& name, bool writing) {
  handles.push_back(Handle{name, 0, writing, true});
  return static_cast<FileHandle>(handles.size() - 1);
}

}  // namespace

void resetProcess() {
  memory = MemoryPlatform{};
  handles.clear();
  // Open files are forgotten, not closed: their handles were the table's.
  checklib::detail::run = checklib::detail::Run{};
}

bool runUntilEnd(const std::function<void()>& body) {
  running = true;
  // The checker's frames between here and endProcess hold nothing that needs unwinding.
  if (setjmp(endOfProcess) != 0) {
    running = false;
    return true;
  }
  body();
  running = false;
  return false;
}

int exitStatusOf(const std::function<void()>& body) {
  return runUntilEnd(body) ? memory.exitStatus : -1;
}

std::string consoleBytes() {
  std::string bytes;
  for (const ConsoleEvent& event : memory.console) {
    if (event.kind == ConsoleEvent::Write) bytes += event.bytes;
  }
  return bytes;
}

void propertyFailed(const char* what) {
  std::fprintf(stderr, "property failed: %s\n", what);
  std::abort();
}

// The operations of platform/platform.h, in its order.
namespace checklib::platform {

void initConsole() { memory.console.push_back({ConsoleEvent::Init, 0, {}}); }

void useErrorConsole() {}

void setTextColour(uint8_t colour) { memory.console.push_back({ConsoleEvent::Colour, colour, {}}); }

void writeConsole(const unsigned char* bytes, size_t count) {
  memory.console.push_back(
      {ConsoleEvent::Write, 0, std::string(reinterpret_cast<const char*>(bytes), count)});
}

void playTone(unsigned frequency, unsigned milliseconds) {
  if (milliseconds != 30) propertyFailed("the beep lasts 30 ms");
  memory.console.push_back({ConsoleEvent::Tone, frequency, {}});
}

// Names here are the tests' own bytes, as on POSIX.
const bool NamesFromUtf16 = false;

OpenResult openCheckFile(const char* name, FileHandle& file, int64_t& size, bool writable) {
  auto found = memory.files.find(name);
  if (found == memory.files.end()) return OpenResult::Missing;
  OpenResult opens = found->second.opens;
  if (opens != OpenResult::Opened && !(opens == OpenResult::NotWritable && !writable)) return opens;
  ++memory.readsOpen;
  size = found->second.size >= 0 ? found->second.size
                                 : static_cast<int64_t>(found->second.bytes.size());
  file = newHandle(name, false);
  return OpenResult::Opened;
}

void noteCheckFile(const char*) {}

long readFile(FileHandle file, unsigned char* buffer, size_t capacity) {
  Handle& handle = handleOf(file);
  const MemoryFile& data = memory.files[handle.name];
  size_t end = data.bytes.size();
  if (data.failReadAt >= 0) {
    if (handle.position >= static_cast<size_t>(data.failReadAt)) return -1;
    if (static_cast<size_t>(data.failReadAt) < end) end = static_cast<size_t>(data.failReadAt);
  }
  size_t count = end - handle.position;
  if (count > capacity) count = capacity;
  if (count > memory.readChunk) count = memory.readChunk;
  std::memcpy(buffer, data.bytes.data() + handle.position, count);
  handle.position += count;
  return static_cast<long>(count);
}

FileHandle createFile(const char* name) {
  if (memory.createFails) return NoFile;
  memory.files[name] = MemoryFile{};
  return newHandle(name, true);
}

bool writeFile(FileHandle file, const unsigned char* bytes, size_t count) {
  Handle& handle = handleOf(file);
  if (!handle.writing) propertyFailed("a file opened for reading was written");
  size_t taken = count < memory.writeBudget ? count : memory.writeBudget;
  memory.writeBudget -= taken;
  memory.files[handle.name].bytes.append(reinterpret_cast<const char*>(bytes), taken);
  return taken == count;
}

bool closeFile(FileHandle file) {
  Handle& handle = handleOf(file);
  handle.open = false;
  if (handle.writing) return !memory.closeFails;
  --memory.readsOpen;
  ++memory.readsClosed;
  return true;
}

FileHandle standardFile(int number) {
  static const char* const names[] = {StandardInputName, StandardOutputName, StandardErrorName};
  return newHandle(names[number], number != 0);
}

bool isDirectory(const char* name) {
  auto found = memory.files.find(name);
  return found != memory.files.end() && found->second.directory;
}

bool removeFile(const char* name) {
  auto found = memory.files.find(name);
  if (found == memory.files.end() || found->second.directory) return false;
  memory.files.erase(found);
  return true;
}

void adviseLargeArray(void*, size_t) {}

void makeSendable(FileHandle) {}

// A pipe here never fills, so nothing is ever spilled.
SendResult sendToProgram(FileHandle to, const unsigned char* bytes, size_t count, FileHandle,
                         unsigned char*, size_t, size_t&) {
  return writeFile(to, bytes, count) ? SendResult::Sent : SendResult::Failed;
}

// A FIFO here is a file that exists, read from its start or written from its start.
FileHandle openFifo(const char* name, bool writing) {
  return memory.files.count(name) != 0 ? newHandle(name, writing) : NoFile;
}

bool prepareProcess() { return true; }

void commandLine(int&, char**&) {}

void endProcess(int status) {
  if (!running) propertyFailed("the process ended outside a run");
  memory.exitStatus = status & 0xFF;
  std::longjmp(endOfProcess, 1);
}

}  // namespace checklib::platform
