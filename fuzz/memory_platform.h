// An in-memory stand-in for the platform, put into the library's seam by the fuzz targets.
// libFuzzer runs every input in one process and takes a process that ends as a crash, while
// every check ends the process from finishCheck. Here endProcess jumps back to
// the harness instead, files live in a table and the console is a log, so that a target can
// run a whole check per input on the unchanged checker code and look at everything it did.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "checklib/seam.h"

/// A file of the table, with the faults it shows.
struct MemoryFile {
  std::string bytes;
  // What opening it comes to: Opened, or the way it fails (NotWritable for a read-only file,
  // Unreadable for a directory or one without permission, SystemFailed for a system fault).
  platform::OpenResult opens = platform::OpenResult::Opened;
  int64_t failReadAt = -1;  // a read that starts at or past this offset fails; -1: none
};

/// One thing the checker did to the console.
struct ConsoleEvent {
  enum Kind { Init, Colour, Write, Tone } kind;
  unsigned value;     // the colour, or the tone's frequency
  std::string bytes;  // what a Write showed

  bool operator==(const ConsoleEvent& other) const {
    return kind == other.kind && value == other.value && bytes == other.bytes;
  }
};

/// The whole state of the stand-in; reset it before every run.
struct MemoryPlatform {
  // What the run sees.
  std::map<std::string, MemoryFile> files;
  size_t readChunk = 1;           // most bytes one read hands out, as a pipe may
  bool createFails = false;       // creating a file fails
  size_t writeBudget = SIZE_MAX;  // bytes the device takes in all before it is full
  bool closeFails = false;        // closing a written file fails

  // What the run did.
  std::vector<ConsoleEvent> console;
  int exitStatus = -1;
  int readsOpen = 0;    // files opened for reading and not yet closed
  int readsClosed = 0;  // files opened for reading and closed again
};

extern MemoryPlatform memory;

/// Resets the stand-in and the checker's process-wide records, as a new process has them.
void resetProcess();

/// Runs `body`, which ends the check through endProcess. True when it did; false when the
/// body returned instead. The exit status is then in memory.exitStatus.
bool runUntilEnd(void (*body)());

/// Takes bytes from the front of the input; past its end, zeros.
struct Cursor {
  const uint8_t* data;
  size_t left;

  uint8_t byte() {
    if (left == 0) return 0;
    --left;
    return *data++;
  }
  std::string bytes(size_t count) {
    if (count > left) count = left;
    std::string taken(reinterpret_cast<const char*>(data), count);
    data += count;
    left -= count;
    return taken;
  }
};

/// File bytes from an input's bytes, taken whole or, with `runs`, as pairs of a count and a
/// byte: counts 0 to 127 give 1 to 128 copies, 128 to 255 give 1 to 128 KiB of copies, so that
/// a small input makes the long runs that are read many bytes at a time. At most 300 KiB.
std::string fileBytes(const std::string& input, bool runs);

/// The most bytes one read hands out, from an input byte: 1 to 128, or 4 KiB to 512 KiB. For
/// files given as runs always the latter: a megabyte read a byte at a time teaches nothing
/// that a short file does not, and costs a thousand short ones.
size_t readChunkOf(uint8_t code, bool runs);

/// Reports a broken property and crashes, so that libFuzzer keeps the input.
[[noreturn]] void propertyFailed(const char* what);
