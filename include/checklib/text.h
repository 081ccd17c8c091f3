// Short byte strings and byte sets: the data types of every text a checker keeps.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

// Lets the compiler check a printf-style format against its arguments.
#if defined(__GNUC__) || defined(__clang__)
#define CHECKLIB_PRINTF(formatAt, firstAt) __attribute__((format(printf, formatAt, firstAt)))
#else
#define CHECKLIB_PRINTF(formatAt, firstAt)
#endif

namespace checklib {

/// Longest text a checker keeps; every store or join keeps the first this many bytes.
constexpr size_t MaxTextLength = 255;

/// A byte string of at most 255 bytes (lines, tokens, comments, messages), code page 866.
struct ShortText {
  uint8_t length;
  unsigned char bytes[MaxTextLength];
};

/// Appends up to `count` bytes to `text`, dropping whatever does not fit.
inline void appendBytes(ShortText& text, const void* bytes, size_t count) {
  size_t room = MaxTextLength - text.length;
  if (count > room) count = room;
  if (count > 0) memcpy(text.bytes + text.length, bytes, count);
  text.length = static_cast<uint8_t>(text.length + count);
}

/// `text` followed by the bytes of a NUL-terminated string (a literal or an argument).
inline ShortText join(ShortText text, const char* tail) {
  if (tail != nullptr) appendBytes(text, tail, strlen(tail));
  return text;
}

/// `text` followed by `tail`.
inline ShortText join(ShortText text, const ShortText& tail) {
  appendBytes(text, tail.bytes, tail.length);
  return text;
}

/// The signed decimal of `value`: a minus sign for a negative value, no leading zeros.
inline ShortText decimal(int64_t value) {
  unsigned char digits[20];
  int n = 0;
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    digits[n++] = static_cast<unsigned char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  ShortText text{};
  if (value < 0) text.bytes[text.length++] = '-';
  while (n > 0) text.bytes[text.length++] = digits[--n];
  return text;
}

/// The first 255 bytes of a NUL-terminated string; empty for a null pointer.
inline ShortText textOf(const char* bytes) { return join(ShortText{}, bytes); }

inline bool operator==(const ShortText& a, const ShortText& b) {
  return a.length == b.length && memcmp(a.bytes, b.bytes, a.length) == 0;
}
inline bool operator!=(const ShortText& a, const ShortText& b) { return !(a == b); }

/// A text in the two languages of the reports: Russian in code page 866, which the native
/// protocol writes, and English in UTF-8, which every other protocol writes, saying the same.
struct LocalText {
  const char* russian;
  const char* english;
};

namespace detail {
/// What the API's inline functions read of a run's state, which the library keeps with the rest
/// of it. `utf8`: the protocol in use is one other than the native one, which all read and
/// write UTF-8: their texts are English, and a byte 26 in a file is a byte like any other; set
/// by their start-up, before anything is read or written. `lookAheadDeferred`: the output's
/// first byte is still to be fetched, as in an interaction, whose contestant writes nothing
/// until it has been sent something; its look-ahead stands as EndMarker until a read asks
/// whether the stream is at its end.
struct RunFlags {
  bool utf8;
  bool lookAheadDeferred;
};
extern const RunFlags& runFlags;
}  // namespace detail

/// Whether texts are UTF-8, the check files' included: in every protocol but the native one,
/// whose texts are code page 866.
inline bool utf8Texts() { return detail::runFlags.utf8; }

/// The form of `text` in the language of the protocol in use.
inline const char* inLanguage(const LocalText& text) {
  return detail::runFlags.utf8 ? text.english : text.russian;
}

/// A set of byte values, tested by membership.
struct CharSet {
  uint64_t words[4];

  constexpr bool has(unsigned char byte) const { return (words[byte >> 6] >> (byte & 63)) & 1; }
  constexpr void add(unsigned char byte) { words[byte >> 6] |= uint64_t{1} << (byte & 63); }
};

/// The set of the listed bytes, such as charSet(' ', '\t').
template <typename... Bytes>
constexpr CharSet charSet(Bytes... bytes) {
  CharSet set{};
  (set.add(static_cast<unsigned char>(bytes)), ...);
  return set;
}

constexpr CharSet EmptySet{};
constexpr CharSet LineBreakSet = charSet(10, 13);
constexpr CharSet BlankSet = charSet(9, 10, 13, 32);
/// The whitespace of the problem package format's checks: tab, line feed, vertical tab, form
/// feed, carriage return (9 to 13) and space.
constexpr CharSet SpaceSet = charSet(9, 10, 11, 12, 13, 32);

/// Upper-cases the 32 Russian letters а to я of code page 866 (not ё); every other byte stays.
inline unsigned char foldCyrillicUpper(unsigned char byte) {
  if (byte >= 0xA0 && byte <= 0xAF) return static_cast<unsigned char>(byte - 0x20);  // а..п
  if (byte >= 0xE0 && byte <= 0xEF) return static_cast<unsigned char>(byte - 0x50);  // р..я
  return byte;
}

/// `text` with every byte folded as above.
inline ShortText foldCyrillicUpper(ShortText text) {
  for (int i = 0; i < text.length; ++i) text.bytes[i] = foldCyrillicUpper(text.bytes[i]);
  return text;
}

}  // namespace checklib
