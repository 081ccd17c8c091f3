// The library's inside, for its own sources, its tests and its fuzz targets; not installed.
// A checker built on the library cannot swap the platform at link time, so the library calls
// the system through one table that a test may replace, and keeps all its state where
// resetState can put it back.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "checklib/stream.h"
#include "platform/platform.h"

namespace checklib::seam {

/// Bytes fetched from a file at a time, after the first fetch.
constexpr size_t BlockSize = size_t{256} * 1024;

/// Bytes of a stream's first fetch: of the input file only the first byte is ever needed and of
/// the others mostly one line, so a large file costs no more to start on than a small one.
constexpr size_t FirstFetchSize = 512;

/// The system operations the library uses, as in platform/platform.h.
struct Platform {
  void (*initConsole)();
  void (*setTextColour)(uint8_t colour);
  void (*writeConsole)(const unsigned char* bytes, size_t count);
  void (*playTone)(unsigned frequency, unsigned milliseconds);
  platform::OpenResult (*openCheckFile)(const char* name, platform::FileHandle& file,
                                        int64_t& size);
  long (*readFile)(platform::FileHandle file, unsigned char* buffer, size_t capacity);
  platform::FileHandle (*createFile)(const char* name);
  bool (*writeFile)(platform::FileHandle file, const unsigned char* bytes, size_t count);
  bool (*closeFile)(platform::FileHandle file);
  bool (*reserveStandardFiles)();
  void (*commandLine)(int& argc, char**& argv);
  void (*endProcess)(int status);  // must not return
};

/// The platform in use: the system's own unless usePlatform put in another.
extern const Platform* os;

/// Uses `replacement` from now on; nullptr goes back to the system's own.
void usePlatform(const Platform* replacement);

/// Ends the process through the platform in use.
[[noreturn]] void endProcess(int status);

/// Puts every record the library keeps (the streams, their files, the result file name) back
/// as a new process has them. Open files are forgotten, not closed.
void resetState();

/// Opens a stream, measures the file and reads its first byte ahead. A missing input or
/// answer file reads as empty; a missing or unreadable output file ends the check as a wrong
/// format; every other failure to open, a file that does not open for reading and writing
/// included, ends it as a checker error.
void openStream(CheckStream& stream, const char* name, StreamRole role);

/// Releases the stream's file, if it has one. Safe on a stream that was never opened.
void closeStream(CheckStream& stream);

/// Sets the look-ahead to EndMarker (true) or to a space (false).
void setCurrent(CheckStream& stream, bool atEnd);

/// A file name or the program's path as a text quotes it, in its first 255 bytes: a name in
/// strict UTF-8 becomes code page 866, with "?" for each character that code page lacks; any
/// other name keeps its bytes.
ShortText quotedName(const char* name);

}  // namespace checklib::seam
