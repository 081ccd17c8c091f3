// The file behind a check stream and its read block: how a stream is opened and closed, and
// how the readers take bytes from the block. The library's inside, for its own sources, its
// tests and its fuzz targets; not installed.
#pragma once

#include <stddef.h>

#include "checklib/stream.h"
#include "platform/platform.h"

namespace checklib::detail {

/// Bytes fetched from a file at a time, after the first fetch.
constexpr size_t BlockSize = size_t{128} * 1024;

/// Bytes of a stream's first fetch: of the input file only the first byte is ever needed and of
/// the others mostly one line, so a large file costs no more to start on than a small one.
constexpr size_t FirstFetchSize = 512;

// The open file of a stream and the bytes fetched last. There are as many as there are check
// files. A file's first fetch goes to a small block of its own, `first`, the others to a large
// one; no bytes are read before they are fetched, so nothing needs clearing between uses. While
// a stream is open and not at its end, its look-ahead is block[position - 1].
struct StreamFile {
  bool inUse;
  platform::FileHandle handle;
  unsigned char* block;  // the bytes of the last fetch: `first` or `large`
  size_t position;       // next unread byte of block
  size_t filled;         // bytes in block
  unsigned char* first;  // FirstFetchSize bytes
  unsigned char* large;  // BlockSize bytes
};

/// Opens a stream (on standard input when `name` is null, as it stands), measures the file
/// and reads its first byte ahead. A missing input or
/// answer file reads as empty; a missing or unreadable output file ends the check as a wrong
/// format; every other failure to open, a file that does not open for reading and writing
/// included, ends it as a checker error.
void openStream(CheckStream& stream, const char* name, StreamRole role);

/// Releases the stream's file, if it has one. Safe on a stream that was never opened.
void closeStream(CheckStream& stream);

/// The look-ahead and the bytes behind it that the block already holds: their count, and in
/// `bytes` where they start. 0 at the end of the stream. In the native protocol a byte 26 among
/// them ends the stream there, so a reader stops before it.
inline size_t bytesAhead(const CheckStream& stream, const unsigned char*& bytes) {
  if (atEnd(stream)) return 0;
  const StreamFile& file = *stream.file;
  bytes = file.block + file.position - 1;
  return file.filled - file.position + 1;
}

/// Loads the look-ahead from the next block, once the block is used up; EndMarker at the end.
void refill(CheckStream& stream);

/// Takes `count` bytes of those bytesAhead gives (at least 1; in the native protocol none of
/// them a 26) and loads the
/// next look-ahead, fetching a block when they were the last. Inline, as the token readers
/// take a few bytes at a time.
inline void takeBytes(CheckStream& stream, size_t count) {
  StreamFile& file = *stream.file;
  file.position += count - 1;
  if (file.position < file.filled) {
    stream.current = file.block[file.position++];
  } else {
    refill(stream);
  }
}

}  // namespace checklib::detail
