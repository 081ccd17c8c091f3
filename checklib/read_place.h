// The library's inside, for the checking reads' sources: where a read started and what it
// reads, the messages it fails with, and how it takes a token's or a line's bytes.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "checklib/compare.h"
#include "checklib/quote.h"
#include "checklib/read_block.h"
#include "checklib/scan.h"
#include "checklib/stream_file.h"
#include "checklib/messages.h"
#include "platform/platform.h"

namespace checklib::detail {

// The name of what a read reads: `text`, or text[index] for an element of an array. Made into
// a message's text only when a read fails.
struct Name {
  const char* text;
  bool indexed;
  int64_t index;
};

// Where a read started, and what it reads.
struct Place {
  uint64_t line, column, token;
  Name name;
};

inline Place placeOf(const CheckStream& stream, Name name) {
  return Place{stream.line, stream.column, stream.tokens + 1, name};
}

inline Place placeOf(const CheckStream& stream, const char* name) {
  return placeOf(stream, Name{name, false, 0});
}

// "Слово N" on the output in its loose reading, where the contestant sees tokens; "Строка L,
// столбец C" elsewhere. Then ", name" and `what`.
inline ShortText subject(const CheckStream& stream, const Place& place, const char* what) {
  ShortText text{};
  if (stream.role == Output && !stream.strict) {
    text = join(textOf(inLanguage(WordText)), decimal(static_cast<int64_t>(place.token)));
  } else {
    text = join(textOf(inLanguage(LineText)), decimal(static_cast<int64_t>(place.line + 1)));
    text =
        join(join(text, inLanguage(ColumnText)), decimal(static_cast<int64_t>(place.column + 1)));
  }
  const Name& name = place.name;
  if (name.text != nullptr && name.text[0] != '\0') text = join(join(text, ", "), name.text);
  if (name.indexed) text = join(join(join(text, "["), decimal(name.index)), "]");
  return join(text, what);
}

// Whether the stream ended at a byte 26 rather than at the end of its file; a strict read
// reports it, as that byte has no place in a test.
inline bool atEndMarkerByte(const CheckStream& stream) {
  return atEnd(stream) && stream.isOpen && !pastLastByte(stream);
}

// What stands where a read expected something else: nothing, because the stream ended, or the
// byte ahead.
inline ShortText foundText(const CheckStream& stream) {
  if (atEnd(stream) && !atEndMarkerByte(stream)) return textOf(inLanguage(EndedText));
  return join(textOf(inLanguage(FoundText)),
              quotedByte(atEnd(stream) ? EndMarker : stream.current));
}

[[noreturn, gnu::cold]] CHECKLIB_COLD_PATH inline void failHere(const CheckStream& stream,
                                                                const Place& place,
                                                                const char* expected) {
  streamError(stream, join(subject(stream, place, expected), foundText(stream)), WrongFormat);
}

[[noreturn, gnu::cold]] CHECKLIB_COLD_PATH inline void failForm(const CheckStream& stream,
                                                                const Place& place,
                                                                const char* expected,
                                                                const TextHead& token) {
  ShortText message =
      join(join(subject(stream, place, expected), inLanguage(FoundText)), quoted(token));
  streamError(stream, message, WrongFormat);
}

[[noreturn, gnu::cold]] CHECKLIB_COLD_PATH inline void failLength(const CheckStream& stream,
                                                                  const Place& place,
                                                                  const TextHead& text,
                                                                  size_t capacity) {
  ShortText message =
      join(join(subject(stream, place, ": "), quoted(text)), inLanguage(LongerText));
  message = join(join(message, decimal(static_cast<int64_t>(capacity - 1))), inLanguage(BytesText));
  streamError(stream, message, WrongFormat);
}

// A buffer of no bytes, which cannot hold even the NUL: the setter's fault, whatever the stream
// holds.
[[noreturn, gnu::cold]] CHECKLIB_COLD_PATH inline void failNoRoom(const CheckStream& stream,
                                                                  const char* name) {
  streamError(stream, subject(stream, placeOf(stream, name), inLanguage(NoRoomText)), CheckerError);
}

// Takes the bytes ahead up to one in `stop` or the end, handing them to `feed(bytes, n)` in
// pieces, and keeps their head in `text`.
template <typename Feed>
void takeUpTo(CheckStream& stream, const ByteTable& stop, TextHead& text, Feed feed) {
  text.length = 0;
  const unsigned char* bytes = nullptr;
  for (size_t count; (count = bytesAhead(stream, bytes)) > 0;) {
    size_t n = tokenLength(bytes, count, stop);
    if (n > 0) {
      keep(text, bytes, n);
      feed(bytes, n);
      takeInLine(stream, n);
    }
    if (n < count) return;
  }
}

// Where a token starts: behind the blanks, or in strict mode right here. Fails with
// `expected` when no token starts there.
inline Place startToken(CheckStream& stream, Name name, const char* expected) {
  if (!stream.strict) skipCountedBlanks(stream);
  Place place = placeOf(stream, name);
  if (atEnd(stream) || TokenStop.has(stream.current)) failHere(stream, place, expected);
  return place;
}

}  // namespace checklib::detail
