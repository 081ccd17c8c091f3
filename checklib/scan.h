// The library's inside: what the token and line readers share, the classes of bytes that end
// a token or a line, and the small steps every reader takes on a stream's block.
#pragma once

#include <stddef.h>
#include <string.h>

#include "checklib/compare.h"
#include "checklib/run_state.h"
#include "checklib/stream_file.h"
#include "checklib/stream.h"
#include "checklib/text.h"

namespace checklib::detail {

// The bytes that end a token, a line and a token that SpaceSet separates, as the protocol in use
// reads them (see Reading); the names stand for the run's tables, at the same cost.
inline constexpr const ByteTable& TokenStop = run.reading.tokenStop;
inline constexpr const ByteTable& LineStop = run.reading.lineStop;
inline constexpr const ByteTable& WordStop = run.reading.wordStop;
inline constexpr ByteTable Blanks = tableOf(BlankSet);
inline constexpr ByteTable Spaces = tableOf(SpaceSet);

/// What separates tokens: the blanks of the standard checkers, or SpaceSet.
struct Separators {
  const ByteTable& stop;  // the bytes that end a token
  const ByteTable& in;    // the separators themselves
  CharSet set;
};

inline constexpr Separators BlankSeparators{TokenStop, Blanks, BlankSet};
inline constexpr Separators SpaceSeparators{WordStop, Spaces, SpaceSet};

inline size_t smaller(size_t a, size_t b) { return a < b ? a : b; }

/// Takes the blanks ahead. The one or two between tokens are taken here, a longer run by the
/// stream's run scan, which costs more to start.
inline void skipBlanks(CheckStream& stream, const Separators& separators = BlankSeparators) {
  const unsigned char* bytes = nullptr;
  size_t count = detail::bytesAhead(stream, bytes), n = 0;
  while (n < count && n < 4 && separators.in.has(bytes[n])) ++n;
  if (n == 0) return;
  detail::takeBytes(stream, n);
  if (n == 4 || n == count) skipChars(stream, separators.set);
}

/// Appends `count` bytes to the text `text` is the head of, keeping its first bytes.
inline void keep(TextHead& text, const unsigned char* bytes, size_t count) {
  if (text.length < sizeof text.head) {
    size_t room = sizeof text.head - static_cast<size_t>(text.length);
    memcpy(text.head + text.length, bytes, smaller(count, room));
  }
  text.length += count;
}

}  // namespace checklib::detail
