// Check streams: the three files of a check, read as bytes with one byte of
// look-ahead, and the start-up that opens them from the command line.
#pragma once

#include <cstddef>
#include <cstdint>

#include "checklib/text.h"
#include "checklib/verdict.h"
#include "platform/platform.h"

/// The look-ahead of a stream at its end. A byte 26 in a file ends its stream.
constexpr unsigned char EndMarker = 26;

/// How a stream's errors are reported: only the contestant's output keeps the verdict asked for.
enum StreamRole : uint8_t { Input = 0, Output = 1, Answer = 2 };

/// Bytes fetched from the file at a time, after the first fetch.
constexpr size_t BlockSize = size_t{256} * 1024;

/// Bytes of a stream's first fetch: of the input file only the first byte is ever needed and of
/// the others mostly one line, so a large file costs no more to start on than a small one.
constexpr size_t FirstFetchSize = 4096;

/// One check file held open for reading, one byte ahead. All zeros is the state "never opened".
struct CheckStream {
  const char* name;  // the whole argument; texts that quote it keep its first 255 bytes
  StreamRole role;
  unsigned char current;  // the next byte not yet taken, or EndMarker
  bool isOpen;
  int32_t size;  // the file's length, clamped to the largest int32_t
  FileHandle file;
  size_t position;  // next unread byte of block
  size_t filled;    // bytes in block
  unsigned char block[BlockSize];
};

extern CheckStream inputStream;
extern CheckStream outputStream;
extern CheckStream answerStream;

/// The result file named by the fourth argument, whole; empty when none is to be written.
extern const char* resultFileName;

/// Validates the command line, records the result file and opens input, output and answer.
/// Returns only when all three streams are open or, for input and answer, empty.
void startUp(int argc, char** argv);

/// Opens a stream, measures the file and reads its first byte ahead. A missing input or
/// answer file reads as empty; a missing output file ends the check as a wrong format.
void openStream(CheckStream& stream, const char* name, StreamRole role);

/// Releases the stream's file, if it has one. Safe on a stream that was never opened.
void closeStream(CheckStream& stream);

/// The file's length by a second, read-write open; ends the check when that open fails.
int32_t measureFileSize(const char* name);

/// Ends the check for an error met on `stream`: as asked on the output stream, otherwise as a
/// checker error that names the file.
[[noreturn]] void streamError(const CheckStream& stream, ShortText message, VerdictCode code);

/// Sets the look-ahead to EndMarker (true) or to a space (false).
void setCurrent(CheckStream& stream, bool atEnd);

inline bool atEnd(const CheckStream& stream) { return stream.current == EndMarker; }

/// The look-ahead byte; reading it at the end is a checker error.
unsigned char currentChar(const CheckStream& stream);

/// Takes the look-ahead byte and fetches the next one.
unsigned char nextChar(CheckStream& stream);

/// Takes bytes while the look-ahead is in `set`.
void skipChars(CheckStream& stream, CharSet set);

/// Takes the rest of the line and its line break: CR LF, LF or CR.
void skipRestOfLine(CheckStream& stream);

/// Skips bytes of `skipSet`, then collects bytes up to one of `stopSet` or the end. A token
/// of more than 255 bytes ends the check.
ShortText readToken(CheckStream& stream, CharSet skipSet, CharSet stopSet);

/// The rest of the current line without its line break, which is taken.
ShortText readLine(CheckStream& stream);

/// Takes the blanks 9, 10, 13 and 32 and tells whether the stream ends after them.
bool atEndAfterBlanks(CheckStream& stream);
