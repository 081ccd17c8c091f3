// Short byte strings and byte sets: the only data types the checker's texts use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

/// Longest text the checker keeps; every store or join keeps the first this many bytes.
constexpr size_t MaxTextLength = 255;

/// A byte string of at most 255 bytes (lines, tokens, comments, messages).
struct ShortText {
  uint8_t length;
  unsigned char bytes[MaxTextLength];
};

/// Appends up to `count` bytes to `text`, dropping whatever does not fit.
inline void appendBytes(ShortText& text, const void* bytes, size_t count) {
  size_t room = MaxTextLength - text.length;
  if (count > room) count = room;
  std::memcpy(text.bytes + text.length, bytes, count);
  text.length = static_cast<uint8_t>(text.length + count);
}

/// `text` followed by the bytes of a NUL-terminated string (a literal or an argument).
inline ShortText join(ShortText text, const char* tail) {
  if (tail != nullptr) appendBytes(text, tail, std::strlen(tail));
  return text;
}

/// `text` followed by `tail`.
inline ShortText join(ShortText text, const ShortText& tail) {
  appendBytes(text, tail.bytes, tail.length);
  return text;
}

/// The first 255 bytes of a NUL-terminated string; empty for a null pointer.
inline ShortText textOf(const char* bytes) { return join(ShortText{}, bytes); }

inline bool operator==(const ShortText& a, const ShortText& b) {
  return a.length == b.length && std::memcmp(a.bytes, b.bytes, a.length) == 0;
}

/// A set of byte values, tested by membership.
struct CharSet {
  uint64_t words[4];

  constexpr bool has(unsigned char byte) const { return (words[byte >> 6] >> (byte & 63)) & 1; }
};

/// The set of the listed bytes.
template <typename... Bytes>
constexpr CharSet charSet(Bytes... bytes) {
  CharSet set{};
  for (unsigned char byte : {static_cast<unsigned char>(bytes)...}) {
    set.words[byte >> 6] |= uint64_t{1} << (byte & 63);
  }
  return set;
}

constexpr CharSet EmptySet{};
constexpr CharSet LineBreakSet = charSet(10, 13);
constexpr CharSet BlankSet = charSet(9, 10, 13, 32);
